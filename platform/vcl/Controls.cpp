// Controls: geometry, visibility, alignment, painting order, hit testing, fonts and colours.
#include "Controls.h"

#include <algorithm>

#include "FlagScope.h"
#include "Forms.h"
#include "PropValues.h"
#include "WinSys.h"

namespace vcl {

namespace {

TCursor CursorValue(const PropValue& v, LoadContext& ctx) {
    static const prop::EnumNames<TCursor> names{
        {"crDefault", crDefault}, {"crNone", crNone},       {"crArrow", crArrow},         {"crCross", crCross},
        {"crIBeam", crIBeam},     {"crSizeNESW", crSizeNESW}, {"crSizeNS", crSizeNS},     {"crSizeNWSE", crSizeNWSE},
        {"crSizeWE", crSizeWE},   {"crUpArrow", crUpArrow}, {"crHourGlass", crHourGlass}, {"crDrag", crDrag},
        {"crNoDrop", crNoDrop},   {"crNo", crNo}};
    // A number is taken as the cursor value itself; the other kinds are looked up by name.
    if (v.kind == PropValue::Kind::Int) return static_cast<TCursor>(v.number);
    return names(v, ctx);
}

}  // namespace

TAlignment AlignmentValue(const PropValue& v, LoadContext& ctx) {
    static const prop::EnumNames<TAlignment> names{
        {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};
    return names(v, ctx);
}

// ---- TControl -------------------------------------------------------------------------------

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    // Runs on each change of the font. A change that did not come from the parent makes the font
    // the control's own and ends the following. The children are then offered the new font, and
    // each copies it only if its own parentFont_ is still set, so a change travels down the tree
    // until it meets controls with fonts of their own.
    font_.OnChange = [this](TObject*) {
        if (!fontFromParent_) parentFont_ = false;
        if (IsWindowed()) {
            auto* self = static_cast<TWinControl*>(this);
            for (int i = 0; i < self->ControlCount(); ++i) self->Controls(i)->ApplyParentFont();
        }
        FontChanged();
    };
}

TControl::~TControl() {
    if (parent_) parent_->RemoveControl(this);
}

void TControl::SetParent(TWinControl* p) {
    if (p == parent_) return;
    if (parent_) {
        // The old area has to be invalidated while parent_ is still set, because both its place
        // and its form are found through the parent.
        InvalidateArea(true);
        TWinControl* old = parent_;
        old->RemoveControl(this);
        if (align_ != alNone) old->AlignControls();
    }
    if (p) {
        // Insertion sets parent_, which the next steps need: font and colour are copied from it,
        // and alignment may then move the control. The final area is invalidated last. With a null
        // p the control just stays detached.
        p->InsertControl(this);
        ApplyParentFont();
        ApplyParentColor();
        if (align_ != alNone) p->AlignControls();
        InvalidateArea(false);
    }
}

void TControl::SetBounds(int left, int top, int width, int height) {
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // Both the area being left and the one being taken must be redrawn, so the call is made once
    // before and once after the fields change.
    InvalidateArea(true);
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    InvalidateArea(false);
    // Children are laid out anew only when the size changed, since their places are relative to
    // this control. An aligned control then has its parent lay out again, which may correct the
    // bounds just set. When the parent's own layout made this call, its aligning_ flag stops the
    // circle.
    if (resized && IsWindowed()) static_cast<TWinControl*>(this)->AlignControls();
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    // Hiding invalidates before the flag falls and showing after it has risen, so the control
    // counts as visible in both cases. The parent is aligned afterwards because hidden controls
    // take up no room in the layout.
    if (!v) InvalidateArea(true);
    visible_ = v;
    if (v) InvalidateArea(false);
    if (parent_ && align_ != alNone) parent_->AlignControls();
}

void TControl::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Invalidate();
}

void TControl::SetAlign(TAlign a) {
    if (a == align_) return;
    align_ = a;
    if (parent_) parent_->AlignControls();
}

void TControl::SetColor(TColor c) {
    // Setting a colour directly ends the following of the parent even if the colour is the same as
    // before. ApplyParentColor raises colorFromParent_ around its call so that an inherited colour
    // does not.
    if (!colorFromParent_) parentColor_ = false;
    if (c != color_) {
        color_ = c;
        Invalidate();
    }
    if (IsWindowed()) {
        auto* self = static_cast<TWinControl*>(this);
        // Each child that follows its parent calls SetColor in turn, so the colour reaches the
        // whole tree below.
        for (int i = 0; i < self->ControlCount(); ++i) self->Controls(i)->ApplyParentColor();
    }
}

void TControl::SetParentFont(bool v) {
    parentFont_ = v;
    if (v) ApplyParentFont();
}

void TControl::SetParentColor(bool v) {
    parentColor_ = v;
    if (v) ApplyParentColor();
}

void TControl::ApplyParentFont() {
    if (!parentFont_ || !parent_) return;
    // While this flag is up, the font's OnChange handler leaves parentFont_ set; without it the
    // first inherited font would cut the control off from later changes.
    FlagScope scope(fontFromParent_);
    font_.Assign(*parent_->Font());
}

void TControl::ApplyParentColor() {
    if (!parentColor_ || !parent_) return;
    FlagScope scope(colorFromParent_);
    SetColor(parent_->Color());
}

void TControl::SetCaption(const std::string& c) {
    if (c == caption_) return;
    caption_ = c;
    Invalidate();
}

void TControl::FontChanged() { Invalidate(); }

TForm* TControl::ParentForm() const {
    // Climbs to the topmost parent, which for a form is the form itself. If the top is not a form,
    // as with a control not yet placed on one, the result is null.
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

bool TControl::Showing() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->visible_) return false;
    return true;
}

TRect TControl::ClientRect() const {
    const TPoint o = ClientOffset();
    // The offset is taken off on both sides: a width of 100 with an offset of 2 leaves 96, and a
    // width of 3 leaves 0, not -1.
    return {0, 0, std::max(0, width_ - 2 * o.x), std::max(0, height_ - 2 * o.y)};
}

TPoint TControl::BoundsOriginInForm() const {
    if (!parent_) return {0, 0};
    // Places add up through the parents. With a panel at left 10 whose client offset is 2, on a
    // form without an offset, a child at left 5 starts at 10 + 2 + 5 = 17.
    const TPoint o = parent_->ClientOriginInForm();
    return {o.x + left_, o.y + top_};
}

TPoint TControl::ClientOriginInForm() const {
    const TPoint o = BoundsOriginInForm(), off = ClientOffset();
    return {o.x + off.x, o.y + off.y};
}

TRect TControl::ClientAreaInForm() const {
    if (!parent_) return ClientRect();  // a form: its client area
    const TPoint o = ClientOriginInForm();
    const TRect c = ClientRect();
    // This and BoundsInForm call each other up the parents, so the result is cut by each border
    // and edge on the way to the form. A control wholly outside its parent ends up with an empty
    // rectangle.
    return TRect{o.x, o.y, o.x + c.Width(), o.y + c.Height()}.Intersect(BoundsInForm());
}

TRect TControl::BoundsInForm() const {
    if (!parent_) return ClientRect();  // a form: its client area
    const TPoint o = BoundsOriginInForm();
    return TRect{o.x, o.y, o.x + width_, o.y + height_}.Intersect(parent_->ClientAreaInForm());
}

TRect TControl::VisibleRectInForm() const {
    if (!Showing()) return {};
    return BoundsInForm();
}

void TControl::InvalidateArea(bool evenIfHidden) {
    TForm* form = ParentForm();
    if (!form || !form->Handle()) return;
    if (form == this) {
        form->Invalidate();
        return;
    }
    // With evenIfHidden the control's own visible flag is ignored and only the parent has to be
    // showing. This serves callers whose control is about to leave its area.
    if (evenIfHidden ? (parent_ && !parent_->Showing()) : !Showing()) return;
    const TRect r = BoundsInForm();
    if (!r.Empty()) win::InvalidateRect(form->Handle(), &r);
}

void TControl::Invalidate() { InvalidateArea(false); }

void TControl::Repaint() {
    Invalidate();
    if (TForm* f = ParentForm()) f->Update();
}

void TControl::Update() {
    if (TForm* f = ParentForm()) f->Update();
}

// Aims a canvas straight at the window's surface, for drawing outside a paint pass. Without a
// window the target stays empty, and a control that is not showing gets an empty clip.
CanvasTarget TControl::DirectTarget() const {
    CanvasTarget t;
    TForm* f = ParentForm();
    win::Window* w = f ? f->Handle() : nullptr;
    if (!w) return t;
    t.surface = &win::ClientSurface(w);
    t.origin = ClientOriginInForm();
    t.clip = Showing() ? ClientAreaInForm() : TRect{};
    TControl* self = const_cast<TControl*>(this);
    // Drawing goes over whatever is already on the surface, so the windowed controls above are
    // painted again before the area is presented. The callback holds plain pointers, so the target
    // may be used only while the window and the control exist.
    t.drawn = [w, self](const gfx::Rect& r) {
        self->PaintWindowedAbove(r);
        win::Present(w, r);
    };
    return t;
}

void TControl::PaintWindowedAbove(const TRect& formRect) {
    TForm* f = ParentForm();
    if (!f || !f->Handle()) return;
    gfx::Surface& surface = win::ClientSurface(f->Handle());
    auto paint = [&](TControl* w) {
        const TRect clip = w->VisibleRectInForm().Intersect(formRect);
        if (clip.Empty()) return;
        TCanvas canvas;
        // The null callback matters: with the one from DirectTarget, this repainting would set off
        // another round of itself. The clip keeps the work to the part of the control that was
        // drawn over.
        canvas.SetTarget({&surface, w->BoundsOriginInForm(), clip, nullptr});
        w->PaintControl(canvas);
    };
    // The control's own windowed children come first, as they lie directly on it; the climb
    // through the parents then adds what covers it at each level.
    if (IsWindowed()) {
        auto* self = static_cast<TWinControl*>(this);
        for (int i = 0; i < self->ControlCount(); ++i)
            if (self->Controls(i)->IsWindowed()) paint(self->Controls(i));
    }
    for (const TControl* c = this; c->parent_; c = c->parent_) {
        const TWinControl* p = c->parent_;
        // Every windowed sibling lies above a windowless control; above a windowed one, the later ones.
        bool above = !c->IsWindowed();
        // List order is stacking order. With windowed siblings A, B and C, drawing in B repaints
        // only C, while drawing in a windowless sibling repaints all three, wherever it stands in
        // the list.
        for (int i = 0; i < p->ControlCount(); ++i) {
            TControl* sibling = p->Controls(i);
            if (sibling == c) above = true;
            else if (above && sibling->IsWindowed()) paint(sibling);
        }
    }
}

CanvasTarget TControl::ClientTarget(const CanvasTarget& bounds) const {
    const TPoint off = ClientOffset();
    CanvasTarget t = bounds;
    // Turns a target for the outer bounds into one for the client area: the origin moves in by the
    // border and the clip shrinks to match. Surface and callback are kept.
    t.origin = {bounds.origin.x + off.x, bounds.origin.y + off.y};
    const TRect c = ClientRect();
    t.clip = bounds.clip.Intersect({t.origin.x, t.origin.y, t.origin.x + c.Width(), t.origin.y + c.Height()});
    return t;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

bool TControl::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TControl> published{
        {"Left", prop::Int, &TControl::SetLeft},
        {"Top", prop::Int, &TControl::SetTop},
        {"Width", prop::Int, &TControl::SetWidth},
        {"Height", prop::Int, &TControl::SetHeight},
        {"Visible", prop::Bool, &TControl::SetVisible},
        {"Enabled", prop::Bool, &TControl::SetEnabled},
        {"Hint", prop::String, &TControl::SetHint},
        {"ShowHint", prop::Bool, &TControl::SetShowHint},
        // Read and dropped: hints pop up on the control's own setting.
        {"ParentShowHint", prop::Bool, [](TControl&, bool) {}},
        {"Cursor", CursorValue, &TControl::SetCursor},
        {"Align",
         prop::EnumNames<TAlign>{{"alNone", alNone}, {"alTop", alTop}, {"alBottom", alBottom}, {"alLeft", alLeft},
                                 {"alRight", alRight}, {"alClient", alClient}},
         &TControl::SetAlign},
        {"Color", prop::Color, &TControl::SetColor},
        {"ParentColor", prop::Bool, &TControl::SetParentColor},
        {"ParentFont", prop::Bool, &TControl::SetParentFont},
        {"Font.Name", prop::String, [](TControl& c, const std::string& s) { c.Font()->SetName(s); }},
        {"Font.Height", prop::Int, [](TControl& c, long long h) { c.Font()->SetHeight(static_cast<int>(h)); }},
        {"Font.Size", prop::Int, [](TControl& c, long long s) { c.Font()->SetSize(static_cast<int>(s)); }},
        {"Font.Color", prop::Color, [](TControl& c, TColor color) { c.Font()->SetColor(color); }},
        {"Font.Style",
         prop::FlagNames<TFontStyles>{"font styles",
                                      {{"fsBold", fsBold}, {"fsItalic", fsItalic},
                                       {"fsUnderline", fsUnderline}, {"fsStrikeOut", fsStrikeOut}}},
         [](TControl& c, TFontStyles styles) { c.Font()->SetStyle(styles); }},
        {"Caption", prop::String, &TControl::SetCaption},
        {"OnMouseDown", &TControl::OnMouseDown},
        {"OnMouseUp", &TControl::OnMouseUp},
        {"OnMouseMove", &TControl::OnMouseMove},
        {"OnClick", &TControl::OnClick},
        {"OnDblClick", &TControl::OnDblClick},
    };
    // The class's own names are tried first, then the base's. The order of the stored properties
    // counts: a font property makes the font the control's own, and a ParentFont of true written
    // after it copies the parent's font over it again.
    return published.Write(*this, name, v, ctx) || TComponent::SetProperty(name, v, ctx);
}

// ---- TGraphicControl ------------------------------------------------------------------------

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {}
TGraphicControl::~TGraphicControl() = default;

// The canvas is created on first use and kept. During a paint pass its target is left alone, so
// that code in Paint that asks for Canvas() draws where the pass wants it and not directly on the
// window.
TCanvas* TGraphicControl::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>();
    // Aimed anew on each use: the control may have moved since, or its form been shown.
    if (!inPaint_) canvas_->SetTarget(DirectTarget());
    return canvas_.get();
}

void TGraphicControl::PaintControl(TCanvas& canvas) {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>();
    // The target is set before inPaint_ rises, and the flag then keeps Canvas() from aiming
    // elsewhere until Paint returns.
    canvas_->SetTarget(canvas.Target());
    FlagScope scope(inPaint_);
    Paint();
}

// ---- TWinControl ----------------------------------------------------------------------------

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
    // Children still here belong to another owner; they are left without a parent.
    while (!controls_.empty()) RemoveControl(controls_.back());
}

void TWinControl::InsertControl(TControl* c) {
    // Added at the end, which puts the control above its earlier siblings of the same kind. A
    // previous parent is not dealt with here; SetParent has already taken the control out of it.
    controls_.push_back(c);
    c->parent_ = this;
}

void TWinControl::RemoveControl(TControl* c) {
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it == controls_.end()) return;
    // The form is told while the control is still in the list and still has its parent. A control
    // that is not a child of this one has returned before this point.
    if (TForm* f = ParentForm()) f->ControlRemoved(c);
    controls_.erase(it);
    c->parent_ = nullptr;
}

// The point is in this control's client coordinates. Both passes run backwards so that the topmost
// control wins, windowed ones before windowless ones as in painting. Unless allowDisabled is set,
// a disabled control is passed over and whatever lies beneath it can be hit.
TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled) const {
    auto hit = [&](const TControl* c) {
        return c->Visible() && (allowDisabled || c->Enabled()) && c->BoundsRect().Contains(p);
    };
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (!c->IsWindowed() || !hit(c)) continue;
        // Grandchildren are clipped to the child's client area; its border is the child's own.
        const TPoint off = c->ClientOffset();
        // For a child at left 20 with an offset of 2, an x of 25 becomes 3 and the search goes
        // deeper, while 21 becomes -1, which is on the border and gives the child itself.
        const TPoint local{p.x - c->Left() - off.x, p.y - c->Top() - off.y};
        if (!c->ClientRect().Contains(local)) return c;
        TControl* deeper = static_cast<TWinControl*>(c)->ControlAtPos(local, allowDisabled);
        return deeper ? deeper : c;
    }
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it)
        if (!(*it)->IsWindowed() && hit(*it)) return *it;
    return nullptr;
}

void TWinControl::AlignControls() {
    // While a form is read, places are as designed; the form aligns everything once it is read.
    if (aligning_ || Loading()) return;
    // Each SetBounds below asks the parent to align again; the flag makes those nested calls
    // return at once.
    FlagScope scope(aligning_);
    TRect r = ClientRect();
    AdjustClientRect(r);
    // Controls of one alignment are laid out in the order of their places, as designed.
    auto take = [&](TAlign a) {
        // A list of its own, so the layout loops do not walk controls_ while bounds are changing.
        // Hidden controls are left out and their room goes to the others.
        std::vector<TControl*> list;
        for (TControl* c : controls_)
            if (c->Align() == a && c->Visible()) list.push_back(c);
        // Controls at equal places keep their order in controls_. Bottom and right are sorted by
        // their far edge, outermost first, because they are stacked inwards from that edge.
        std::stable_sort(list.begin(), list.end(), [a](const TControl* x, const TControl* y) {
            switch (a) {
                case alTop: return x->Top() < y->Top();
                case alBottom: return x->Top() + x->Height() > y->Top() + y->Height();
                case alLeft: return x->Left() < y->Left();
                case alRight: return x->Left() + x->Width() > y->Left() + y->Width();
                default: return false;
            }
        });
        return list;
    };
    // Each control takes its strip off r and the next gets what is left, so top and bottom span
    // the full width and left and right only the height between them. In an area of 200 by 100, a
    // top control 20 high and a left one 50 wide leave an alClient control the rectangle from 50,
    // 20 to 200, 100.
    for (TControl* c : take(alTop)) {
        c->SetBounds(r.left, r.top, r.Width(), c->Height());
        r.top += c->Height();
    }
    for (TControl* c : take(alBottom)) {
        c->SetBounds(r.left, r.bottom - c->Height(), r.Width(), c->Height());
        r.bottom -= c->Height();
    }
    for (TControl* c : take(alLeft)) {
        c->SetBounds(r.left, r.top, c->Width(), r.Height());
        r.left += c->Width();
    }
    for (TControl* c : take(alRight)) {
        c->SetBounds(r.right - c->Width(), r.top, c->Width(), r.Height());
        r.right -= c->Width();
    }
    // r no longer shrinks here: several alClient controls all get the same rectangle and lie on
    // top of each other.
    for (TControl* c : take(alClient)) c->SetBounds(r.left, r.top, r.Width(), r.Height());
}

void TWinControl::PaintWindow(TCanvas& canvas) {
    const TPoint off = ClientOffset();
    canvas.Brush()->SetColor(color_);
    // The canvas starts at the outer bounds, so the client rectangle is moved in by the offset;
    // the border itself is not filled here.
    canvas.FillRect(ClientRect().Offset(off.x, off.y));
}

void TWinControl::PaintControl(TCanvas& canvas) {
    PaintWindow(canvas);
    const CanvasTarget t = ClientTarget(canvas.Target());
    auto paintChild = [&](TControl* c) {
        if (!c->Visible()) return;
        const gfx::Rect r{t.origin.x + c->Left(), t.origin.y + c->Top(), t.origin.x + c->Left() + c->Width(),
                          t.origin.y + c->Top() + c->Height()};
        // A child draws only inside both its own bounds and the clip handed down, and one with
        // nothing left there is skipped with all its children.
        const gfx::Rect clip = t.clip.Intersect(r);
        if (clip.Empty()) return;
        TCanvas cc;
        cc.SetTarget({t.surface, {r.left, r.top}, clip, nullptr});
        c->PaintControl(cc);
    };
    // Windowless children first: the windowed ones lie above them.
    for (TControl* c : controls_)
        if (!c->IsWindowed()) paintChild(c);
    for (TControl* c : controls_)
        if (c->IsWindowed()) paintChild(c);
}

TCanvas* TWinControl::Canvas() {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>();
    if (!inPaint_) canvas_->SetTarget(DirectTarget());
    return canvas_.get();
}

// Aims the same canvas that Canvas() hands out. The caller has to raise inPaint_ afterwards, or
// the next Canvas() call would point it back at the window.
TCanvas* TWinControl::PaintCanvas(const CanvasTarget& target) {
    if (!canvas_) canvas_ = std::make_unique<TCanvas>();
    canvas_->SetTarget(target);
    return canvas_.get();
}

bool TWinControl::Focused() const {
    TForm* f = ParentForm();
    // A form never counts as focused itself, only the control it names as active.
    return f && f != this && f->ActiveControl() == this;
}

void TWinControl::SetFocus() {
    if (TForm* f = ParentForm(); f && f != this) f->SetActiveControl(this);
}

bool TWinControl::CanFocus() const {
    // The form's own state does not count: a hidden form's control gets the focus when shown.
    for (const TControl* c = this; c && c->Parent(); c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    // The loop is also passed by a control without any parent, so a form must still be found at
    // the top.
    return ParentForm() != nullptr;
}

bool TWinControl::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TWinControl> published{
        {"TabOrder", prop::Int, &TWinControl::SetTabOrder},
        {"TabStop", prop::Bool, &TWinControl::SetTabStop},
    };
    // Names are looked up from the most derived table towards TComponent, and the first class that
    // knows the name ends the search.
    return published.Write(*this, name, v, ctx) || TControl::SetProperty(name, v, ctx);
}

// ---- TCustomControl -------------------------------------------------------------------------

void TCustomControl::PaintWindow(TCanvas& canvas) {
    // Paint gets the client area as its target, with 0, 0 just inside the border. This has to come
    // before the flag and the call, since Paint takes no canvas and reaches this one through
    // Canvas().
    PaintCanvas(ClientTarget(canvas.Target()));
    FlagScope scope(inPaint_);
    Paint();
}

}  // namespace vcl
