// Labels and push buttons (list boxes and memos live in ListBox.cpp and Memo.cpp).
#include "StdCtrls.h"

#include <algorithm>

#include "Draw3D.h"
#include "PropValues.h"

namespace vcl {

// ---- TLabel ---------------------------------------------------------------------------------

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
    // The starting size; with AutoSize on, AdjustBounds replaces it as soon as it measures the
    // caption.
    width_ = 65;
    height_ = 17;
    parentColor_ = true;
}

std::string TLabel::DisplayText() const { return draw::ParsePrefix(caption_, showAccelChar_).text; }

void TLabel::SetCaption(const std::string& c) {
    // The inherited call comes first, because AdjustBounds measures the caption already stored.
    TGraphicControl::SetCaption(c);
    AdjustBounds();
    Invalidate();
}

void TLabel::SetAlignment(TAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    Invalidate();
}

void TLabel::SetAutoSize(bool v) {
    if (v == autoSize_) return;
    autoSize_ = v;
    // Turning AutoSize off keeps the present size, since AdjustBounds then returns at once.
    AdjustBounds();
}

void TLabel::SetTransparent(bool v) {
    if (v == transparent_) return;
    transparent_ = v;
    Invalidate();
}

void TLabel::SetShowAccelChar(bool v) {
    if (v == showAccelChar_) return;
    showAccelChar_ = v;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    AdjustBounds();
    Invalidate();
}

void TLabel::SetLayout(TTextLayout l) {
    if (l == layout_) return;
    layout_ = l;
    Invalidate();
}

void TLabel::Loaded() {
    TGraphicControl::Loaded();
    // AdjustBounds does nothing while Loading() holds, so properties can arrive in any order
    // without a half-read label being resized; the measuring is left for here.
    AdjustBounds();
}

void TLabel::FontChanged() {
    TGraphicControl::FontChanged();
    AdjustBounds();
    Invalidate();
}

// The size of the text; an empty caption still measures one blank, as the desktop's label did.
void TLabel::AdjustBounds() {
    if (!autoSize_ || Loading()) return;
    TCanvas measure;
    measure.Font()->Assign(font_);
    std::string text = DisplayText();
    if (text.empty()) text.push_back(' ');
    const int lh = measure.TextHeight(text);
    int w = 0, h = lh;
    if (wordWrap_) {
        // Wrapping goes by the present width, so width_ must be right beforehand. Three lines of
        // height 13 make the label 39 high.
        auto lines = draw::WrapLines(measure, text, width_);
        w = width_;  // a wrapping label keeps its width and grows downwards
        h = lh * static_cast<int>(std::max<std::size_t>(1, lines.size()));
    } else {
        w = measure.TextWidth(text);
    }
    if (w != width_ || h != height_) SetBounds(left_, top_, w, h);
}

void TLabel::Paint() {
    TCanvas& c = *Canvas();
    const TRect r = ClientRect();
    if (!transparent_) {
        c.Brush()->SetColor(Color());
        c.FillRect(r);
    }
    // Set after the background fill, so that the text is drawn without a box of its own behind it.
    c.Brush()->SetStyle(bsClear);
    c.Font()->Assign(font_);
    const int lh = c.TextHeight("");
    std::vector<draw::PrefixText> lines;
    if (wordWrap_) {
        // DisplayText has already removed the prefixes, so wrapped lines carry -1 where
        // ParsePrefix would give the accelerator, and none is underlined.
        for (auto& l : draw::WrapLines(c, DisplayText(), r.Width())) lines.push_back({l, -1});
    } else {
        lines.push_back(draw::ParsePrefix(caption_, showAccelChar_));
    }
    const int blockH = lh * static_cast<int>(lines.size());
    // The lines are placed as one block: two lines of 13 in a height of 40 start at (40 - 26) / 2
    // = 7 when centred, at 14 when at the bottom. A block taller than the label starts above its
    // top edge.
    int y = layout_ == tlCenter ? (r.Height() - blockH) / 2 : layout_ == tlBottom ? r.Height() - blockH : 0;
    for (const auto& l : lines) {
        const int w = c.TextWidth(l.text);
        // Each line is aligned by its own width: 30 pixels of text in a label of 100 start at 35
        // centred and at 70 on the right. Text wider than the label gives a negative x.
        const int x = alignment_ == taCenter ? (r.Width() - w) / 2 : alignment_ == taRightJustify ? r.Width() - w : 0;
        draw::DrawPrefixText(c, x, y, l, Enabled());
        y += lh;
    }
}

bool TLabel::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TLabel> published{
        {"Alignment", AlignmentValue, &TLabel::SetAlignment},
        {"AutoSize", prop::Bool, &TLabel::SetAutoSize},
        {"Transparent", prop::Bool, &TLabel::SetTransparent},
        {"ShowAccelChar", prop::Bool, &TLabel::SetShowAccelChar},
        {"WordWrap", prop::Bool, &TLabel::SetWordWrap},
        {"Layout", prop::EnumNames<TTextLayout>{{"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}},
         &TLabel::SetLayout},
    };
    return published.Write(*this, name, v, ctx) || TGraphicControl::SetProperty(name, v, ctx);
}

// ---- TButton --------------------------------------------------------------------------------

TButton::TButton(TComponent* AOwner) : TWinControl(AOwner) {
    width_ = 75;
    height_ = 25;
    tabStop_ = true;
}

void TButton::Click() {
    // The form's result is set before the inherited Click, so whatever that call runs finds it in
    // place and can still change it. With mrNone the form is left alone.
    if (modalResult_ != mrNone)
        if (TForm* f = ParentForm()) f->SetModalResult(modalResult_);
    TWinControl::Click();
}

void TButton::PaintFace(TCanvas& canvas, const TRect& face, bool pressed) {
    canvas.Font()->Assign(font_);
    canvas.Brush()->SetStyle(bsClear);
    const draw::PrefixText t = draw::ParsePrefix(caption_, true);
    const int w = canvas.TextWidth(t.text), h = canvas.TextHeight(t.text);
    int x = face.left + (face.Width() - w) / 2, y = face.top + (face.Height() - h) / 2;
    // The caption moves one pixel right and down with the pressed face.
    if (pressed) ++x, ++y;
    // A caption larger than the face starts outside it; the clip keeps it from running over the
    // edges.
    draw::ClipScope clip(canvas, face);
    draw::DrawPrefixText(canvas, x, y, t, Enabled());
}

void TButton::PaintWindow(TCanvas& canvas) {
    TRect r = ClientRect();
    const bool pressed = Pressed();
    // The default button and the focused one carry a black frame outside the 3D edge.
    if (Focused() || default_) draw::Frame3D(canvas, r, cl3DDkShadow, cl3DDkShadow);
    if (pressed)
        draw::FlatPressedEdge(canvas, r);
    else
        draw::ButtonEdge(canvas, r);
    canvas.Brush()->SetColor(clBtnFace);
    canvas.FillRect(r);
    PaintFace(canvas, r, pressed);
    if (Focused()) {
        // Measured from the whole client area, not from what the edges left in r: a button of 75
        // by 25 gets a focus rectangle of 67 by 17.
        const TRect all = ClientRect();
        canvas.DrawFocusRect({all.left + 4, all.top + 4, all.right - 4, all.bottom - 4});
    }
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && Enabled()) {
        if (!Focused() && CanFocus()) SetFocus();
        // down_ records that the press began here and lasts until the left button is released;
        // inside_ follows the pointer. Pressed() needs both.
        down_ = true;
        inside_ = ClientRect().Contains({x, y});
        Invalidate();
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TButton::MouseMove(TShiftState shift, int x, int y) {
    if (down_) {
        const bool in = ClientRect().Contains({x, y});
        // Repaints only when the pointer crosses the edge. Dragging out raises the button,
        // dragging back presses it again.
        if (in != inside_) {
            inside_ = in;
            Invalidate();
        }
    }
    TWinControl::MouseMove(shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    // Decided before the flags are cleared below. Releasing outside the button cancels the click.
    const bool click = button == mbLeft && down_ && ClientRect().Contains({x, y});
    if (button == mbLeft && down_) {
        down_ = false;
        inside_ = false;
        Invalidate();
    }
    TWinControl::MouseUp(button, shift, x, y);
    // Comes last, so Click runs with the button already released and Pressed() false.
    if (click) Click();
}

void TButton::KeyDown(int& key, TShiftState shift) {
    if ((key == win::VK_RETURN || key == win::VK_SPACE) && Enabled()) {
        // Zero marks the key as used, and the inherited handler is skipped. The click happens on
        // the key press itself, without the pressed look; a disabled button passes the key on.
        key = 0;
        Click();
        return;
    }
    TWinControl::KeyDown(key, shift);
}

namespace {

// A modal result by number or by name.
TModalResult ModalResultValue(const PropValue& v, LoadContext& ctx) {
    static const prop::EnumNames<TModalResult> names{
        {"mrNone", mrNone},   {"mrOk", mrOk},         {"mrCancel", mrCancel}, {"mrAbort", mrAbort},
        {"mrRetry", mrRetry}, {"mrIgnore", mrIgnore}, {"mrYes", mrYes},       {"mrNo", mrNo}};
    if (v.kind == PropValue::Kind::Int) return static_cast<TModalResult>(v.number);
    return names(v, ctx);
}

}  // namespace

bool TButton::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TButton> published{
        {"ModalResult", ModalResultValue, &TButton::SetModalResult},
        {"Default", prop::Bool, &TButton::SetDefault},
        {"Cancel", prop::Bool, &TButton::SetCancel},
    };
    return published.Write(*this, name, v, ctx) || TWinControl::SetProperty(name, v, ctx);
}

}  // namespace vcl
