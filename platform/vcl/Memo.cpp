// TMemo of the StdCtrls unit: a multi-line text with a caret and scroll bars. Texts of any
// length: the layout of wrapped lines is cached per line, an edit lays out only its own lines,
// and painting touches only the rows on screen.
#include <algorithm>
#include <array>

#include "Draw3D.h"
#include "OwnerStrings.h"
#include "PropValues.h"
#include "ScrollBar.h"
#include "StdCtrls.h"

namespace vcl {

namespace {
constexpr int kMarginX = 2, kMarginY = 1;  // the text's distance from the edge

// Measures all 256 byte values once, so that BreakLine can add up table entries instead of asking
// the font for every character. One byte counts as one character.
std::array<int, 256> CharWidths(const gfx::Font& f) {
    std::array<int, 256> w{};
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        w[static_cast<std::size_t>(c)] = f.TextWidth(std::string_view(&ch, 1));
    }
    return w;
}

// Where the rows of one line begin: after the last blank that keeps a row within width, or
// inside a word wider than the row.
std::vector<int> BreakLine(const std::string& s, int width, const std::array<int, 256>& cw) {
    // Even an empty line has its first row at 0, so every line owns at least one row; RowAt relies
    // on that.
    std::vector<int> starts{0};
    int start = 0, w = 0, lastBreak = -1;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        // Without the unsigned cast, bytes above 127 could index the table with negative numbers.
        const unsigned char c = static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
        w += cw[c];
        if (c == ' ') {
            lastBreak = i + 1;
            continue;  // blanks may hang past the edge
        }
        // The second test gives every row at least one character, even one wider than the row;
        // otherwise an empty row would be added.
        if (w > width && i > start) {
            // With 10-pixel characters and width 50, "abc defgh" overflows at the e and breaks
            // after the blank, giving {0, 4}; "abcdefgh" has no blank and breaks at 5.
            const int next = lastBreak > start ? lastBreak : i;
            starts.push_back(next);
            start = next;
            lastBreak = -1;
            w = 0;
            // The characters from the new row's start up to i have already been passed by the
            // loop, so their widths are added up again for the new row.
            for (int k = start; k <= i; ++k) w += cw[static_cast<unsigned char>(s[static_cast<std::size_t>(k)])];
        }
    }
    return starts;
}
}  // namespace

// The lines of a memo: tells the memo of every change made from outside its own editing.
class MemoLines : public OwnerStrings<TMemo, &TMemo::LinesChanged> {
public:
    using OwnerStrings::OwnerStrings;

protected:
    bool KeepsWholeLines() const override { return true; }
};

TMemo::TMemo(TComponent* AOwner)
    : TWinControl(AOwner),
      lines_(std::make_unique<MemoLines>(*this)),
      vbar_(std::make_unique<ScrollBar>()),
      hbar_(std::make_unique<ScrollBar>()) {
    width_ = 185;
    height_ = 89;
    color_ = clWindow;
    parentColor_ = false;
    tabStop_ = true;
    hbar_->vertical = false;
}

TMemo::~TMemo() = default;

std::string TMemo::Text() const { return lines_->Text(); }
// Only the lines are changed here; caret, layout and OnChange follow through LinesChanged.
void TMemo::SetText(const std::string& t) { lines_->SetText(t); }
void TMemo::Clear() { lines_->Clear(); }

void TMemo::SetScrollBars(TScrollStyle s) {
    if (s == scrollBars_) return;
    scrollBars_ = s;
    // The bars take room from the text area, so the row breaks may change.
    layoutValid_ = false;
    Invalidate();
}

void TMemo::SetWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    layoutValid_ = false;
    // Wrapped rows are broken to the width of the area, so there is nothing to scroll sideways.
    leftPx_ = 0;
    Invalidate();
}

// The layout is not marked invalid: a border changes the text width, and Layout compares that
// width itself.
void TMemo::SetBorderStyle(TBorderStyle b) {
    if (b == borderStyle_) return;
    borderStyle_ = b;
    Invalidate();
}

void TMemo::SetBounds(int left, int top, int width, int height) {
    TWinControl::SetBounds(left, top, width, height);
    Invalidate();  // the wrap width follows the size; the layout notices it by itself
}

void TMemo::FontChanged() {
    TWinControl::FontChanged();
    layoutValid_ = false;
    // Row breaks and the longest line were measured in the old font; -1 means the longest line is
    // not known.
    maxWidth_ = -1;
    Invalidate();
}

void TMemo::LinesChanged() {
    // The memo's own edits update caret and row breaks themselves and finish in Edited. Without
    // this test, every single step, such as the two of a Return, would discard the whole layout
    // and report a change.
    if (editing_) return;
    layoutValid_ = false;
    maxWidth_ = -1;
    const int count = lines_->Count();
    // The caret's line is settled first, because the column's limit is the length of that line. An
    // empty memo puts the caret at 0, 0.
    caret_.y = std::clamp(caret_.y, 0, std::max(0, count - 1));
    caret_.x = count == 0 ? 0 : std::clamp(caret_.x, 0, static_cast<int>(lines_->Get(caret_.y).size()));
    // Nothing here may lay the text out: a text added line by line would be laid out each time.
    Invalidate();
    if (!Loading() && OnChange) OnChange(this);
}

// ---- Layout ---------------------------------------------------------------------------------

TRect TMemo::TextArea() const {
    // Room for a bar is taken by the ScrollBars setting alone, not by the length of the text, so
    // the wrap width never depends on the number of rows.
    TRect r = ClientRect();
    if (borderStyle_ == bsSingle) r = {r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
    if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) r.right -= ScrollBar::Thickness;
    if (scrollBars_ == ssHorizontal || scrollBars_ == ssBoth) r.bottom -= ScrollBar::Thickness;
    return r;
}

// Whole rows only, and at least one, so that scrolling and paging always have a step.
int TMemo::VisibleRows() const {
    return std::max(1, (TextArea().Height() - kMarginY) / std::max(1, font_.Handle()->LineHeight()));
}

// Brings the cached layout up to date if needed; the row methods call it first. It has two levels:
// the row starts of each line, and the number of rows before each line. An edit can thus renew one
// line and only the sums.
void TMemo::Layout() const {
    const int count = lines_->Count();
    if (!wordWrap_) {
        rowStarts_.clear();
        rowsBefore_.clear();
        // Without wrapping a row is a line, so no tables are needed and the layout counts as valid
        // while they are empty.
        layoutValid_ = prefixValid_ = true;
        return;
    }
    const int width = std::max(1, TextArea().Width() - 2 * kMarginX);
    // The width and the number of lines are compared as well, so a resize or a line added during
    // an edit is noticed without a flag.
    if (!layoutValid_ || width != layoutWidth_ || static_cast<int>(rowStarts_.size()) != count) {
        const auto cw = CharWidths(*font_.Handle());
        rowStarts_.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) rowStarts_[static_cast<std::size_t>(i)] = BreakLine(lines_->Get(i), width, cw);
        layoutWidth_ = width;
        layoutValid_ = true;
        prefixValid_ = false;
    }
    if (!prefixValid_) {
        rowsBefore_.resize(static_cast<std::size_t>(count) + 1);
        // Running sums with the total at the end: lines of 1, 3 and 2 rows give {0, 1, 4, 6}.
        rowsBefore_[0] = 0;
        for (int i = 0; i < count; ++i)
            rowsBefore_[static_cast<std::size_t>(i) + 1] =
                rowsBefore_[static_cast<std::size_t>(i)] + static_cast<int>(rowStarts_[static_cast<std::size_t>(i)].size());
        prefixValid_ = true;
    }
}

void TMemo::RelayoutLine(int line) {
    // Without a valid layout there is nothing to patch, since the next Layout breaks all lines
    // anyway.
    if (!wordWrap_ || !layoutValid_ || line < 0 || line >= static_cast<int>(rowStarts_.size())) return;
    // Uses the width of the cached layout, not the present one, so that all lines stay broken to
    // the same width until Layout compares it.
    rowStarts_[static_cast<std::size_t>(line)] = BreakLine(lines_->Get(line), layoutWidth_, CharWidths(*font_.Handle()));
    prefixValid_ = false;
}

int TMemo::RowCount() const {
    Layout();
    const int count = lines_->Count();
    if (count == 0) return 1;  // an empty memo still has the caret's row
    return wordWrap_ ? rowsBefore_[static_cast<std::size_t>(count)] : count;
}

// Returns the line and the column range of a row, end excluded. Rows outside the text are clamped
// to the first or last one; an empty memo gives a default Row.
TMemo::Row TMemo::RowAt(int row) const {
    Layout();
    const int count = lines_->Count();
    if (count == 0) return {};
    row = std::clamp(row, 0, RowCount() - 1);
    if (!wordWrap_) return {row, 0, static_cast<int>(lines_->Get(row).size())};
    const auto it = std::upper_bound(rowsBefore_.begin(), rowsBefore_.end() - 1, row) - 1;
    const int line = static_cast<int>(it - rowsBefore_.begin());
    const auto& starts = rowStarts_[static_cast<std::size_t>(line)];
    const std::size_t k = static_cast<std::size_t>(row - *it);
    const int end = k + 1 < starts.size() ? starts[k + 1] : static_cast<int>(lines_->Get(line).size());
    return {line, starts[k], end};
}

int TMemo::RowOfCaret() const {
    Layout();
    if (lines_->Count() == 0) return 0;
    if (!wordWrap_) return caret_.y;
    const auto& starts = rowStarts_[static_cast<std::size_t>(caret_.y)];
    // A caret exactly at a break belongs to the row that starts there: with starts {0, 4}, column
    // 3 is in the first row and column 4 in the second.
    const auto k = std::upper_bound(starts.begin(), starts.end(), caret_.x) - starts.begin() - 1;
    return rowsBefore_[static_cast<std::size_t>(caret_.y)] + static_cast<int>(std::max<long>(0, k));
}

int TMemo::RowLeft(const Row& r) const {
    // The offset of a row from the left of the text room: for 40 pixels of text in a room of 100
    // it is 30 centred and 60 right-aligned. It goes negative when the row is wider than the room.
    if (alignment_ == taLeftJustify || lines_->Count() == 0) return 0;
    const std::string s = lines_->Get(r.line);
    const int w = font_.Handle()->TextWidth(std::string_view(s).substr(static_cast<std::size_t>(r.start),
                                                                        static_cast<std::size_t>(r.end - r.start)));
    const int room = TextArea().Width() - 2 * kMarginX;
    return alignment_ == taCenter ? (room - w) / 2 : room - w;
}

int TMemo::XOfColumn(const Row& r, int col) const {
    if (lines_->Count() == 0) return RowLeft(r);
    const std::string s = lines_->Get(r.line);
    // The column may not lie before the row's start, since the difference below becomes an
    // unsigned length.
    col = std::clamp(col, r.start, static_cast<int>(s.size()));
    // The result counts from the left of the text room, without margin and sideways scrolling;
    // callers add those.
    return RowLeft(r) + font_.Handle()->TextWidth(std::string_view(s).substr(static_cast<std::size_t>(r.start),
                                                                             static_cast<std::size_t>(col - r.start)));
}

int TMemo::ColumnAtX(const Row& r, int x) const {
    if (lines_->Count() == 0) return 0;
    const std::string s = lines_->Get(r.line);
    auto font = font_.Handle();
    int acc = RowLeft(r);
    for (int c = r.start; c < r.end; ++c) {
        const int w = font->TextWidth(std::string_view(s).substr(static_cast<std::size_t>(c), 1));
        // The middle of a character decides: for one 10 pixels wide starting at 20, x = 24 gives
        // its own column and 25 the next. Past the text the row's end is returned.
        if (x < acc + w / 2) return c;
        acc += w;
    }
    return r.end;
}

// ---- Painting -------------------------------------------------------------------------------

void TMemo::UpdateScrollBars() const {
    // Copies the memo's state into both bars, which must happen before they are painted or
    // hit-tested. A bar that is not chosen gets an empty rectangle.
    TRect inner = ClientRect();
    if (borderStyle_ == bsSingle) inner = {inner.left + 2, inner.top + 2, inner.right - 2, inner.bottom - 2};
    const bool v = scrollBars_ == ssVertical || scrollBars_ == ssBoth;
    const bool h = scrollBars_ == ssHorizontal || scrollBars_ == ssBoth;
    const TRect area = TextArea();
    vbar_->rect = v ? TRect{area.right, inner.top, inner.right, area.bottom} : TRect{};
    vbar_->total = RowCount();
    vbar_->page = VisibleRows();
    vbar_->pos = topLine_;
    vbar_->enabled = Enabled();
    hbar_->rect = h ? TRect{inner.left, area.bottom, area.right, inner.bottom} : TRect{};
    // Measuring every line is costly, so it is done only when a horizontal bar needs it and no
    // width is known; Edited then keeps the value going.
    if (h && !wordWrap_ && maxWidth_ < 0) {
        auto font = font_.Handle();
        maxWidth_ = 0;
        for (int i = 0; i < lines_->Count(); ++i) maxWidth_ = std::max(maxWidth_, font->TextWidth(lines_->Get(i)));
    }
    // Wrapped text has no extent to scroll sideways, and the bar is disabled below.
    hbar_->total = wordWrap_ ? 0 : std::max(0, maxWidth_) + 2 * kMarginX;
    hbar_->page = std::max(1, area.Width());
    hbar_->pos = leftPx_;
    hbar_->line = std::max(1, font_.Handle()->TextWidth("x"));
    hbar_->enabled = Enabled() && !wordWrap_;
}

void TMemo::PaintWindow(TCanvas& canvas) {
    TRect r = ClientRect();
    if (borderStyle_ == bsSingle) draw::SunkenEdge(canvas, r);
    // LinesChanged leaves the top row alone, because limiting it needs the layout. It is done
    // here, before the bars take over the position.
    topLine_ = std::clamp(topLine_, 0, std::max(0, RowCount() - VisibleRows()));
    UpdateScrollBars();
    vbar_->Paint(canvas);
    hbar_->Paint(canvas);
    // With both bars shown, the square where they meet belongs to neither and is filled
    // separately.
    if (!vbar_->rect.Empty() && !hbar_->rect.Empty()) {
        canvas.Brush()->SetColor(clBtnFace);
        canvas.FillRect({vbar_->rect.left, hbar_->rect.top, vbar_->rect.right, hbar_->rect.bottom});
    }
    const TRect area = TextArea();
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(area);
    draw::ClipScope clip(canvas, area);
    canvas.Font()->Assign(font_);
    if (!Enabled()) canvas.Font()->SetColor(clGrayText);
    canvas.Brush()->SetStyle(bsClear);
    const int lh = std::max(1, canvas.TextHeight(""));
    const int rows = RowCount();
    // One row more than fits entirely, so that a partly visible row at the bottom is drawn too;
    // the clip cuts it.
    const int last = std::min(rows, topLine_ + VisibleRows() + 1);
    for (int row = topLine_; row < last && lines_->Count() > 0; ++row) {
        const Row rw = RowAt(row);
        if (rw.end <= rw.start) continue;
        const std::string s = lines_->Get(rw.line);
        const int x = area.left + kMarginX + RowLeft(rw) - leftPx_;
        const int y = area.top + kMarginY + (row - topLine_) * lh;
        canvas.TextOut(x, y, s.substr(static_cast<std::size_t>(rw.start), static_cast<std::size_t>(rw.end - rw.start)));
    }
    if (Focused()) {
        // The caret inverts a one-pixel column of the row.
        const int row = RowOfCaret();
        // A caret scrolled out of view is not drawn.
        if (row >= topLine_ && row < last) {
            const int x = area.left + kMarginX + XOfColumn(RowAt(row), caret_.x) - leftPx_;
            const int y = area.top + kMarginY + (row - topLine_) * lh;
            for (int k = 0; k < lh; ++k) {
                const TColor c = canvas.Pixels(x, y + k);
                // Negative values are no colours and are skipped. The exclusive or flips all 24
                // colour bits, so white turns black and the caret shows on any ground but
                // mid-grey.
                if (c >= 0) canvas.SetPixels(x, y + k, c ^ 0xFFFFFF);
            }
        }
    }
}

// ---- Caret and editing ----------------------------------------------------------------------

void TMemo::SetCaretPos(TPoint p) {
    const int count = lines_->Count();
    // The line is limited before the column, whose limit is that line's length.
    caret_.y = std::clamp(p.y, 0, std::max(0, count - 1));
    caret_.x = count == 0 ? 0 : std::clamp(p.x, 0, static_cast<int>(lines_->Get(caret_.y).size()));
    // -1 means no column is remembered for vertical moves; the next one takes it from the new
    // caret.
    desiredX_ = -1;
    ScrollToCaret();
    Invalidate();
}

void TMemo::ScrollToCaret() {
    const int row = RowOfCaret();
    const int vis = VisibleRows();
    // Scrolls just far enough: with 5 visible rows and top row 0, a caret in row 7 makes the top
    // row 3.
    if (row < topLine_)
        topLine_ = row;
    else if (row >= topLine_ + vis)
        topLine_ = row - vis + 1;
    if (!wordWrap_) {
        // With a room of 100 and no offset, a caret at 130 sets the offset to 130 - 100 + 25 = 55.
        // Going back to 40 then sets it to 40 - 25 = 15.
        const int room = std::max(1, TextArea().Width() - 2 * kMarginX);
        const int x = XOfColumn(RowAt(row), caret_.x);
        // Scroll sideways by a quarter of the width, as the desktop's edit controls did.
        if (x < leftPx_)
            leftPx_ = std::max(0, x - room / 4);
        else if (x >= leftPx_ + room)
            leftPx_ = x - room + room / 4;
    }
}

void TMemo::MoveCaretToRow(int row) {
    if (lines_->Count() == 0) {  // an empty memo has its one row and no line to look into
        caret_ = {0, 0};
        return;
    }
    const int from = RowOfCaret();
    // Remembered at the first vertical move and kept for the following ones, so that passing a
    // short line does not lose the column. Every other caret move must reset it to -1.
    if (desiredX_ < 0) desiredX_ = XOfColumn(RowAt(from), caret_.x);
    row = std::clamp(row, 0, RowCount() - 1);
    const Row rw = RowAt(row);
    int col = ColumnAtX(rw, desiredX_);
    // A column at a wrap point belongs to the next row: stay on this one.
    if (wordWrap_ && col == rw.end && rw.end < static_cast<int>(lines_->Get(rw.line).size()) && col > rw.start) --col;
    caret_ = {col, rw.line};
}

void TMemo::Edited() {
    // Cleared before OnChange runs, so that changes its handler makes to the lines reach
    // LinesChanged again.
    editing_ = false;
    // Only the caret's line is measured, so the known width can grow here but not shrink; a full
    // measurement follows after a change from outside or a new font.
    if (!wordWrap_ && maxWidth_ >= 0) maxWidth_ = std::max(maxWidth_, font_.Handle()->TextWidth(lines_->Get(caret_.y)));
    desiredX_ = -1;
    ScrollToCaret();
    Invalidate();
    if (OnChange) OnChange(this);
}

// Keys that move the caret sideways leave the switch and share the ending below. Vertical moves
// and edits return on their own, since they treat the remembered column differently. A key set to
// 0 counts as used.
void TMemo::KeyDown(int& key, TShiftState shift) {
    const int count = lines_->Count();
    const bool ctrl = (shift & ssCtrl) != 0;
    // An empty memo has no line to ask, so its length is 0.
    auto lineLen = [&](int y) { return count == 0 ? 0 : static_cast<int>(lines_->Get(y).size()); };
    // Leaves desiredX_ alone, so that a run of vertical moves keeps its column.
    auto vertical = [&](int row) {
        MoveCaretToRow(row);
        ScrollToCaret();
        Invalidate();
    };
    switch (key) {
    case win::VK_LEFT:
        // At the start of a line the caret goes to the end of the line before, and at the very
        // start it stays.
        if (caret_.x > 0)
            --caret_.x;
        else if (caret_.y > 0)
            caret_ = {lineLen(caret_.y - 1), caret_.y - 1};
        break;
    case win::VK_RIGHT:
        if (caret_.x < lineLen(caret_.y))
            ++caret_.x;
        else if (caret_.y + 1 < count)
            caret_ = {0, caret_.y + 1};
        break;
    case win::VK_UP: key = 0; vertical(RowOfCaret() - 1); return;
    case win::VK_DOWN: key = 0; vertical(RowOfCaret() + 1); return;
    case win::VK_PRIOR:
    case win::VK_NEXT: {
        // One row stays in view as context. The direction is read here, before the key is cleared.
        const int step = std::max(1, VisibleRows() - 1) * (key == win::VK_PRIOR ? -1 : 1);
        key = 0;
        // View and caret move by the same step, so the caret keeps its height on screen except
        // near the ends of the text.
        topLine_ = std::clamp(topLine_ + step, 0, std::max(0, RowCount() - VisibleRows()));
        vertical(RowOfCaret() + step);
        return;
    }
    case win::VK_HOME:
        if (ctrl)
            caret_ = {0, 0};
        else
            caret_.x = RowAt(RowOfCaret()).start;
        break;
    case win::VK_END:
        if (ctrl) {
            caret_ = {lineLen(std::max(0, count - 1)), std::max(0, count - 1)};
        } else {
            const Row rw = RowAt(RowOfCaret());
            // On a wrapped row the end column already belongs to the next row, so the caret stops
            // one character earlier: for a row of columns 0 to 4 it goes to 3.
            const bool wrapped = rw.end < lineLen(rw.line);
            caret_.x = wrapped && rw.end > rw.start ? rw.end - 1 : rw.end;
        }
        break;
    case win::VK_BACK:
    case win::VK_DELETE:
    case win::VK_RETURN: {
        // The key is cleared at once, so it counts as used even when the memo is read-only; the
        // copy tells the three keys apart.
        const int k = key;
        key = 0;
        if (readOnly_) return;
        // From here to Edited the lines' notifications are ignored, so each branch has to keep
        // caret and row breaks right itself.
        editing_ = true;
        if (count == 0) lines_->Add(std::string());
        std::string s = lines_->Get(caret_.y);
        if (k == win::VK_RETURN) {
            // The line is split at the caret: "hello" with the caret at 2 becomes "he" and "llo".
            lines_->Put(caret_.y, s.substr(0, static_cast<std::size_t>(caret_.x)));
            lines_->Insert(caret_.y + 1, s.substr(static_cast<std::size_t>(caret_.x)));
            if (wordWrap_ && layoutValid_)
                rowStarts_.insert(rowStarts_.begin() + caret_.y + 1, std::vector<int>{0});
            RelayoutLine(caret_.y);
            RelayoutLine(caret_.y + 1);
            caret_ = {0, caret_.y + 1};
        } else if (k == win::VK_BACK && caret_.x > 0) {
            s.erase(static_cast<std::size_t>(caret_.x - 1), 1);
            lines_->Put(caret_.y, s);
            RelayoutLine(caret_.y);
            --caret_.x;
        } else if (k == win::VK_BACK && caret_.y > 0) {
            // Its length is needed after the join, since the caret goes to the seam between the
            // two texts.
            const std::string prev = lines_->Get(caret_.y - 1);
            lines_->Put(caret_.y - 1, prev + s);
            lines_->Delete(caret_.y);
            // One entry per line must remain, or all later lines would use the breaks of their
            // neighbours; the joined line is then broken again.
            if (wordWrap_ && layoutValid_) rowStarts_.erase(rowStarts_.begin() + caret_.y);
            RelayoutLine(caret_.y - 1);
            caret_ = {static_cast<int>(prev.size()), caret_.y - 1};
        } else if (k == win::VK_DELETE && caret_.x < static_cast<int>(s.size())) {
            s.erase(static_cast<std::size_t>(caret_.x), 1);
            lines_->Put(caret_.y, s);
            RelayoutLine(caret_.y);
        } else if (k == win::VK_DELETE && caret_.y + 1 < lines_->Count()) {
            // The next line is drawn up behind this one, and the caret stays where it is.
            lines_->Put(caret_.y, s + lines_->Get(caret_.y + 1));
            lines_->Delete(caret_.y + 1);
            if (wordWrap_ && layoutValid_) rowStarts_.erase(rowStarts_.begin() + caret_.y + 1);
            RelayoutLine(caret_.y);
        } else {
            // Edited is skipped here, so the flag must be dropped by hand; left set, it would make
            // LinesChanged ignore every later change.
            editing_ = false;
            return;  // nothing to take away
        }
        Edited();
        return;
    }
    default: TWinControl::KeyDown(key, shift); return;
    }
    key = 0;
    // Left, Right, Home and End choose a new column, so the remembered one is given up.
    desiredX_ = -1;
    ScrollToCaret();
    Invalidate();
}

void TMemo::KeyPress(char& key) {
    // As an unsigned value, a character above 127 cannot be negative and so passes the test for
    // control characters.
    const unsigned char c = static_cast<unsigned char>(key);
    // Control characters (Backspace, Enter, Tab) are handled as keys, not as text.
    if (c < 32 || c == 127) return;
    if (readOnly_) return;
    // Set before the first line is added, so that a character typed into an empty memo is reported
    // as one change.
    editing_ = true;
    if (lines_->Count() == 0) lines_->Add(std::string());
    std::string s = lines_->Get(caret_.y);
    s.insert(static_cast<std::size_t>(caret_.x), 1, key);
    lines_->Put(caret_.y, s);
    RelayoutLine(caret_.y);
    ++caret_.x;
    // Marks the character as used.
    key = 0;
    Edited();
}

// ---- Mouse ----------------------------------------------------------------------------------

void TMemo::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && Enabled()) {
        if (!Focused() && CanFocus()) SetFocus();
        // The bars must match the present text and position before the press is tested against
        // them.
        UpdateScrollBars();
        if (vbar_->rect.Contains({x, y})) {
            if (vbar_->MouseDown({x, y})) topLine_ = vbar_->pos;
        } else if (hbar_->rect.Contains({x, y})) {
            if (hbar_->MouseDown({x, y})) leftPx_ = hbar_->pos;
        } else {
            const TRect area = TextArea();
            const int lh = std::max(1, font_.Handle()->LineHeight());
            // Presses above or below the text go to the first or last row.
            const int row = std::clamp(topLine_ + (y - area.top - kMarginY) / lh, 0, RowCount() - 1);
            const Row rw = RowAt(row);
            // Undoes the offsets PaintWindow adds: margin and sideways scrolling here, the
            // alignment inside ColumnAtX.
            caret_ = {ColumnAtX(rw, x - area.left - kMarginX + leftPx_), rw.line};
            desiredX_ = -1;
        }
        Invalidate();
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TMemo::MouseMove(TShiftState shift, int x, int y) {
    // The position is taken over only when the bar reports a change, which also saves repainting.
    if (vbar_->Tracking() && vbar_->MouseMove({x, y})) {
        topLine_ = vbar_->pos;
        Invalidate();
    }
    if (hbar_->Tracking() && hbar_->MouseMove({x, y})) {
        leftPx_ = hbar_->pos;
        Invalidate();
    }
    TWinControl::MouseMove(shift, x, y);
}

void TMemo::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && (vbar_->Tracking() || hbar_->Tracking())) {
        // Both bars are released, whichever of them was being dragged.
        vbar_->MouseUp();
        hbar_->MouseUp();
        Invalidate();
    }
    TWinControl::MouseUp(button, shift, x, y);
}

bool TMemo::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TMemo> published{
        {"Lines.Strings", prop::Lines,
         [](TMemo& m, const std::vector<std::string>& lines) { m.Lines()->SetTextFromLines(lines); }},
        {"ReadOnly", prop::Bool, &TMemo::SetReadOnly},
        {"ScrollBars",
         prop::EnumNames<TScrollStyle>{{"ssNone", ssNone}, {"ssHorizontal", ssHorizontal},
                                       {"ssVertical", ssVertical}, {"ssBoth", ssBoth}},
         &TMemo::SetScrollBars},
        {"WordWrap", prop::Bool, &TMemo::SetWordWrap},
        {"Alignment", AlignmentValue, &TMemo::SetAlignment},
        {"BorderStyle", BorderStyleValue, &TMemo::SetBorderStyle},
    };
    // Lines.Strings goes through the list itself, so LinesChanged runs as for any change from
    // outside, without OnChange while loading. Names the table lacks go on to TWinControl.
    return published.Write(*this, name, v, ctx) || TWinControl::SetProperty(name, v, ctx);
}

}  // namespace vcl
