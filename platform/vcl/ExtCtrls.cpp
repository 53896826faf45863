// Pictures, paint boxes, panels, bevels and timers.
#include "ExtCtrls.h"

#include "Draw3D.h"
#include "PropValues.h"

namespace vcl {

// ---- TImage ---------------------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner) {
    width_ = 105;
    height_ = 105;
    // Changes to the bitmap arrive here, whether made by drawing through Canvas or by loading a
    // resource, and PictureChanged then adjusts size and screen. The callback holds this, so it
    // must not be handed to a bitmap that outlives the image.
    picture_.Bitmap()->OnChange = [this](TObject*) { PictureChanged(); };
}

TCanvas* TImage::Canvas() {
    // An image without a picture gets a bitmap of its own size to draw on.
    TBitmap* b = picture_.Bitmap();
    // The new bitmap has the control's own size, so AutoSize finds nothing to adjust when the
    // change is reported.
    if (b->Empty()) b->SetSize(width_, height_);
    return b->Canvas();
}

void TImage::SetStretch(bool v) {
    if (v == stretch_) return;
    stretch_ = v;
    Invalidate();
}

void TImage::SetAutoSize(bool v) {
    if (v == autoSize_) return;
    // PictureChanged applies the new setting at once: switching on takes the size of a loaded
    // bitmap, switching off leaves the bounds as they are. A listener on picture_.OnChange is
    // called in both cases, though the picture is the same.
    autoSize_ = v;
    PictureChanged();
}

void TImage::SetCenter(bool v) {
    if (v == center_) return;
    center_ = v;
    Invalidate();
}

void TImage::SetTransparent(bool v) {
    if (v == transparent_) return;
    transparent_ = v;
    Invalidate();
}

void TImage::PictureChanged() {
    const TBitmap* b = picture_.Bitmap();
    // An empty bitmap never shrinks the control to nothing. With AutoSize a 32 by 20 bitmap turns
    // a 105 by 105 image into 32 by 20, keeping its top left corner; equal sizes skip SetBounds.
    if (autoSize_ && !b->Empty() && (b->Width() != width_ || b->Height() != height_))
        SetBounds(left_, top_, b->Width(), b->Height());
    // The bounds are already adjusted when the listener runs, so it sees the final size.
    if (picture_.OnChange) picture_.OnChange(&picture_);
    Invalidate();
}

void TImage::Paint() {
    TBitmap* b = picture_.Bitmap();
    if (b->Empty()) return;  // an empty picture draws nothing: what lies beneath shows
    // The qualified call is needed: TImage::Canvas is the bitmap's canvas, and painting through it
    // would draw the picture onto itself instead of the screen.
    TCanvas& c = *TGraphicControl::Canvas();
    TRect dest{0, 0, b->Width(), b->Height()};
    // Stretch wins over Center. When centring, a 32-pixel bitmap in a width of 105 starts at (105
    // - 32) / 2 = 36; one of 205 pixels starts at -50, so its middle part shows.
    if (stretch_)
        dest = ClientRect();
    else if (center_)
        dest = dest.Offset((width_ - b->Width()) / 2, (height_ - b->Height()) / 2);
    if (!transparent_) {
        if (stretch_)
            c.StretchDraw(dest, b);
        else
            c.Draw(dest.left, dest.top, b);
        return;
    }
    // Without stretching the bitmap can be drawn straight from its own surface, leaving out the
    // pixels in its transparent colour.
    if (!stretch_) {
        c.DrawTransparent(dest.left, dest.top, b, b->Surface().Bounds(), b->TransparentColor());
        return;
    }
    // DrawTransparent takes no target size, so the bitmap is first stretched into a temporary one
    // and that is drawn one to one. The colour to leave out still comes from the original bitmap,
    // not from the temporary.
    TBitmap scaled;
    scaled.SetSize(dest.Width(), dest.Height());
    scaled.Canvas()->StretchDraw(scaled.Surface().Bounds(), b);
    c.DrawTransparent(dest.left, dest.top, &scaled, scaled.Surface().Bounds(), b->TransparentColor());
}

bool TImage::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TImage> published{
        {"Picture", prop::String,
         [](TImage& c, const std::string& file) { c.Picture()->Bitmap()->LoadFromResourceName(file); }},
        {"Stretch", prop::Bool, &TImage::SetStretch},
        {"AutoSize", prop::Bool, &TImage::SetAutoSize},
        {"Center", prop::Bool, &TImage::SetCenter},
        {"Transparent", prop::Bool, &TImage::SetTransparent},
    };
    // The table is tried first, and the base class sees just the names it does not accept. The
    // table is static, so it is built once, on first use, and shared by the instances.
    return published.Write(*this, name, v, ctx) || TGraphicControl::SetProperty(name, v, ctx);
}

// ---- TPaintBox ------------------------------------------------------------------------------

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
    width_ = 105;
    height_ = 105;
}

void TPaintBox::Paint() {
    // The handler gets the paint box as sender and draws through its Canvas; without a handler the
    // parent's surface shows through.
    if (OnPaint) OnPaint(this);
}

bool TPaintBox::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TPaintBox> published{
        {"OnPaint", &TPaintBox::OnPaint},
    };
    return published.Write(*this, name, v, ctx) || TGraphicControl::SetProperty(name, v, ctx);
}

// ---- TPanel ---------------------------------------------------------------------------------

namespace {
// Gives the top left and bottom right colours of one bevel. Raised and lowered are the same pair
// swapped. The default serves bvSpace: both edges take the face colour, so the bevel is invisible
// but still takes up its width. Paint skips bvNone before calling.
void BevelColors(TBevelCut cut, TColor face, TColor& tl, TColor& br) {
    switch (cut) {
    case bvLowered: tl = clBtnShadow, br = clBtnHighlight; break;
    case bvRaised: tl = clBtnHighlight, br = clBtnShadow; break;
    default: tl = br = face; break;
    }
}

TBevelCut BevelCut(const PropValue& v, LoadContext& ctx) {
    static const prop::EnumNames<TBevelCut> names{
        {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
    return names(v, ctx);
}
}  // namespace

TPanel::TPanel(TComponent* AOwner) : TCustomControl(AOwner) {
    width_ = 185;
    height_ = 41;
}

void TPanel::SetBevelOuter(TBevelCut b) {
    if (b == bevelOuter_) return;
    bevelOuter_ = b;
    // AdjustClientRect depends on the bevels, so aligned children must be placed again before the
    // repaint. The setters for the inner bevel, the widths and the border style follow the same
    // order.
    AlignControls();
    Invalidate();
}

void TPanel::SetBevelInner(TBevelCut b) {
    if (b == bevelInner_) return;
    bevelInner_ = b;
    AlignControls();
    Invalidate();
}

void TPanel::SetBevelWidth(int w) {
    // A bevel is at least one pixel wide; smaller values are ignored and the old width stays. Use
    // bvNone to take a bevel away.
    if (w < 1 || w == bevelWidth_) return;
    bevelWidth_ = w;
    AlignControls();
    Invalidate();
}

void TPanel::SetBorderWidth(int w) {
    // Zero is allowed here, unlike for BevelWidth, and means no band between the two bevels.
    if (w < 0 || w == borderWidth_) return;
    borderWidth_ = w;
    AlignControls();
    Invalidate();
}

void TPanel::SetBorderStyle(TBorderStyle b) {
    if (b == borderStyle_) return;
    borderStyle_ = b;
    // The border changes ClientOffset, hence the room the children have, not just the look of the
    // edge.
    AlignControls();
    Invalidate();
}

void TPanel::SetAlignment(TAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    // Alignment moves the caption and nothing else, so the children need no new layout.
    Invalidate();
}

void TPanel::SetCaption(const std::string& c) {
    TCustomControl::SetCaption(c);
    Invalidate();
}

TPoint TPanel::ClientOffset() const { return borderStyle_ == bsSingle ? TPoint{1, 1} : TPoint{0, 0}; }

void TPanel::AdjustClientRect(TRect& r) const {
    // The inset must match what Paint draws around the face: outer bevel, border band, inner
    // bevel. With both bevels on, BevelWidth 2 and BorderWidth 3 it is 3 + 2 + 2 = 7 on each side,
    // so a client area 185 by 41 leaves aligned children {7, 7, 178, 34}.
    int inset = borderWidth_;
    if (bevelOuter_ != bvNone) inset += bevelWidth_;
    if (bevelInner_ != bvNone) inset += bevelWidth_;
    r = {r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
}

void TPanel::PaintWindow(TCanvas& canvas) {
    if (borderStyle_ == bsSingle) {
        // This canvas is aimed at the outer corner, so the frame covers the full width and height.
        // Paint then works in the client area one pixel further in and does not touch it.
        TRect outer{0, 0, width_, height_};
        draw::Frame3D(canvas, outer, clBlack, clBlack);
    }
    TCustomControl::PaintWindow(canvas);
}

void TPanel::Paint() {
    TCanvas& c = *Canvas();
    // Each Frame3D call shrinks r by what it drew, so the order of the calls sets the nesting from
    // outside to inside, and r ends as the face that is filled and holds the caption.
    TRect r = ClientRect();
    TColor tl, br;
    if (bevelOuter_ != bvNone) {
        BevelColors(bevelOuter_, color_, tl, br);
        draw::Frame3D(c, r, tl, br, bevelWidth_);
    }
    // The border band is drawn in the panel's own colour and looks like part of the face.
    draw::Frame3D(c, r, color_, color_, borderWidth_);
    if (bevelInner_ != bvNone) {
        BevelColors(bevelInner_, color_, tl, br);
        draw::Frame3D(c, r, tl, br, bevelWidth_);
    }
    c.Brush()->SetColor(color_);
    c.FillRect(r);
    if (caption_.empty()) return;
    c.Font()->Assign(font_);
    // The brush becomes clear after the fill, so that the text lies on the face without a box of
    // its own behind it.
    c.Brush()->SetStyle(bsClear);
    const draw::PrefixText t = draw::ParsePrefix(caption_, true);
    // Measured on the parsed text, so that the "&" marks do not push the caption off centre.
    const int w = c.TextWidth(t.text), h = c.TextHeight(t.text);
    // Centring example: a face from 1 to 184 is 183 wide, and a text of 60 starts at 1 + 123 / 2 =
    // 62.
    const int x = alignment_ == taCenter ? r.left + (r.Width() - w) / 2 : alignment_ == taRightJustify ? r.right - w : r.left;
    const int y = r.top + (r.Height() - h) / 2;
    // A caption wider or taller than the face would otherwise run over the bevels; the clip is
    // given back at the end of the scope.
    draw::ClipScope clip(c, r);
    draw::DrawPrefixText(c, x, y, t, Enabled());
}

bool TPanel::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TPanel> published{
        {"BevelOuter", BevelCut, &TPanel::SetBevelOuter},
        {"BevelInner", BevelCut, &TPanel::SetBevelInner},
        {"BevelWidth", prop::Int, &TPanel::SetBevelWidth},
        {"BorderWidth", prop::Int, &TPanel::SetBorderWidth},
        {"BorderStyle", BorderStyleValue, &TPanel::SetBorderStyle},
        {"Alignment", AlignmentValue, &TPanel::SetAlignment},
    };
    return published.Write(*this, name, v, ctx) || TCustomControl::SetProperty(name, v, ctx);
}

// ---- TBevel ---------------------------------------------------------------------------------

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    width_ = 50;
    height_ = 50;
}

void TBevel::SetShape(TBevelShape s) {
    if (s == shape_) return;
    shape_ = s;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle s) {
    if (s == style_) return;
    style_ = s;
    Invalidate();
}

void TBevel::Paint() {
    TCanvas& c = *Canvas();
    const int w = width_, h = height_;
    // c1 is the colour of the upper or left edge and c2 of the lower or right one. Swapping them
    // is the whole difference between lowered and raised.
    TColor c1 = style_ == bsLowered ? clBtnShadow : clBtnHighlight;
    TColor c2 = style_ == bsLowered ? clBtnHighlight : clBtnShadow;
    c.Pen()->SetWidth(1);
    auto line = [&](TColor col, int x1, int y1, int x2, int y2) {
        c.Pen()->SetColor(col);
        c.MoveTo(x1, y1);
        c.LineTo(x2, y2);
    };
    // Left and top in the first colour, right and bottom in the second, which is drawn last.
    auto box = [&](TColor tl, TColor brc, int l, int t, int r, int b) {
        // The pen travels from the lower left corner over the top to the upper right, changes
        // colour there and returns along the right and bottom, so the second half starts where the
        // first one stopped.
        c.Pen()->SetColor(tl);
        c.MoveTo(l, b);
        c.LineTo(l, t);
        c.LineTo(r, t);
        c.Pen()->SetColor(brc);
        c.LineTo(r, b);
        c.LineTo(l, b);
    };
    switch (shape_) {
    case bsBox: box(c1, c2, 0, 0, w - 1, h - 1); break;
    case bsFrame:  // an etched groove: the second colour one pixel in, the first over it
        // In a bevel of 50 by 50 this box runs from 1 to 49 and the next from 0 to 48. Drawn the
        // other way round, the second colour would cut through the first where they cross.
        box(c2, c2, 1, 1, w - 1, h - 1);
        box(c1, c1, 0, 0, w - 2, h - 2);
        break;
    // The line shapes are two pixels thick, one in each colour. Their end coordinate w or h lies
    // one past the control's last pixel, so the line reaches the full edge.
    case bsTopLine: line(c1, 0, 0, w, 0); line(c2, 0, 1, w, 1); break;
    case bsBottomLine: line(c1, 0, h - 2, w, h - 2); line(c2, 0, h - 1, w, h - 1); break;
    case bsLeftLine: line(c1, 0, 0, 0, h); line(c2, 1, 0, 1, h); break;
    case bsRightLine: line(c1, w - 2, 0, w - 2, h); line(c2, w - 1, 0, w - 1, h); break;
    // Draws nothing: a spacer just takes up room in the layout.
    case bsSpacer: break;
    }
}

bool TBevel::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TBevel> published{
        {"Shape",
         prop::EnumNames<TBevelShape>{{"bsBox", bsBox}, {"bsFrame", bsFrame}, {"bsTopLine", bsTopLine},
                                      {"bsBottomLine", bsBottomLine}, {"bsLeftLine", bsLeftLine},
                                      {"bsRightLine", bsRightLine}, {"bsSpacer", bsSpacer}},
         &TBevel::SetShape},
        {"Style", prop::EnumNames<TBevelStyle>{{"bsLowered", bsLowered}, {"bsRaised", bsRaised}}, &TBevel::SetStyle},
    };
    return published.Write(*this, name, v, ctx) || TGraphicControl::SetProperty(name, v, ctx);
}

// ---- TTimer ---------------------------------------------------------------------------------

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) { Update(); }

TTimer::~TTimer() {
    // Cleared first, so that Update kills the running timer without starting another, and
    // Application keeps no pointer to the destroyed object.
    enabled_ = false;
    Update();
}

// Kills the running timer and starts a new one when the timer should run: the count starts
// afresh. While a form is read the timer waits for Loaded.
void TTimer::Update() {
    // The old identifier is removed in both places before a new one is made, so a TTimer holds at
    // most one running timer. An id_ of 0 means none is running.
    if (id_) {
        win::KillTimer(id_);
        if (Application) Application->RemoveTimer(id_);
        id_ = 0;
    }
    // An Interval of 0 stops the timer although Enabled stays true. Without Application nothing is
    // started, and a later change of a property or Loaded tries again.
    if (enabled_ && interval_ > 0 && !Loading() && Application) {
        id_ = win::SetTimer(Application, interval_);
        // Registers this object under the identifier, so that the timer's message can be led to
        // Fire.
        Application->AddTimer(id_, this);
    }
}

void TTimer::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Update();
}

void TTimer::SetInterval(unsigned ms) {
    if (ms == interval_) return;
    // A new interval also starts the count again: going from 1000 to 500 after 900 ms gives the
    // next tick 500 ms from now, not at once.
    interval_ = ms;
    Update();
}

void TTimer::Loaded() {
    // The base goes first, because Update starts nothing while Loading() still holds.
    TComponent::Loaded();
    Update();
}

void TTimer::Fire() {
    // A tick may arrive after the timer was switched off, for instance from a message already
    // waiting; it is dropped here.
    if (!enabled_ || !OnTimer) return;
    if (Application)
        Application->Dispatch([this] { OnTimer(this); });
    else
        OnTimer(this);
}

bool TTimer::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TTimer> published{
        {"Enabled", prop::Bool, &TTimer::SetEnabled},
        {"Interval", prop::Int, &TTimer::SetInterval},
        {"OnTimer", &TTimer::OnTimer},
    };
    // While a form is being read these setters store their values and Update holds back, so the
    // order of Enabled and Interval in the form does not matter.
    return published.Write(*this, name, v, ctx) || TComponent::SetProperty(name, v, ctx);
}

}  // namespace vcl
