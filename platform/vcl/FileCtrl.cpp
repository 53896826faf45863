// The drive and directory choosers over the platform's drive table.
#include "FileCtrl.h"

#include <algorithm>
#include <cctype>

#include "Dos.h"
#include "Draw3D.h"
#include "PropValues.h"
#include "ScrollBar.h"
#include "WinSys.h"

namespace vcl {

namespace {

// Small pictures drawn from rows of colour letters ('.' leaves the pixel alone).
TColor ArtColor(char c) {
    switch (c) {
    case 'K': return clBlack;
    case 'W': return clWhite;
    case 'Y': return clYellow;
    case 'O': return clOlive;
    case 'S': return clSilver;
    case 'D': return clGray;
    case 'G': return clLime;
    // A negative value means no pixel. DrawArt tests for that, so a letter added here must stand
    // for a colour that is not negative.
    default: return -1;
    }
}

template <std::size_t N>
void DrawArt(TCanvas& c, int x, int y, const char* const (&rows)[N]) {
    // The number of rows comes from the array type and the width of each row from its end, so a
    // picture can change its size without a constant here. The places that centre a picture do
    // know its height and must follow.
    for (std::size_t r = 0; r < N; ++r)
        for (int k = 0; rows[r][k]; ++k)
            if (TColor col = ArtColor(rows[r][k]); col >= 0) c.SetPixels(x + k, y + static_cast<int>(r), col);
}

// Eleven rows high, the figure DrawItem centres by. The open folder has ten and is placed with the
// same figure, so both start at the same height in a row.
constexpr const char* kClosedFolder[] = {
    ".KKKK.........", "KWYYYK........", "KKKKKKKKKKKKK.", "KWWWWWWWWWWYK.", "KWYYYYYYYYYOK.", "KWYYYYYYYYYOK.",
    "KWYYYYYYYYYOK.", "KWYYYYYYYYYOK.", "KWYYYYYYYYYOK.", "KOOOOOOOOOOOK.", "KKKKKKKKKKKKK.",
};
constexpr const char* kOpenFolder[] = {
    ".KKKK..........", "KWYYYK.........", "KYYYYKKKKKKKK..", "KYYYYYYYYYYYK..", "KYYKKKKKKKKKKKK",
    "KYKWYYYYYYYYYYK", "KYKYYYYYYYYYYK.", "KKYYYYYYYYYYYK.", "KKYYYYYYYYYYK..", "KKKKKKKKKKKKK..",
};
constexpr const char* kFixedDrive[] = {
    ".KKKKKKKKKKKKK.", "KWWWWWWWWWWWWWK", "KWSSSSSSSSSSSGK", "KSSSSSSSSSSSSSK", "KDDDDDDDDDDDDDK",
    ".KKKKKKKKKKKKK.",
};
constexpr const char* kCdDrive[] = {
    "....KKKKK....", "..KKWWSWWKK..", ".KWWWSSSWWWK.", ".KWWSKKKSWWK.", ".KSSSK.KSSSK.",
    ".KWWSKKKSWWK.", ".KWWWSSSWWWK.", "..KKWWSWWKK..", "....KKKKK....",
};

constexpr int kFolderIndent = 8;  // per level of the tree
// Room kept for a picture before the text. The widest pictures are 15 pixels, so texts line up
// whichever picture stands in front.
constexpr int kGlyphWidth = 16;
// With more drives than this the list gets a scroll bar.
constexpr int kMaxDropRows = 8;

void DrawDriveGlyph(TCanvas& c, int x, int yMid, char letter) {
    // Kinds other than Fixed get the disc picture. The offsets centre each picture on yMid: six
    // rows from yMid - 3, nine rows from yMid - 4. The disc is 13 wide against 15, so it moves one
    // pixel right.
    if (dos::GetDrive(letter).kind == dos::DriveKind::Fixed)
        DrawArt(c, x, yMid - 3, kFixedDrive);
    else
        DrawArt(c, x + 1, yMid - 4, kCdDrive);
}

}  // namespace

// ---- The drop-down list: a borderless top-level window under the combo box ------------------

class TDriveComboBox::DropDown final : public win::WindowClient {
public:
    explicit DropDown(TDriveComboBox& owner) : owner_(owner) { bar_.vertical = true; }
    // Close calls back into owner_. That works because the list is a member of the combo box and
    // is destroyed before the box's base classes.
    ~DropDown() { Close(); }
    DropDown(const DropDown&) = delete;
    DropDown& operator=(const DropDown&) = delete;

    bool IsOpen() const { return window_ != nullptr; }

    void Open() {
        if (window_) return;
        TForm* form = owner_.ParentForm();
        // The list is placed by the form's position on the screen, so it cannot open before the
        // form has a window.
        if (!form || !form->Handle()) return;
        const int count = static_cast<int>(owner_.letters_.size());
        // An empty list still opens with one blank row.
        rows_ = std::clamp(count, 1, kMaxDropRows);
        const TPoint origin = owner_.BoundsOriginInForm();
        const gfx::Point screen = win::ClientToScreen(form->Handle(), {origin.x, origin.y});
        // The 2 is the one-pixel frame above and below: three drives of 16 pixels give 3 * 16 + 2
        // = 50.
        const int h = rows_ * ItemHeight() + 2;
        TRect outer{screen.x, screen.y + owner_.Height(), screen.x + owner_.Width(), screen.y + owner_.Height() + h};
        // When the list would pass the bottom of the screen it goes above the box. With h = 50 and
        // a box 21 high it moves up 71, so that its lower edge meets the top of the box.
        if (outer.bottom > win::ScreenSize().height) outer = outer.Offset(0, -(h + owner_.Height()));
        win::WindowStyle style;
        style.border = win::BorderKind::None;
        style.caption = false;
        window_ = win::CreateWindow(this, style, outer, "");
        const auto it = std::find(owner_.letters_.begin(), owner_.letters_.end(), owner_.drive_);
        // The current drive starts highlighted, or the first row if it is not in the list.
        hot_ = it == owner_.letters_.end() ? 0 : static_cast<int>(it - owner_.letters_.begin());
        // Scrolls just far enough to show the highlighted row. With 12 drives, 8 rows and row 9
        // highlighted, top_ is 9 - 8 + 1 = 2; the upper limit 12 - 8 = 4 keeps the last page full.
        top_ = std::clamp(hot_ - rows_ + 1, 0, std::max(0, count - rows_));
        // Shown while disabled, so that the list does not take the activation from the form:
        // the form keeps its caption and its keyboard, and the list keeps the mouse.
        win::EnableWindow(window_, false);
        win::ShowWindow(window_, true);
        win::EnableWindow(window_, true);
        Paint();
        // With the capture, presses outside the list arrive here too, which is how HandleMessage
        // can close it on them.
        win::SetCapture(window_);
        // The box shows its button pressed and drops the focus mark while the list is open, so it
        // must be painted again.
        owner_.Invalidate();
    }

    void Close() {
        if (!window_) return;
        win::Window* w = window_;
        // Cleared before the capture and the window go. Messages arriving meanwhile are then
        // ignored by HandleMessage, a second Close does nothing, and IsOpen is already false.
        window_ = nullptr;
        if (win::GetCapture() == w) win::ReleaseCapture();
        win::DestroyWindow(w);
        owner_.Invalidate();
    }

    void Move(int delta) {
        const int count = static_cast<int>(owner_.letters_.size());
        if (count == 0) return;
        // Stops at both ends instead of wrapping round.
        hot_ = std::clamp(hot_ + delta, 0, count - 1);
        // Scrolls by as little as brings the row back into view: with 8 rows and top_ 0, moving
        // from row 7 to row 8 makes top_ 1.
        if (hot_ < top_) top_ = hot_;
        if (hot_ >= top_ + rows_) top_ = hot_ - rows_ + 1;
        Paint();
    }

    void ChooseHot() {
        const int count = static_cast<int>(owner_.letters_.size());
        // The letter is read before the list closes; 0 stands for nothing to choose, as with an
        // empty list.
        const char letter = hot_ >= 0 && hot_ < count ? owner_.letters_[static_cast<std::size_t>(hot_)] : 0;
        // Closed first, since Choose may run the program's handlers or fail, and neither should
        // happen with the list still open and holding the mouse.
        Close();
        if (letter) owner_.Choose(letter);
    }

    void HandleMessage(const win::Message& m) override {
        if (!window_) return;
        switch (m.kind) {
        case win::MessageKind::Paint: Paint(); break;
        case win::MessageKind::MouseMove:
            // During a drag of the scroll bar the movement belongs to the bar, even over the
            // entries; otherwise the highlight follows the mouse without a button held.
            if (bar_.Tracking()) {
                if (bar_.MouseMove(m.pos)) top_ = bar_.pos, Paint();
            } else if (int i = IndexAt(m.pos); i >= 0 && i != hot_) {
                hot_ = i;
                Paint();
            }
            break;
        case win::MessageKind::MouseDown:
        case win::MessageKind::MouseDoubleClick:
            // The window holds the capture, so m.pos can lie outside its client area. A press on
            // an entry does nothing yet: the choice falls on release.
            if (!ClientRect().Contains(m.pos)) {
                Close();  // a press anywhere else takes the list away
            } else if (bar_.rect.Contains(m.pos)) {
                if (bar_.MouseDown(m.pos)) top_ = bar_.pos;
                Paint();
            }
            break;
        case win::MessageKind::MouseUp:
            if (bar_.Tracking()) {
                // Ending a drag of the scroll bar must not choose the entry under the mouse.
                bar_.MouseUp();
                Paint();
            } else if (int i = IndexAt(m.pos); i >= 0) {
                hot_ = i;
                ChooseHot();
                // ChooseHot has closed the window, so the step below that takes the capture back
                // must not run.
                return;
            }
            // The release of the press that opened the list keeps it open and the mouse with it.
            if (window_ && win::GetCapture() != window_) win::SetCapture(window_);
            break;
        case win::MessageKind::KeyDown: {
            int key = m.key;
            // Keys are handled by the combo box, which moves, chooses or closes through this
            // object. The shift state is passed as 0, which does no harm because the branch for an
            // open list does not look at it.
            owner_.KeyDown(key, 0);
            break;
        }
        case win::MessageKind::Close: Close(); break;
        default: break;
        }
    }

private:
    // Open, IndexAt and Paint share this height, so the window's size, the hit test and the
    // drawing agree. The minimum leaves room for the drive pictures with a small font.
    int ItemHeight() const { return std::max(16, owner_.font_.Handle()->LineHeight()); }
    TRect ClientRect() const {
        const gfx::Surface& s = win::ClientSurface(window_);
        return {0, 0, s.Width(), s.Height()};
    }
    TRect ItemsArea() const {
        TRect r = ClientRect();
        // Inside the one-pixel frame; the scroll bar takes its strip at the right when there are
        // more drives than rows. Paint tells from this rectangle whether there is a bar.
        r = {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        if (static_cast<int>(owner_.letters_.size()) > rows_) r.right -= ScrollBar::Thickness;
        return r;
    }
    int IndexAt(gfx::Point p) const {
        const TRect a = ItemsArea();
        if (!a.Contains(p)) return -1;
        // With top_ 2 and a row height of 16, a point 35 pixels below the top of the area falls on
        // entry 2 + 35 / 16 = 4. The blank space below the last entry gives -1.
        const int i = top_ + (p.y - a.top) / ItemHeight();
        return i < static_cast<int>(owner_.letters_.size()) ? i : -1;
    }

    void Paint() {
        if (!window_) return;
        gfx::Surface& s = win::ClientSurface(window_);
        TCanvas c;
        CanvasTarget t;
        t.surface = &s;
        t.clip = s.Bounds();
        win::Window* w = window_;
        // The window is copied into the callback, so what is drawn on the surface is presented in
        // the window it was drawn for.
        t.drawn = [w](const gfx::Rect& r) { win::Present(w, r); };
        c.SetTarget(std::move(t));
        TRect r = ClientRect();
        draw::Frame3D(c, r, clWindowFrame, clWindowFrame);
        const TRect area = ItemsArea();
        const int count = static_cast<int>(owner_.letters_.size());
        // An empty rectangle means no bar, so the mouse test in HandleMessage finds nothing to hit
        // there.
        bar_.rect = area.right < r.right ? TRect{area.right, r.top, r.right, r.bottom} : TRect{};
        // The bar takes its range and position from here on each paint. A press on the bar works
        // with the values of the last paint, which Open provides before the user can click.
        bar_.total = count;
        bar_.page = rows_;
        bar_.pos = top_;
        bar_.Paint(c);
        c.Brush()->SetColor(owner_.Color());
        // Filled before the loop, because PaintEntry draws just a picture and a text and leaves
        // the brush clear.
        c.FillRect(area);
        draw::ClipScope clip(c, area);
        const int ih = ItemHeight();
        for (int i = top_; i < count && i < top_ + rows_; ++i) {
            const TRect ir{area.left, area.top + (i - top_) * ih, area.right, area.top + (i - top_ + 1) * ih};
            owner_.PaintEntry(c, ir, owner_.letters_[static_cast<std::size_t>(i)], i == hot_);
        }
    }

    // The list keeps no copy of the drives: it reads the letters, the font and the colours from
    // the box.
    TDriveComboBox& owner_;
    // Null while the list is closed; the other methods test this.
    win::Window* window_ = nullptr;
    ScrollBar bar_;
    // rows_ is the number of rows shown, top_ the index of the first one, and hot_ the index of
    // the highlighted entry; both indices count in letters_.
    int rows_ = 1, top_ = 0, hot_ = 0;
};

// ---- TDriveComboBox -------------------------------------------------------------------------

TDriveComboBox::TDriveComboBox(TComponent* AOwner) : TWinControl(AOwner), dropDown_(std::make_unique<DropDown>(*this)) {
    width_ = 145;
    height_ = 21;
    color_ = clWindow;
    tabStop_ = true;
    BuildList();
    const char current = dos::CurrentDrive();
    // The program's current drive is preselected. If it is not listed the first drive stands in,
    // and without drives drive_ keeps the value that means none.
    if (std::find(letters_.begin(), letters_.end(), current) != letters_.end())
        drive_ = current;
    else if (!letters_.empty())
        drive_ = letters_.front();
}

TDriveComboBox::~TDriveComboBox() = default;

void TDriveComboBox::BuildList() {
    letters_.clear();
    // Letters are added in alphabetical order, which the arrow keys step through. A drive without
    // a medium is listed too; choosing it is what may fail.
    for (char d = 'A'; d <= 'Z'; ++d)
        if (dos::GetDrive(d).kind != dos::DriveKind::Absent) letters_.push_back(d);
    Invalidate();
}

std::string TDriveComboBox::DriveText(char letter) {
    const dos::Drive& d = dos::GetDrive(letter);
    // Drive C with the label GAMES gives "c: [GAMES]"; without a label the text is just the
    // letter, the colon and a blank.
    std::string s(1, static_cast<char>(std::tolower(static_cast<unsigned char>(letter))));
    s += ": ";
    if (!d.label.empty()) s += "[" + d.label + "]";
    return s;
}

std::string TDriveComboBox::Text() const { return drive_ ? DriveText(drive_) : std::string(); }

void TDriveComboBox::SetDrive(char d) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(d)));
    // Choosing the shown drive or an absent letter changes nothing and does not call OnChange.
    if (up == drive_ || dos::GetDrive(up).kind == dos::DriveKind::Absent) return;
    const char before = drive_;
    drive_ = up;
    Invalidate();
    if (dirList_) {
        // The box shows the drive whose folders the list shows, also when the list cannot go there.
        try {
            // The list may throw when the drive has no medium, or may stay quietly where it is;
            // the two branches below deal with each. On success its own OnChange has run before
            // the one of this box.
            dirList_->SetDrive(up);
        } catch (...) {
            // The list's drive is the truth if it has one; 0 means it has no directory, and then
            // the earlier drive comes back.
            drive_ = dirList_->Drive() ? dirList_->Drive() : before;
            // The error goes on to the caller after the state is put right, so OnChange is not
            // called.
            throw;
        }
        // The list refused without an error, for instance because the folder could not be entered.
        if (dirList_->Drive() != up) {
            drive_ = dirList_->Drive() ? dirList_->Drive() : before;
            return;
        }
    }
    // Reached with the new drive in place and a linked list already moved there, so the handler
    // can rely on both.
    if (OnChange) OnChange(this);
}

void TDriveComboBox::Choose(char letter) {
    if (Application)
        Application->Dispatch([&] { SetDrive(letter); });
    else
        SetDrive(letter);
}

// Linking alone moves neither side; the list follows from the next change of drive on.
void TDriveComboBox::SetDirList(TDirectoryListBox* l) { dirList_ = l; }

bool TDriveComboBox::DroppedDown() const { return dropDown_->IsOpen(); }

void TDriveComboBox::SetDroppedDown(bool v) {
    if (v)
        dropDown_->Open();
    else
        dropDown_->Close();
}

void TDriveComboBox::DoExit() {
    // A list left open would go on holding the mouse after the focus has moved away.
    dropDown_->Close();
    Invalidate();
}

// One entry, in the field or in the list: the drive's picture and its text.
void TDriveComboBox::PaintEntry(TCanvas& c, const TRect& r, char letter, bool highlighted) {
    c.Font()->Assign(font_);
    const std::string text = DriveText(letter);
    // Text starts 2 + 16 + 2 = 20 pixels in, for each kind of picture. PaintWindow repeats this
    // sum for the focus rectangle, so the two must change together.
    const int tx = r.left + 2 + kGlyphWidth + 2;
    const int th = c.TextHeight(text);
    const int ty = r.top + (r.Height() - th) / 2;
    DrawDriveGlyph(c, r.left + 2, r.top + r.Height() / 2, letter);
    // One pixel wider than the text on each side, cut off at the right edge of the entry.
    const TRect textRect{tx - 1, ty, std::min(r.right, tx + c.TextWidth(text) + 1), ty + th};
    // The highlight covers just the text and leaves the picture as it is. It goes before the grey
    // of a disabled box.
    if (highlighted) {
        c.Brush()->SetColor(clHighlight);
        c.FillRect(textRect);
        c.Font()->SetColor(clHighlightText);
    } else if (!Enabled()) {
        c.Font()->SetColor(clGrayText);
    }
    // Without a clear brush the text would paint its own background over the highlight or the
    // field.
    c.Brush()->SetStyle(bsClear);
    c.TextOut(tx, ty, text);
}

void TDriveComboBox::PaintWindow(TCanvas& canvas) {
    TRect r = ClientRect();
    draw::SunkenEdge(canvas, r);
    // In a box narrower than the button, the button shrinks to the room there is and the field is
    // empty.
    const TRect button{std::max(r.left, r.right - ScrollBar::Thickness), r.top, r.right, r.bottom};
    draw::ArrowButton(canvas, button, draw::ArrowDir::Down, DroppedDown(), Enabled());
    const TRect field{r.left, r.top, button.left, r.bottom};
    canvas.Brush()->SetColor(Color());
    canvas.FillRect(field);
    if (!drive_) return;
    draw::ClipScope clip(canvas, field);
    // While the list is open the highlight is shown there, not in the field.
    const bool focused = Focused() && !DroppedDown();
    PaintEntry(canvas, {field.left, field.top, field.right - 1, field.bottom}, drive_, focused);
    if (focused) {
        const int th = canvas.TextHeight("");
        const int tx = field.left + 2 + kGlyphWidth + 2, ty = field.top + (field.Height() - th) / 2;
        // Measures with the font PaintEntry has just set on this canvas, so it must come after
        // that call to enclose the same text.
        canvas.DrawFocusRect({tx - 1, ty, std::min(field.right - 1, tx + canvas.TextWidth(Text()) + 1), ty + th});
    }
}

void TDriveComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && Enabled()) {
        // Remembers that the press began here; MouseUp opens the list on no other release.
        pressed_ = true;
        if (!Focused() && CanFocus()) SetFocus();
    }
    TWinControl::MouseDown(button, shift, x, y);
}

// The list opens when the press that began on the box is released: the form has the mouse
// until then, and the list takes it afterwards.
void TDriveComboBox::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseUp(button, shift, x, y);
    // A release without its press here is the end of a click that closed the list.
    const bool pressed = pressed_;
    // The flag is copied and cleared first, so one press counts for one release, wherever that
    // happens.
    if (button == mbLeft) pressed_ = false;
    // A release outside the box cancels the click.
    if (button == mbLeft && pressed && Enabled() && ClientRect().Contains({x, y})) SetDroppedDown(!DroppedDown());
}

void TDriveComboBox::KeyDown(int& key, TShiftState shift) {
    if (DroppedDown()) {
        switch (key) {
        case win::VK_UP: dropDown_->Move(-1); break;
        case win::VK_DOWN: dropDown_->Move(1); break;
        case win::VK_RETURN: dropDown_->ChooseHot(); break;
        case win::VK_ESCAPE: dropDown_->Close(); break;
        case win::VK_F4: dropDown_->Close(); break;
        default: return;
        }
        // A key of 0 tells the caller that it was used. Other keys return from the switch
        // unchanged and are not passed to the base class while the list is open.
        key = 0;
        return;
    }
    // F4 or Alt+Down opens the list. This test comes before the plain arrows, which would
    // otherwise take Alt+Down as a step to the next drive.
    if (key == win::VK_F4 || (key == win::VK_DOWN && (shift & ssAlt))) {
        key = 0;
        SetDroppedDown(true);
        return;
    }
    if (key == win::VK_UP || key == win::VK_DOWN) {
        // Without the list the arrows step through the drives at once.
        auto it = std::find(letters_.begin(), letters_.end(), drive_);
        int i = it == letters_.end() ? 0 : static_cast<int>(it - letters_.begin());
        i = std::clamp(i + (key == win::VK_UP ? -1 : 1), 0, static_cast<int>(letters_.size()) - 1);
        key = 0;
        if (!letters_.empty()) SetDrive(letters_[static_cast<std::size_t>(i)]);
        return;
    }
    TWinControl::KeyDown(key, shift);
}

bool TDriveComboBox::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TDriveComboBox> published{
        {"DirList",
         [](TDriveComboBox& box, const PropValue& value, LoadContext& context) {
             // The component named in the form is handed to the callback. Box and context are
             // captured by reference, so both must live until that happens.
             context.Reference(value, [&box, &context](TComponent* c) {
                 auto* list = dynamic_cast<TDirectoryListBox*>(c);
                 if (!list) context.Fail("DirList needs a TDirectoryListBox");
                 box.SetDirList(list);
             });
         }},
    };
    return published.Write(*this, name, v, ctx) || TWinControl::SetProperty(name, v, ctx);
}

// ---- TDirectoryListBox ----------------------------------------------------------------------

TDirectoryListBox::TDirectoryListBox(TComponent* AOwner) : TListBox(AOwner) {
    width_ = 145;
    height_ = 97;
    SetItemHeight(16);
    // The list starts in the program's current directory, so it has entries before any property is
    // set.
    directory_ = dos::GetCurrentDir();
    Build();
}

char TDirectoryListBox::Drive() const { return directory_.empty() ? 0 : directory_[0]; }

std::string TDirectoryListBox::PathOf(int index) const {
    // A directory shorter than three characters has no root like "E:\" to build on, so there is no
    // path to give; neither is there for an index outside the list, such as -1 for no selection.
    if (index < 0 || index >= Items()->Count() || directory_.size() < 3) return {};
    std::string path = directory_.substr(0, 3);  // "E:\"
    if (index < openedCount_) {
        // The root ends in a backslash, so a separator goes in from the second folder on. For
        // "E:\GAMES\OLD" the entries are "E:\", "GAMES", "OLD" and the subfolders: index 0 gives
        // "E:\", index 1 "E:\GAMES".
        for (int i = 1; i <= index; ++i) path += (i > 1 ? "\\" : "") + Items()->Get(i);
        return path;
    }
    // Subfolders hang directly below the directory; its root form already ends in the backslash.
    return directory_ + (directory_.size() > 3 ? "\\" : "") + Items()->Get(index);
}

// Fills the list with the opened folders from the root to directory_, followed by its subfolders.
// openedCount_ marks the border between the two, and PathOf and DrawItem depend on it.
void TDirectoryListBox::Build() {
    std::vector<std::string> entries;
    openedCount_ = 0;
    if (directory_.size() >= 3) {
        entries.push_back(directory_.substr(0, 3));
        // The folders from the root down to the directory itself, opened.
        std::size_t p = 3;
        while (p < directory_.size()) {
            std::size_t q = directory_.find('\\', p);
            if (q == std::string::npos) q = directory_.size();
            // Empty parts, as left by two backslashes in a row, make no entry.
            if (q > p) entries.push_back(directory_.substr(p, q - p));
            p = q + 1;
        }
        // For "E:\GAMES\OLD" this is 3: the root and two folders.
        openedCount_ = static_cast<int>(entries.size());
        // Then its subfolders, closed, in alphabetical order.
        std::vector<std::string> subs;
        TSearchRec f;
        const std::string pattern = directory_ + (directory_.size() > 3 ? "\\*.*" : "*.*");
        for (int rc = FindFirst(pattern, faDirectory, f); rc == 0; rc = FindNext(f))
            if ((f.Attr & faDirectory) && f.Name != "." && f.Name != "..") subs.push_back(f.Name);
        FindClose(f);
        std::sort(subs.begin(), subs.end(),
                  [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
        entries.insert(entries.end(), subs.begin(), subs.end());
    }
    // Reading the same directory again keeps the entry the user moved to.
    const bool again = builtFor_ == directory_;
    // Text and scroll position are saved before the lines are replaced. The entry is remembered by
    // name, because new or removed folders shift the indices.
    const std::string selected = again && ItemIndex() >= 0 ? Items()->Get(ItemIndex()) : std::string();
    const int top = TopIndex();
    Items()->SetTextFromLines(entries);
    builtFor_ = directory_;
    // By default the directory itself is selected, the last of the opened folders; with no entries
    // this is -1, no selection.
    int select = openedCount_ - 1;
    if (again && !selected.empty()) {
        const auto it = std::find(entries.begin(), entries.end(), selected);
        if (it != entries.end()) select = static_cast<int>(it - entries.begin());
        SetTopIndex(top);
    }
    SetItemIndex(select);
    Invalidate();
}

void TDirectoryListBox::SetDirectory(const std::string& dir) {
    std::string full = dos::FullDosPath(dir);
    // Folders are kept without a final backslash, but a root such as "E:\" keeps its own. PathOf
    // and Build tell the two apart by the length 3.
    if (full.size() > 3 && full.back() == '\\') full.pop_back();
    dos::Resolved where;
    const dos::PathError e = dos::Resolve(full, where);
    // A drive that is not ready is reported as an error. Other failures, such as a missing folder
    // or a path that names a file, leave the list as it was.
    if (e == dos::PathError::DriveNotReady) throw EInOutError(21, "I/O error 21");
    if (e != dos::PathError::None || !where.exists || !where.isDirectory) return;
    // Choosing a folder makes it the program's current directory, as the desktop's list did.
    if (!dos::SetCurrentDir(full)) return;
    const bool changed = !SameText(full, directory_);
    directory_ = full;
    // Built also when the directory is the same, so choosing it again reads the disk afresh;
    // OnChange is kept for a real change and runs when the list is already up to date.
    Build();
    if (changed && OnChange) OnChange(this);
}

void TDirectoryListBox::SetDrive(char d) {
    const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(d)));
    if (up == Drive()) return;
    const dos::Drive& drive = dos::GetDrive(up);
    if (drive.kind == dos::DriveKind::Absent) return;
    // A drive without a medium throws before anything has changed, which TDriveComboBox::SetDrive
    // relies on to go back.
    if (drive.kind == dos::DriveKind::NoMedium) throw EInOutError(21, "I/O error 21");
    // The drive's remembered folder may have gone since: its nearest parent that exists, the
    // root at worst.
    std::string dir = dos::GetCurrentDir(up);
    for (;;) {
        dos::Resolved where;
        const dos::PathError e = dos::Resolve(dir, where);
        if (e == dos::PathError::DriveNotReady) throw EInOutError(21, "I/O error 21");
        if ((e == dos::PathError::None && where.exists && where.isDirectory) || dir.size() <= 3) break;
        // Cuts off the last folder: "D:\A\B" becomes "D:\A", then "D:", which gets its backslash
        // back and is the root "D:\". The length test above ends the loop there, whether the root
        // can be read or not.
        dir.erase(std::max<std::size_t>(dir.rfind('\\'), 2));
        if (dir.size() == 2) dir += '\\';
    }
    // SetDirectory checks the path once more, makes it the current directory and calls OnChange.
    SetDirectory(dir);
}

void TDirectoryListBox::Update() {
    // Reads the disk again, so folders made or removed since then show up; the directory is the
    // same, so Build keeps the selected entry and the scroll position.
    Build();
    TListBox::Update();
}

void TDirectoryListBox::Loaded() {
    TListBox::Loaded();
    Build();
}

void TDirectoryListBox::OpenItem(int index) {
    const std::string path = PathOf(index);
    // An opened folder leads back up to it, a closed one leads down into it. The empty path of an
    // index without an entry is ignored.
    if (!path.empty()) SetDirectory(path);
}

void TDirectoryListBox::DblClick() {
    // Opens first, so the base class handles the double click with the list already on the new
    // directory.
    OpenItem(ItemIndex());
    TListBox::DblClick();
}

void TDirectoryListBox::KeyDown(int& key, TShiftState shift) {
    if (key == win::VK_RETURN) {
        // Cleared before the folder is opened, so the key counts as used even if opening it
        // throws.
        key = 0;
        OpenItem(ItemIndex());
        return;
    }
    TListBox::KeyDown(key, shift);
}

void TDirectoryListBox::PaintWindow(TCanvas& canvas) { TListBox::PaintWindow(canvas); }

void TDirectoryListBox::DrawItem(TCanvas& canvas, int index, const TRect& rect, bool selected) {
    // Opened folders step in by one level each, and the subfolders share the level after the last.
    // With three opened, the indents are 0, 8 and 16 pixels, and 24 for the subfolders.
    const int level = std::min(index, openedCount_);
    const int gx = rect.left + 2 + level * kFolderIndent;
    // 11 is the height of the closed folder's picture; in a row of 16 it starts (16 - 11) / 2 = 2
    // pixels down.
    const int gy = rect.top + (rect.Height() - 11) / 2;
    if (index < openedCount_)
        DrawArt(canvas, gx, gy, kOpenFolder);
    else
        DrawArt(canvas, gx, gy, kClosedFolder);
    const std::string text = Items()->Get(index);
    const int tx = gx + kGlyphWidth + 2;
    const int th = canvas.TextHeight(text);
    const int ty = rect.top + (rect.Height() - th) / 2;
    if (selected) {
        canvas.Brush()->SetColor(clHighlight);
        canvas.FillRect({tx - 1, ty, tx + canvas.TextWidth(text) + 1, ty + th});
        canvas.Font()->SetColor(clHighlightText);
    } else {
        // Set for each entry, because the canvas may still hold the highlight colour of the one
        // drawn before.
        canvas.Font()->SetColor(Enabled() ? font_.Color() : clGrayText);
    }
    canvas.Brush()->SetStyle(bsClear);
    canvas.TextOut(tx, ty, text);
}

bool TDirectoryListBox::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    static const PropertyTable<TDirectoryListBox> published{
        {"Directory", prop::String, &TDirectoryListBox::SetDirectory},
    };
    // A Directory read from a form goes through SetDirectory, so it also changes the program's
    // current directory.
    return published.Write(*this, name, v, ctx) || TListBox::SetProperty(name, v, ctx);
}

}  // namespace vcl
