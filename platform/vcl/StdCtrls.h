// Labels, list boxes, memos and push buttons.
#pragma once

#include <memory>
#include <string>

#include "Controls.h"
#include "Forms.h"

namespace vcl {

class ScrollBar;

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
    void Loaded() override;
    void FontChanged() override;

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
    const TStrings* Items() const { return items_.get(); }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);  // -1: none; does not fire OnClick
    int ItemHeight() const;  // as set, or else the font's line height (a standard list box)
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
    void Loaded() override;
    void FontChanged() override;
    void DoEnter() override { Invalidate(); }
    void DoExit() override { Invalidate(); }

protected:
    // The inside of the border less the scroll bar, where the entries are drawn.
    TRect ItemsArea() const;
    // Draws one entry into its rectangle; the directory list adds its glyphs.
    virtual void DrawItem(TCanvas& canvas, int index, const TRect& rect, bool selected);
    void SelectByUser(int index, bool always = false);
    void ScrollIntoView(int index);

private:
    friend class ListBoxStrings;
    void ItemsChanged();
    void UpdateScrollBar() const;
    int PageSize() const;
    std::unique_ptr<TStringList> items_;
    int itemIndex_ = -1, itemHeight_ = 16, topIndex_ = 0;
    bool itemHeightSet_ = false;
    int requestedHeight_ = 0;  // the height asked for, before whole items are kept
    bool integralHeight_ = false, sorted_ = false;
    TBorderStyle borderStyle_ = bsSingle;
    bool dragging_ = false;
    std::unique_ptr<ScrollBar> vbar_;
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
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void SetBounds(int left, int top, int width, int height) override;
    void FontChanged() override;
    void DoEnter() override { Invalidate(); }
    void DoExit() override { Invalidate(); }
    int RowCount() const;  // visual rows: lines, or the pieces of wrapped lines
    TNotifyEvent OnChange;

private:
    friend class MemoLines;
    struct Row {
        int line = 0, start = 0, end = 0;  // columns [start, end) of that line
    };
    void LinesChanged();
    void ScrollToCaret();
    void Layout() const;  // brings the wrap cache up to date
    void RelayoutLine(int line);
    Row RowAt(int row) const;
    int RowOfCaret() const;
    TRect TextArea() const;
    int VisibleRows() const;
    void UpdateScrollBars() const;
    int ColumnAtX(const Row& r, int x) const;
    int XOfColumn(const Row& r, int col) const;
    int RowLeft(const Row& r) const;
    void Edited();
    void MoveCaretToRow(int row);
    std::unique_ptr<TStringList> lines_;
    bool readOnly_ = false, wordWrap_ = true;
    TScrollStyle scrollBars_ = ssNone;
    TAlignment alignment_ = taLeftJustify;
    TBorderStyle borderStyle_ = bsSingle;
    TPoint caret_;
    int topLine_ = 0;  // the first visual row shown
    int leftPx_ = 0;   // horizontal scroll in pixels (lines that are not wrapped)
    int desiredX_ = -1;
    bool editing_ = false;
    // Layout cache: the start columns of each line's rows, and the rows before each line.
    mutable std::vector<std::vector<int>> rowStarts_;
    mutable std::vector<int> rowsBefore_;
    mutable bool layoutValid_ = false, prefixValid_ = false;
    mutable int layoutWidth_ = -1;
    mutable int maxWidth_ = -1;
    std::unique_ptr<ScrollBar> vbar_, hbar_;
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
    void DoEnter() override { Invalidate(); }
    void DoExit() override { Invalidate(); }

protected:
    virtual void PaintFace(TCanvas& canvas, const TRect& face, bool pressed);

private:
    TModalResult modalResult_ = mrNone;
    bool default_ = false, cancel_ = false;
    bool down_ = false, inside_ = false;
};

}  // namespace vcl
