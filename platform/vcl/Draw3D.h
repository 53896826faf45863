// Drawing shared by the controls: the 3D edges, arrows and texts of the 1995 desktop look.
// Inside the class library only.
#pragma once

#include <string>
#include <vector>

#include "Graphics.h"

namespace vcl::draw {

// Width rings of a two-colour frame (top and left in tl, bottom and right in br); r shrinks
// by the frame.
void Frame3D(TCanvas& c, TRect& r, TColor tl, TColor br, int width = 1);
// The sunken 2-pixel edge of list boxes, memos and combo boxes; r shrinks by it.
void SunkenEdge(TCanvas& c, TRect& r);
// A push button's raised face (white outside, soft); r shrinks by it.
void ButtonEdge(TCanvas& c, TRect& r);
// The raised edge of scroll-bar arrows, thumbs and the combo box's button; r shrinks by it.
void RaisedEdge(TCanvas& c, TRect& r);
// A button pressed in: a one-pixel shadow frame; r shrinks by it.
void FlatPressedEdge(TCanvas& c, TRect& r);

enum class ArrowDir { Up, Down, Left, Right };
// A solid triangle centred in r, greyed and embossed when disabled.
void Arrow(TCanvas& c, const TRect& r, ArrowDir dir, bool enabled);
// A scroll-bar arrow or combo button: raised, or flat with the glyph moved when pressed.
void ArrowButton(TCanvas& c, const TRect& r, ArrowDir dir, bool pressed, bool enabled);
// The dotted track of a scroll bar.
void ScrollTrack(TCanvas& c, const TRect& r);

// A caption with "&" prefixes: "&&" draws one "&", "&x" draws x underlined (when showAccel).
struct PrefixText {
    std::string text;     // as drawn
    int underline = -1;   // index into text of the underlined character, -1 for none
};
PrefixText ParsePrefix(const std::string& caption, bool showAccel);
// Draws t at (x, y) with the canvas's font and brush (clear brush: no background). A disabled
// text is embossed: white one pixel down and right, grey over it.
void DrawPrefixText(TCanvas& c, int x, int y, const PrefixText& t, bool enabled);

// Narrows a canvas's clip to a rectangle (canvas coordinates) for the scope's life.
class ClipScope {
public:
    ClipScope(TCanvas& c, const TRect& r);
    ~ClipScope();
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    TCanvas& c_;
    gfx::Rect saved_;
};

// Splits text into lines no wider than width at blanks (a word wider than width is broken).
std::vector<std::string> WrapLines(TCanvas& c, const std::string& text, int width);

}  // namespace vcl::draw
