// TListBox of the StdCtrls unit: entries, selection by mouse and keyboard, a vertical scroll bar.
#include <algorithm>

#include "Draw3D.h"
#include "OwnerStrings.h"
#include "PropValues.h"
#include "ScrollBar.h"
#include "StdCtrls.h"

namespace vcl {

// The entries of a list box: keeps the selection on its entry as entries come and go.
class ListBoxStrings : public OwnerStrings<TListBox, &TListBox::ItemsChanged> {
public:
    using OwnerStrings::OwnerStrings;

    // In a sorted box the entry goes through Insert, so the selection is shifted as for any other
    // insertion; the result is the index where the entry landed.
    int Add(const std::string& s) override {
        if (!owner_.sorted_) return TStringList::Add(s);
        // Finds the first entry that sorts after s, so a text equal to existing ones lands behind
        // them. The entries must already be in CompareText order for this search to hold.
        auto at = std::upper_bound(items_.begin(), items_.end(), s, [](const std::string& a, const std::string& b) {
            return CompareText(a, b) < 0;
        });
        const int i = static_cast<int>(at - items_.begin());
        Insert(i, s);
        return i;
    }
    void Insert(int i, const std::string& s) override {
        // The selection moves along with its entry: with entry 2 selected, inserting at 1 makes it
        // 3, inserting at 3 leaves it. No selection (-1) never passes the test, and an index out
        // of range shifts nothing.
        if (owner_.itemIndex_ >= i && i >= 0 && i <= Count()) ++owner_.itemIndex_;
        TStringList::Insert(i, s);
    }
    void Delete(int i) override {
        // Deleting the selected entry leaves nothing selected; deleting one above it moves the
        // index down, so selection 3 becomes 2 after Delete(1).
        if (i >= 0 && i < Count()) {
            if (owner_.itemIndex_ == i)
                owner_.itemIndex_ = -1;
            else if (owner_.itemIndex_ > i)
                --owner_.itemIndex_;
        }
        TStringList::Delete(i);
    }
    void Clear() override {
        // No old index means anything once the entries are gone, so both are reset before the list
        // itself changes.
        owner_.itemIndex_ = -1;
        owner_.topIndex_ = 0;
        TStringList::Clear();
    }
    void SetTextFromLines(const std::vector<std::string>& lines) override {
        // The whole content is replaced, so the selection is dropped even if the same text comes
        // back.
        owner_.itemIndex_ = -1;
        owner_.topIndex_ = 0;
        TStringList::SetTextFromLines(lines);
    }
};

TListBox::TListBox(TComponent* AOwner)
    : TWinControl(AOwner), items_(std::make_unique<ListBoxStrings>(*this)), vbar_(std::make_unique<ScrollBar>()) {
    width_ = 121;
    height_ = 97;
    // Later recalculations pass requestedHeight_ to SetBounds, so it has to start out equal to the
    // default height.
    requestedHeight_ = height_;
    color_ = clWindow;
    parentColor_ = false;
    tabStop_ = true;
}

TListBox::~TListBox() = default;

// A height set explicitly wins; otherwise entries follow the font. The result is used as a
// divisor, hence at least 1.
int TListBox::ItemHeight() const {
    if (itemHeightSet_) return itemHeight_;
    return std::max(1, font_.Handle()->LineHeight());
}

void TListBox::SetItemHeight(int h) {
    if (h <= 0) return;
    // Raised before the comparison below, so that assigning the value already stored still
    // detaches the height from the font.
    itemHeightSet_ = true;
    if (h == itemHeight_) return;
    itemHeight_ = h;
    if (integralHeight_) SetBounds(left_, top_, width_, requestedHeight_);
    Invalidate();
}

// SetBounds starts from the requested height both ways: switching on rounds it down to whole
// entries, switching off brings it back in full.
void TListBox::SetIntegralHeight(bool v) {
    if (v == integralHeight_) return;
    integralHeight_ = v;
    SetBounds(left_, top_, width_, requestedHeight_);
}

void TListBox::SetBorderStyle(TBorderStyle b) {
    if (b == borderStyle_) return;
    borderStyle_ = b;
    // The border takes 4 pixels of the height, so a different number of entries may fit.
    if (integralHeight_) SetBounds(left_, top_, width_, requestedHeight_);
    Invalidate();
}

void TListBox::SetBounds(int left, int top, int width, int height) {
    // Moves keep the height first asked for, so that whole entries are counted from it again.
    if (height != height_) requestedHeight_ = height;
    // During loading the height stays as given, because font, border and item height may still
    // change; Loaded does the rounding afterwards.
    if (integralHeight_ && !Loading()) {
        // Keep whole entries only: the box shrinks to the last entry that fits entirely.
        const int border = borderStyle_ == bsSingle ? 4 : 0;
        const int ih = ItemHeight();
        const int inner = height - border;
        // Height 97 with a single border and 13-pixel entries: 93 / 13 gives 7, so the box becomes
        // 7 * 13 + 4 = 95. Room for less than one entry still yields one; no room at all leaves
        // the height alone.
        if (inner > 0) height = std::max(1, inner / ih) * ih + border;
    }
    TWinControl::SetBounds(left, top, width, height);
}

void TListBox::Loaded() {
    TWinControl::Loaded();
    if (integralHeight_) SetBounds(left_, top_, width_, requestedHeight_);
}

void TListBox::FontChanged() {
    TWinControl::FontChanged();
    // With an explicit item height the font has no influence on how many entries fit.
    if (integralHeight_ && !itemHeightSet_) SetBounds(left_, top_, width_, requestedHeight_);
    Invalidate();
}

TRect TListBox::ItemsArea() const {
    TRect r = ClientRect();
    if (borderStyle_ == bsSingle) r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    // Computed here and not by PageSize(), which calls ItemsArea() and would recurse without end.
    const int page = std::max(1, r.Height() / ItemHeight());
    if (items_->Count() > page) r.right -= ScrollBar::Thickness;
    return r;
}

// Counts whole entries only; one cut off at the bottom edge is not part of the page.
int TListBox::PageSize() const { return std::max(1, ItemsArea().Height() / ItemHeight()); }

int TListBox::VisibleItemCount() const { return PageSize(); }

// There is no range check: an entry scrolled out of view gets a rectangle above or below the items
// area.
TRect TListBox::ItemRect(int index) const {
    const TRect a = ItemsArea();
    const int ih = ItemHeight();
    const int y = a.top + (index - topIndex_) * ih;
    return {a.left, y, a.right, y + ih};
}

// Copies the box's state into the bar, which has no link back to it. It must run before the bar is
// painted or hit-tested. The bar's rectangle is empty while all entries fit.
void TListBox::UpdateScrollBar() const {
    TRect r = ClientRect();
    if (borderStyle_ == bsSingle) r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    const TRect a = ItemsArea();
    vbar_->vertical = true;
    vbar_->rect = a.right < r.right ? TRect{a.right, r.top, r.right, r.bottom} : TRect{};
    vbar_->total = items_->Count();
    vbar_->page = PageSize();
    vbar_->pos = topIndex_;
    vbar_->enabled = Enabled();
}

void TListBox::ItemsChanged() {
    if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
    // Keeps the last page filled: with a page of 6, shrinking from 20 to 10 entries pulls a top
    // index of 14 back to 4.
    topIndex_ = std::clamp(topIndex_, 0, std::max(0, items_->Count() - PageSize()));
    Invalidate();
}

void TListBox::SetItemIndex(int i) {
    // An index outside the list means no selection. Setting it from code scrolls and repaints but
    // does not call Click, unlike SelectByUser.
    if (i < -1 || i >= items_->Count()) i = -1;
    if (i == itemIndex_) return;
    itemIndex_ = i;
    if (i >= 0) ScrollIntoView(i);
    Invalidate();
}

void TListBox::SetTopIndex(int i) {
    i = std::clamp(i, 0, std::max(0, items_->Count() - PageSize()));
    if (i == topIndex_) return;
    topIndex_ = i;
    Invalidate();
}

// Scrolls as little as possible: with a page of 6 and top index 0, entry 8 becomes the bottom row
// at top index 3.
void TListBox::ScrollIntoView(int index) {
    const int page = PageSize();
    if (index < topIndex_)
        SetTopIndex(index);
    else if (index >= topIndex_ + page)
        SetTopIndex(index - page + 1);
}

void TListBox::SelectByUser(int index, bool always) {
    if (items_->Count() == 0) return;
    // Callers may pass positions just outside the list, such as -1 or the count. The clamp needs
    // at least one entry, which the return above ensures.
    index = std::clamp(index, 0, items_->Count() - 1);
    const bool changed = index != itemIndex_;
    itemIndex_ = index;
    ScrollIntoView(index);
    Invalidate();
    // Click comes last, so its handler sees the new selection. MouseDown passes always so that
    // pressing the selected entry clicks too.
    if (changed || always) Click();
}

void TListBox::DrawItem(TCanvas& canvas, int index, const TRect& rect, bool selected) {
    if (selected) {
        canvas.Brush()->SetColor(clHighlight);
        canvas.FillRect(rect);
        canvas.Font()->SetColor(clHighlightText);
    } else {
        canvas.Font()->SetColor(Enabled() ? font_.Color() : clGrayText);
    }
    // Text is drawn without a background of its own, over the highlight or the area PaintWindow
    // has filled.
    canvas.Brush()->SetStyle(bsClear);
    const int y = rect.top + (rect.Height() - canvas.TextHeight("")) / 2;
    canvas.TextOut(rect.left + 2, y, items_->Get(index));
}

void TListBox::PaintWindow(TCanvas& canvas) {
    TRect r = ClientRect();
    if (borderStyle_ == bsSingle) draw::SunkenEdge(canvas, r);
    // The bar lies outside the items area, so it is painted before the clipping to that area
    // begins.
    UpdateScrollBar();
    vbar_->Paint(canvas);
    const TRect area = ItemsArea();
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(area);
    draw::ClipScope clip(canvas, area);
    canvas.Font()->Assign(font_);
    const int ih = ItemHeight();
    const int count = items_->Count();
    // Runs on while a row's top is inside the area, so a partly visible last entry is drawn too
    // and cut by the clip.
    for (int i = topIndex_; i < count && area.top + (i - topIndex_) * ih < area.bottom; ++i) {
        // DrawItem changes the font colour, so each entry starts from the box's own font.
        canvas.Font()->Assign(font_);
        DrawItem(canvas, i, ItemRect(i), i == itemIndex_);
    }
    if (Focused() && count > 0) canvas.DrawFocusRect(ItemRect(itemIndex_ >= 0 ? itemIndex_ : topIndex_));
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && Enabled()) {
        if (!Focused() && CanFocus()) SetFocus();
        // The hit test below needs the bar's rectangle and position for the present entries.
        UpdateScrollBar();
        if (vbar_->rect.Contains({x, y})) {
            if (vbar_->MouseDown({x, y})) topIndex_ = vbar_->pos;
            Invalidate();
        } else {
            const TRect area = ItemsArea();
            // The second press of a double click selected nothing new: its first press did.
            if (area.Contains({x, y}) && !(shift & ssDouble)) {
                // With top index 5 and 13-pixel entries, a press 30 pixels down gives 5 + 30 / 13
                // = 7. A press below the last entry selects nothing.
                const int index = topIndex_ + (y - area.top) / ItemHeight();
                if (index < items_->Count()) {
                    dragging_ = true;
                    SelectByUser(index, true);
                }
            }
        }
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TListBox::MouseMove(TShiftState shift, int x, int y) {
    if (vbar_->Tracking()) {
        if (vbar_->MouseMove({x, y})) {
            topIndex_ = vbar_->pos;
            Invalidate();
        }
    } else if (dragging_ && (shift & ssLeft)) {
        // Dragging with the button held moves the selection, scrolling at the edges.
        const TRect area = ItemsArea();
        // Beyond an edge the target is one entry outside the page, so each move scrolls by one;
        // SelectByUser stops it at the ends of the list.
        int index;
        if (y < area.top)
            index = topIndex_ - 1;
        else if (y >= area.bottom)
            index = topIndex_ + PageSize();
        else
            index = topIndex_ + (y - area.top) / ItemHeight();
        SelectByUser(index);
    }
    TWinControl::MouseMove(shift, x, y);
}

void TListBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        if (vbar_->Tracking()) {
            vbar_->MouseUp();
            Invalidate();
        }
        dragging_ = false;
    }
    TWinControl::MouseUp(button, shift, x, y);
}

void TListBox::KeyDown(int& key, TShiftState shift) {
    const int count = items_->Count();
    const int page = PageSize();
    const int i = itemIndex_;
    int target;
    switch (key) {
    case win::VK_UP: target = i < 0 ? 0 : i - 1; break;
    case win::VK_DOWN: target = i + 1; break;
    case win::VK_HOME: target = 0; break;
    case win::VK_END: target = count - 1; break;
    // A page step leaves one entry in common: with a page of 6, entry 10 leads to 5 or 15. Targets
    // outside the list are clamped by SelectByUser.
    case win::VK_PRIOR: target = std::max(0, i) - std::max(1, page - 1); break;
    case win::VK_NEXT: target = std::max(0, i) + std::max(1, page - 1); break;
    default: TWinControl::KeyDown(key, shift); return;
    }
    // Zero marks the key as used, also in an empty box.
    key = 0;
    if (count > 0) SelectByUser(target);
}

bool TListBox::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TListBox> published{
        {"Items.Strings", prop::Lines,
         [](TListBox& l, const std::vector<std::string>& lines) { l.Items()->SetTextFromLines(lines); }},
        {"ItemHeight", prop::Int, &TListBox::SetItemHeight},
        {"IntegralHeight", prop::Bool, &TListBox::SetIntegralHeight},
        {"ItemIndex", prop::Int, &TListBox::SetItemIndex},
        {"Sorted", prop::Bool, &TListBox::SetSorted},
        {"BorderStyle", BorderStyleValue, &TListBox::SetBorderStyle},
    };
    // Names not in the table go on to TWinControl. ItemIndex has an effect only after
    // Items.Strings, since SetItemIndex checks against the present entries and setting the lines
    // clears the selection.
    return published.Write(*this, name, v, ctx) || TWinControl::SetProperty(name, v, ctx);
}

}  // namespace vcl
