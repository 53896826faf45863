// Controls: the windowless ones that draw on their parent, and the windowed ones that hold
// children and lie above the windowless controls of the same parent.
#pragma once

#include <string>
#include <vector>

#include "Classes.h"
#include "Graphics.h"

namespace win {
struct Window;
}

namespace vcl {

class TWinControl;
class TForm;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
// The reader of a stored alignment, for the controls that publish one.
TAlignment AlignmentValue(const PropValue& v, LoadContext& ctx);

// Pointer shapes: 0 and the negative numbers are the platform's, positive numbers the program's.
using TCursor = int;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10,
                  crHourGlass = -11, crDrag = -12, crNoDrop = -13, crNo = -18;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* p);

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return {left_, top_, left_ + width_, top_ + height_}; }
    // The client area, inside any non-client border (see ClientOffset).
    virtual TRect ClientRect() const;
    int ClientWidth() const { return ClientRect().Width(); }
    int ClientHeight() const { return ClientRect().Height(); }

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h) { hint_ = h; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v) { showHint_ = v; }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c) { cursor_ = c; }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);
    TColor Color() const { return color_; }
    virtual void SetColor(TColor c);
    TFont* Font() { return &font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool v);
    bool ParentColor() const { return parentColor_; }
    void SetParentColor(bool v);
    virtual const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& c);

    // Repaint requests: Invalidate defers to the paint cycle; Repaint and Refresh paint now.
    virtual void Invalidate();
    virtual void Repaint();
    void Refresh() { Repaint(); }
    virtual void Update();

    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TNotifyEvent OnClick, OnDblClick;

    // ---- Inside the class library -----------------------------------------------------------
    TForm* ParentForm() const;
    // Where the client area's (0,0) lies from the control's outer corner: a windowed control's
    // non-client border lies outside its client area, as on the desktop.
    virtual TPoint ClientOffset() const { return {0, 0}; }
    TPoint BoundsOriginInForm() const;      // this control's outer corner in the form's client area
    TPoint ClientOriginInForm() const;      // this control's client (0,0) in the form's client area
    TRect ClientAreaInForm() const;         // its client area in the form, clipped by every ancestor
    TRect VisibleRectInForm() const;        // its area clipped by every ancestor's client area
    virtual bool IsWindowed() const { return false; }
    virtual bool TakesFocus() const { return false; }  // in the tab order
    // Whether the form turns a left press and release inside the control into Click; the
    // windowed controls of their own kind (buttons, lists, memos) click themselves.
    virtual bool ClickEvents() const { return true; }
    TRect BoundsInForm() const;  // its outer rectangle in the form, clipped by every ancestor's client area
    bool Showing() const;  // visible, and every ancestor too
    // Paints the control at its place into the form's backing store.
    virtual void PaintControl(TCanvas& canvas) { (void)canvas; }
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();
    virtual void KeyDown(int& key, TShiftState shift) { (void)key, (void)shift; }
    virtual void KeyPress(char& key) { (void)key; }
    virtual void DoEnter() {}
    virtual void DoExit() {}
    virtual void FontChanged();
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;

protected:
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true, enabled_ = true, showHint_ = false;
    bool parentFont_ = true, parentColor_ = false;
    std::string hint_, caption_;
    TCursor cursor_ = crDefault;
    TAlign align_ = alNone;
    TColor color_ = clBtnFace;
    TFont font_;
    bool inPaint_ = false;  // the control's canvas is aimed at the paint cycle's target

    // Where direct drawing on this control goes: its client area in the form's backing store,
    // presented at once.
    CanvasTarget DirectTarget() const;
    // A target aimed at this control's outer corner, narrowed to its client area.
    CanvasTarget ClientTarget(const CanvasTarget& bounds) const;
    void ApplyParentFont();
    void ApplyParentColor();

private:
    friend class TWinControl;  // keeps parent_ in step with its list of children
    void InvalidateArea(bool evenIfHidden);
    // After direct drawing: windowed controls that lie above this one are painted again over the
    // drawn area (form coordinates), as a desktop clips them out of a parent's drawing.
    void PaintWindowedAbove(const TRect& formRect);
    bool fontFromParent_ = false, colorFromParent_ = false;
};

// Windowless control with its own Paint, drawing on its parent's surface within its rectangle.
class TGraphicControl : public TControl {
public:
    explicit TGraphicControl(TComponent* AOwner);
    ~TGraphicControl() override;
    // Drawing on this canvas goes straight to the screen, clipped to the control.
    TCanvas* Canvas();
    virtual void Paint() {}
    void PaintControl(TCanvas& canvas) override;

private:
    std::unique_ptr<TCanvas> canvas_;
};

// A control that holds children. Windowless children are painted first, windowed ones over them.
class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override;
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int i) const { return controls_[static_cast<std::size_t>(i)]; }
    bool IsWindowed() const override { return true; }
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int t) { tabOrder_ = t; }
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool v) { tabStop_ = v; }
    bool Focused() const;
    virtual void SetFocus();
    bool CanFocus() const;
    TCanvas* Canvas();  // draws on this control's area (for windowed controls that paint themselves)

    // ---- Inside the class library -----------------------------------------------------------
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    // The child (or grandchild) under a point of this control's client area: windowed children
    // first (last created on top), then windowless ones; nullptr for this control itself.
    TControl* ControlAtPos(TPoint p, bool allowDisabled = false) const;
    void AlignControls();
    virtual void AdjustClientRect(TRect& r) const { (void)r; }  // the area aligned children share
    // Paints this control's own face (background, frame) and then its children, in its client area.
    // The canvas is aimed at the control's outer corner.
    void PaintControl(TCanvas& canvas) override;
    // Own face only, border included, on a canvas aimed at the outer corner; default fills the
    // client area with Color.
    virtual void PaintWindow(TCanvas& canvas);
    bool ClickEvents() const override { return false; }
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;

protected:
    // The control's own canvas aimed at a paint cycle's target (TCustomControl's Paint).
    TCanvas* PaintCanvas(const CanvasTarget& target);
    std::vector<TControl*> controls_;
    int tabOrder_ = -1;
    bool tabStop_ = false;

private:
    std::unique_ptr<TCanvas> canvas_;
    bool aligning_ = false;
};

// A windowed control that paints itself through Paint on its Canvas.
class TCustomControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    virtual void Paint() {}
    void PaintWindow(TCanvas& canvas) override;
    bool ClickEvents() const override { return true; }
};

}  // namespace vcl
