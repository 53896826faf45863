// Buttons with a picture beside the caption.
#pragma once

#include "StdCtrls.h"

namespace vcl {

enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Glyph: a bitmap of NumGlyphs images side by side (up, disabled, ...); its bottom-left pixel's
// colour is transparent.
class TBitBtn : public TButton {
public:
    explicit TBitBtn(TComponent* AOwner);
    TBitmap* Glyph() { return &glyph_; }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int n);
    TBitBtnKind Kind() const { return kind_; }
    void SetKind(TBitBtnKind k);
    TButtonLayout Layout() const { return layout_; }
    void SetLayout(TButtonLayout l);
    int Spacing() const { return spacing_; }
    void SetSpacing(int s);
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;
    void Click() override;  // a Close button closes its form instead of firing OnClick

protected:
    void PaintFace(TCanvas& canvas, const TRect& face, bool pressed) override;

private:
    TBitmap glyph_;
    int numGlyphs_ = 1, spacing_ = 4;
    TBitBtnKind kind_ = bkCustom;
    TButtonLayout layout_ = blGlyphLeft;
};

}  // namespace vcl
