// Colours, pens, brushes, fonts, canvases and bitmaps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Classes.h"
#include "Gfx.h"

namespace vcl {

// A value of 0 or more holds red in its low byte, green in the next and blue in the third;
// a negative value names a system colour.
using TColor = std::int32_t;
constexpr TColor RGB(unsigned r, unsigned g, unsigned b) { return static_cast<TColor>(r | g << 8 | b << 16); }
constexpr TColor clBlack = RGB(0, 0, 0), clMaroon = RGB(128, 0, 0), clGreen = RGB(0, 128, 0),
                 clOlive = RGB(128, 128, 0), clNavy = RGB(0, 0, 128), clPurple = RGB(128, 0, 128),
                 clTeal = RGB(0, 128, 128), clGray = RGB(128, 128, 128), clSilver = RGB(192, 192, 192),
                 clRed = RGB(255, 0, 0), clLime = RGB(0, 255, 0), clYellow = RGB(255, 255, 0),
                 clBlue = RGB(0, 0, 255), clFuchsia = RGB(255, 0, 255), clAqua = RGB(0, 255, 255),
                 clWhite = RGB(255, 255, 255);
constexpr TColor clScrollBar = -1, clBackground = -2, clActiveCaption = -3, clInactiveCaption = -4,
                 clMenu = -5, clWindow = -6, clWindowFrame = -7, clMenuText = -8, clWindowText = -9,
                 clCaptionText = -10, clActiveBorder = -11, clInactiveBorder = -12,
                 clAppWorkSpace = -13, clHighlight = -14, clHighlightText = -15, clBtnFace = -16,
                 clBtnShadow = -17, clGrayText = -18, clBtnText = -19, clInactiveCaptionText = -20,
                 clBtnHighlight = -21, cl3DDkShadow = -22, cl3DLight = -23, clInfoText = -24,
                 clInfoBk = -25;
gfx::Pixel ColorToPixel(TColor c);  // system colours as the desktop of 1995 had them
TColor PixelToColor(gfx::Pixel p);
bool IdentToColor(std::string_view ident, TColor& c);

class TGraphicsObject : public TPersistent {
public:
    TNotifyEvent OnChange;

protected:
    void Changed() {
        if (OnChange) OnChange(this);
    }
};

class TPen : public TGraphicsObject {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    int Width() const { return width_; }
    void SetWidth(int w);

private:
    TColor color_ = clBlack;
    int width_ = 1;
};

enum TBrushStyle { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
public:
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    TBrushStyle Style() const { return style_; }
    void SetStyle(TBrushStyle s);

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
};

enum TFontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = unsigned;

class TFont : public TGraphicsObject {
public:
    const std::string& Name() const { return name_; }
    void SetName(const std::string& n);
    // Negative: character height in pixels; positive: cell height. Size is points at 96 dpi.
    int Height() const { return height_; }
    void SetHeight(int h);
    int Size() const;
    void SetSize(int points);
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    TFontStyles Style() const { return style_; }
    void SetStyle(TFontStyles s);
    void Assign(const TFont& other);
    gfx::FontSpec Spec() const;  // in the module's ANSI code page
    std::shared_ptr<const gfx::Font> Handle() const { return gfx::Font::Get(Spec()); }

private:
    std::string name_ = "MS Sans Serif";
    int height_ = -11;
    TColor color_ = clWindowText;
    TFontStyles style_ = 0;
};

// Where a canvas draws: a surface, an origin within it and a clip rectangle (surface coordinates),
// and what to do after each drawing operation (present a window's pixels, mark a bitmap changed).
struct CanvasTarget {
    gfx::Surface* surface = nullptr;
    gfx::Point origin;
    gfx::Rect clip;
    std::function<void(const gfx::Rect& surfaceRect)> drawn;
};

class TCanvas : public TPersistent {
public:
    TCanvas();
    ~TCanvas() override;
    TPen* Pen() { return &pen_; }
    TBrush* Brush() { return &brush_; }
    TFont* Font() { return &font_; }
    TPoint PenPos() const { return penPos_; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);  // leaves out the end point
    // Outline with the pen, inside with the brush; right and bottom exclusive.
    void Rectangle(int x1, int y1, int x2, int y2);
    void Rectangle(const TRect& r) { Rectangle(r.left, r.top, r.right, r.bottom); }
    void FillRect(const TRect& r);  // with the brush
    void FrameRect(const TRect& r);
    void CopyRect(const TRect& dest, TCanvas* source, const TRect& src);  // plain copy, same size or stretched
    void Draw(int x, int y, class TBitmap* bitmap);
    void StretchDraw(const TRect& r, class TBitmap* bitmap);
    // Copies src of the bitmap to (x, y), leaving out the pixels of colour key.
    void DrawTransparent(int x, int y, const class TBitmap* bitmap, const TRect& src, TColor key);
    void DrawFocusRect(const TRect& r);  // a dotted frame, as around a focused control's text
    void TextOut(int x, int y, const std::string& text);  // transparent when Brush is clear
    void TextRect(const TRect& r, int x, int y, const std::string& text);  // clipped to r, background filled
    int TextWidth(const std::string& text);
    int TextHeight(const std::string& text);
    TColor Pixels(int x, int y);
    void SetPixels(int x, int y, TColor c);

    // The class library points a canvas at its target before drawing.
    void SetTarget(CanvasTarget target);
    const CanvasTarget& Target() const { return target_; }
    bool HasTarget() const { return target_.surface != nullptr; }
    // The canvas's own pixels for CopyRect sources (in canvas coordinates).
    const gfx::Surface* SourceSurface() const { return target_.surface; }

private:
    void Drawn(const gfx::Rect& canvasRect);
    TPen pen_;
    TBrush brush_;
    TFont font_;
    TPoint penPos_;
    CanvasTarget target_;
};

// A picture in memory (256 colours on the CD; held as 32-bit pixels here).
class TBitmap : public TPersistent {
public:
    TBitmap();
    ~TBitmap() override;
    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    void SetSize(int w, int h);
    bool Empty() const { return pixels_.Width() == 0 || pixels_.Height() == 0; }
    // From the module's resources (a .bmp by file name); raises EResourceError when missing/bad.
    void LoadFromResourceName(const std::string& name);
    void LoadFromData(std::span<const std::uint8_t> bmp);
    TCanvas* Canvas();
    gfx::Surface& Surface() { return pixels_; }
    const gfx::Surface& Surface() const { return pixels_; }
    TColor TransparentColor() const;  // bottom-left pixel
    TNotifyEvent OnChange;

private:
    gfx::Surface pixels_;
    std::unique_ptr<TCanvas> canvas_;
};

class TPicture : public TPersistent {
public:
    TBitmap* Bitmap() { return &bitmap_; }
    int Width() const { return bitmap_.Width(); }
    int Height() const { return bitmap_.Height(); }
    TNotifyEvent OnChange;

private:
    TBitmap bitmap_;
};

// A program icon (.ico from the resources).
class TIcon : public TPersistent {
public:
    void LoadFromResourceName(const std::string& name);
    bool Empty() const { return pixels_.Width() == 0; }
    const gfx::Surface& Surface() const { return pixels_; }

private:
    gfx::Surface pixels_;
};

}  // namespace vcl
