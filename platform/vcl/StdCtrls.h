// Labels, list boxes, memos and push buttons.
#pragma once

#include <memory>
#include <string>

#include "Controls.h"
#include "Forms.h"

namespace vcl {

enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A windowless text. "&" marks the next character as accelerator (drawn underlined); "&&" shows
// one "&". A text wider than the label is cut at its edges.
class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* AOwner);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool ShowAccelChar() const { return showAccelChar_; }
    void SetShowAccelChar(bool v);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    TTextLayout Layout() const { return layout_; }
    void SetLayout(TTextLayout l);
    void SetCaption(const std::string& c) override;
    void Paint() override;
    // The text as drawn: prefixes removed ("&&" gives "&").
    std::string DisplayText() const;
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;

private:
    void AdjustBounds();
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true, transparent_ = false, showAccelChar_ = true, wordWrap_ = false;
    TTextLayout layout_ = tlTop;
};

class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* AOwner);
    ~TListBox() override;
    TStrings* Items() { return items_.get(); }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);  // -1: none; does not fire OnClick
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int h);
    bool IntegralHeight() const { return integralHeight_; }
    void SetIntegralHeight(bool v);
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int i);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool v) { sorted_ = v; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);
    int VisibleItemCount() const;
    TRect ItemRect(int index) const;
    // Selection by mouse (a press on an entry) and keyboard (arrows, Home, End, page keys) fires
    // OnClick.
    void PaintWindow(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(int& key, TShiftState shift) override;
    bool TakesFocus() const override { return true; }
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;
    void SetBounds(int left, int top, int width, int height) override;

private:
    void ItemsChanged();
    void SelectByUser(int index);
    std::unique_ptr<TStringList> items_;
    int itemIndex_ = -1, itemHeight_ = 16, topIndex_ = 0;
    bool integralHeight_ = false, sorted_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    bool dragging_ = false;
};

// A multi-line text with a caret: typing, Backspace, Delete, Enter, arrows, Home, End, page keys;
// ReadOnly refuses changes but still scrolls. Holds texts of any length.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* AOwner);
    ~TMemo() override;
    TStrings* Lines() { return lines_.get(); }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool v) { readOnly_ = v; }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; }
    TBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TBorderStyle b);
    std::string Text() const;
    void SetText(const std::string& t);
    void Clear();
    TPoint CaretPos() const { return caret_; }  // x: column, y: line
    void SetCaretPos(TPoint p);
    int TopLine() const { return topLine_; }
    void PaintWindow(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(int& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    bool TakesFocus() const override { return true; }
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;
    TNotifyEvent OnChange;

private:
    void LinesChanged();
    void ScrollToCaret();
    std::unique_ptr<TStringList> lines_;
    bool readOnly_ = false, wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNone;
    TAlignment alignment_ = taLeftJustify;
    TBorderStyle borderStyle_ = bsSingle;
    TPoint caret_;
    int topLine_ = 0, leftCol_ = 0;
};

// A push button: a left click, or Enter or Space while it has the focus, presses it; a pressed
// button with a ModalResult sets its form's ModalResult.
class TButton : public TWinControl {
public:
    explicit TButton(TComponent* AOwner);
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    bool Default() const { return default_; }
    void SetDefault(bool v) { default_ = v; }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool v) { cancel_ = v; }
    void Click() override;
    void PaintWindow(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyDown(int& key, TShiftState shift) override;
    bool TakesFocus() const override { return true; }
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;
    bool Pressed() const { return down_ && inside_; }

protected:
    virtual void PaintFace(TCanvas& canvas, const TRect& face, bool pressed);

private:
    TModalResult modalResult_ = mrNone;
    bool default_ = false, cancel_ = false;
    bool down_ = false, inside_ = false;
};

}  // namespace vcl
