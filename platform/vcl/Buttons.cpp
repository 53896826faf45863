// Buttons with a picture beside the caption.
#include "Buttons.h"

#include <algorithm>

#include "Draw3D.h"
#include "PropValues.h"

namespace vcl {

namespace {
// The fields are filled by position in the braces of InfoOf, so their order must match those
// lists.
struct KindInfo {
    const char* caption;
    TModalResult result;
    bool isDefault, isCancel;
};
constexpr TModalResult mrAll = mrNo + 1;

// What a kind of button says and does; custom buttons keep their own settings.
KindInfo InfoOf(TBitBtnKind k) {
    switch (k) {
    case bkOK: return {"OK", mrOk, true, false};
    case bkCancel: return {"Cancel", mrCancel, false, true};
    case bkHelp: return {"&Help", mrNone, false, false};
    case bkYes: return {"&Yes", mrYes, true, false};
    case bkNo: return {"&No", mrNo, false, true};
    case bkClose: return {"&Close", mrNone, false, false};
    case bkAbort: return {"Abort", mrAbort, false, true};
    case bkRetry: return {"&Retry", mrRetry, false, false};
    case bkIgnore: return {"&Ignore", mrIgnore, false, false};
    case bkAll: return {"&All", mrAll, true, false};
    case bkCustom: break;
    }
    // Reached for bkCustom, and for a value outside the enum; SetKind returns before asking about
    // bkCustom.
    return {"", mrNone, false, false};
}

// The three channels are summed against 576, an average of 192: mid grey (128 each, 384) counts as
// dark, light grey (192 each, exactly 576) does not.
bool IsDark(gfx::Pixel p) { return gfx::RedOf(p) + gfx::GreenOf(p) + gfx::BlueOf(p) < 3 * 192; }
}  // namespace

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {
    // A change of the picture itself passes through none of the setters below, so the repaint
    // hangs on its change event.
    glyph_.OnChange = [this](TObject*) { Invalidate(); };
}

void TBitBtn::SetNumGlyphs(int n) {
    // Clamped before the comparison, so 0 counts as 1 and 9 as 4. PaintFace divides by this
    // number, which must never be zero.
    n = std::clamp(n, 1, 4);
    if (n == numGlyphs_) return;
    numGlyphs_ = n;
    Invalidate();
}

// A standard kind overwrites caption, modal result, default and cancel, so values set earlier are
// lost and values set afterwards win. There is no early return for an equal kind: setting it again
// restores the standard values.
void TBitBtn::SetKind(TBitBtnKind k) {
    kind_ = k;
    if (k == bkCustom) return;
    const KindInfo info = InfoOf(k);
    SetCaption(info.caption);
    SetModalResult(info.result);
    SetDefault(info.isDefault);
    SetCancel(info.isCancel);
    Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout l) {
    if (l == layout_) return;
    layout_ = l;
    Invalidate();
}

void TBitBtn::SetSpacing(int s) {
    if (s == spacing_) return;
    spacing_ = s;
    Invalidate();
}

void TBitBtn::PaintFace(TCanvas& canvas, const TRect& face, bool pressed) {
    if (glyph_.Empty()) {
        TButton::PaintFace(canvas, face, pressed);
        return;
    }
    canvas.Font()->Assign(font_);
    canvas.Brush()->SetStyle(bsClear);
    const draw::PrefixText t = draw::ParsePrefix(caption_, true);
    // The division drops a remainder: a strip 65 pixels wide with 4 images gives 16 each, and the
    // last column is never shown.
    const int gw = glyph_.Width() / numGlyphs_, gh = glyph_.Height();
    const int tw = t.text.empty() ? 0 : canvas.TextWidth(t.text), th = canvas.TextHeight(t.text);
    // Without text the gap goes too, so that a picture set left or right is centred by itself.
    const int gap = t.text.empty() ? 0 : spacing_;
    const bool across = layout_ == blGlyphLeft || layout_ == blGlyphRight;
    const int totalW = across ? gw + gap + tw : std::max(gw, tw);
    const int totalH = across ? std::max(gh, th) : gh + gap + th;
    // Picture, gap and text are centred as one block. With a face 75 wide, a picture of 16, a gap
    // of 4 and text of 30, the block is 50 wide and starts 12 pixels in; blGlyphLeft then puts the
    // text 20 further right. Pressing shifts both parts by one pixel.
    const int x0 = face.left + (face.Width() - totalW) / 2 + (pressed ? 1 : 0);
    const int y0 = face.top + (face.Height() - totalH) / 2 + (pressed ? 1 : 0);
    int gx = x0, gy = y0, tx = x0, ty = y0;
    switch (layout_) {
    case blGlyphLeft: gy = y0 + (totalH - gh) / 2, ty = y0 + (totalH - th) / 2, tx = x0 + gw + gap; break;
    case blGlyphRight: gy = y0 + (totalH - gh) / 2, ty = y0 + (totalH - th) / 2, gx = x0 + tw + gap; break;
    case blGlyphTop: gx = x0 + (totalW - gw) / 2, tx = x0 + (totalW - tw) / 2, ty = y0 + gh + gap; break;
    case blGlyphBottom: gx = x0 + (totalW - gw) / 2, tx = x0 + (totalW - tw) / 2, gy = y0 + th + gap; break;
    }
    // A block larger than the face gets a start outside it, hence the clip.
    draw::ClipScope clip(canvas, face);
    // Images side by side: up, disabled, pressed; a missing one falls back to the up image.
    int index = 0;
    // Disabled is tested first and so wins over pressed. With two images a pressed button keeps
    // the up image.
    if (!Enabled() && numGlyphs_ >= 2)
        index = 1;
    else if (pressed && numGlyphs_ >= 3)
        index = 2;
    const TColor key = glyph_.TransparentColor();
    const TRect src{index * gw, 0, index * gw + gw, gh};
    if (!Enabled() && numGlyphs_ < 2) {
        // No disabled image: emboss the dark pixels of the up image.
        const gfx::Surface& s = glyph_.Surface();
        // Converted once to the form GetPixel returns; without this test a dark transparent colour
        // would be embossed as a solid block.
        const gfx::Pixel k = ColorToPixel(key);
        // The highlight goes first, one pixel right and down; the shadow follows in place and must
        // come second to cover the overlap.
        for (int pass = 0; pass < 2; ++pass)
            for (int y = 0; y < gh; ++y)
                for (int x = 0; x < gw; ++x) {
                    const gfx::Pixel p = s.GetPixel(src.left + x, y);
                    if (p != k && IsDark(p))
                        canvas.SetPixels(gx + x + (pass == 0 ? 1 : 0), gy + y + (pass == 0 ? 1 : 0),
                                         pass == 0 ? clBtnHighlight : clBtnShadow);
                }
    } else {
        canvas.DrawTransparent(gx, gy, &glyph_, src, key);
    }
    if (!t.text.empty()) draw::DrawPrefixText(canvas, tx, ty, t, Enabled());
}

void TBitBtn::Click() {
    // With a parent form, closing it replaces the inherited click entirely; without one the button
    // acts like any other.
    if (kind_ == bkClose)
        if (TForm* f = ParentForm()) {
            f->Close();
            return;
        }
    TButton::Click();
}

bool TBitBtn::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TBitBtn> published{
        {"Glyph", prop::String, [](TBitBtn& b, const std::string& file) { b.Glyph()->LoadFromResourceName(file); }},
        {"NumGlyphs", prop::Int, &TBitBtn::SetNumGlyphs},
        {"Kind",
         prop::EnumNames<TBitBtnKind>{{"bkCustom", bkCustom}, {"bkOK", bkOK}, {"bkCancel", bkCancel},
                                      {"bkHelp", bkHelp}, {"bkYes", bkYes}, {"bkNo", bkNo}, {"bkClose", bkClose},
                                      {"bkAbort", bkAbort}, {"bkRetry", bkRetry}, {"bkIgnore", bkIgnore},
                                      {"bkAll", bkAll}},
         &TBitBtn::SetKind},
        {"Layout",
         prop::EnumNames<TButtonLayout>{{"blGlyphLeft", blGlyphLeft}, {"blGlyphRight", blGlyphRight},
                                        {"blGlyphTop", blGlyphTop}, {"blGlyphBottom", blGlyphBottom}},
         &TBitBtn::SetLayout},
        {"Spacing", prop::Int, &TBitBtn::SetSpacing},
    };
    return published.Write(*this, name, v, ctx) || TButton::SetProperty(name, v, ctx);
}

}  // namespace vcl
