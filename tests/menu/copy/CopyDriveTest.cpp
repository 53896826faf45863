// The copy dialog's sources and targets at the edges of the drives: CD files that lead outside
// the CD are not copied, and the drive box and the directory list always name the same drive.
#include <algorithm>

#include "CopyFixture.h"

using namespace vcl;
using namespace copytest;

namespace {

using Names = std::vector<std::string>;
using CopySource = CopyDialogTest;

// What lies outside the CD stays there; links that stay on the CD copy their file's bytes.
TEST_F(CopySource, FilesThatLeadOutOfTheCdAreNotCopied) {
    const fs::path outside = root / "outside";
    WriteFile(outside / "SECRET.DAT", "secret");
    WriteFile(outside / "BRIEF.TXT", "outside level");
    const std::string wad = Bytes(5000, 3);
    WriteFile(GameFolder(3) / "ASHES.WAD", wad);
    fs::create_symlink("/etc/passwd", GameFolder(3) / "ASHES.TXT");
    fs::create_symlink(outside / "SECRET.DAT", GameFolder(3) / "ASHES.DAT");
    fs::create_symlink("ASHES.WAD", GameFolder(3) / "ASHES.BAK");  // stays on the CD
    WriteFile(GameFolder(1) / "SCG01EA" / "SCG01EA.INI", "[Basic]");
    fs::create_symlink(outside / "SECRET.DAT", GameFolder(1) / "SCG01EA" / "SCG01EA.DAT");
    fs::create_symlink(outside, GameFolder(1) / "HOME");  // a whole level folder
    Start();

    const struct Case {
        int game;
        const char* level;
        Names copied;
    } cases[] = {
        {3, "ASHES", {"ASHES.BAK", "ASHES.WAD"}},
        {1, "SCG01EA", {"SCG01EA.INI"}},
        {1, "HOME", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        fs::remove_all(hd / "OUT");
        fs::create_directories(hd / "OUT");
        Choose(c.game, c.level, "E:\\OUT");
        OpenDialog();
        EXPECT_EQ(PressOk(), 0);
        EXPECT_FALSE(Dialog()->visible);
        EXPECT_EQ(FilesIn(hd / "OUT"), c.copied);
    }
    EXPECT_TRUE(Boxes().empty());
    fs::remove_all(hd / "OUT");
    fs::create_directories(hd / "OUT");
    Choose(3, "ASHES", "E:\\OUT");
    OpenDialog();
    EXPECT_EQ(PressOk(), 0);
    EXPECT_EQ(ReadFile(hd / "OUT" / "ASHES.BAK"), wad);
    EXPECT_EQ(ReadFile(outside / "SECRET.DAT"), "secret");
}

// Two fixed drives E: and F: besides the CD, and a drive without a medium.
class DriveChoice : public CopyDialogTest {
protected:
    void StartWithTwoDisks() {
        fs::create_directories(hd / "e" / "GONE");
        fs::create_directories(hd / "e" / "A" / "B");
        fs::create_directories(hd / "f" / "KEEP");
        testkit::Launch l;
        l.exe = (cd / "INSTALL" / "TWKGBR.EXE").string();
        l.env = {{"TWK_DRIVES", "D=cdrom:" + cd.string() + ";E=fixed:" + (hd / "e").string() + ":DISKE;F=fixed:" +
                                    (hd / "f").string() + ":DISKF;G=nomedia"},
                 {"TWK_CODEPAGE", "1252"}};
        p = std::make_unique<testkit::Program>();
        p->Start(CopyProgram, l);
    }
    // Opens the drive box's list and clicks the drive's row in it.
    void ChooseDrive(char letter) {
        TDriveComboBox* box = nullptr;
        int row = -1;
        p->Call([&] {
            box = CopyForm->DriveComboBox1;
            const auto& letters = box->DriveLetters();
            row = static_cast<int>(std::find(letters.begin(), letters.end(), letter) - letters.begin());
        });
        p->Advance(600);
        p->Click(testkit::ScreenPoint(*p, box, kDriveBoxText.x, kDriveBoxText.y));
        std::optional<testkit::WindowInfo> list;
        for (const auto& w : p->VisibleWindows())
            if (w.caption.empty()) list = w;
        ASSERT_TRUE(list) << "the drive list did not open";
        p->Click(list->ClientPoint(DropDownEntry(row).x, DropDownEntry(row).y));
        p->Advance(600);
    }
    // Double-clicks the directory list's entry of that name.
    void OpenFolder(const std::string& name) {
        TDirectoryListBox* list = nullptr;
        int index = -1;
        p->Call([&] {
            list = CopyForm->DirectoryListBox1;
            for (int i = 0; i < list->Items()->Count(); ++i)
                if (list->Items()->Get(i) == name) index = i;
        });
        ASSERT_GE(index, 0) << name << " is not in the list";
        int top = 0;
        p->Call([&] { top = list->TopIndex(); });
        const gfx::Point at = testkit::ScreenPoint(*p, list, DirectoryEntry(index - top).x, DirectoryEntry(index - top).y);
        p->Advance(600);
        p->DoubleClick(at.x, at.y);
        p->Advance(600);
    }
    void Cancel() { p->Click(Dialog()->ClientPoint(kCancel.x, kCancel.y)); }
    // The drive in the box and the directory of the list.
    std::pair<char, std::string> Shown() {
        std::pair<char, std::string> s;
        p->Call([&] {
            s.first = CopyForm->DriveComboBox1->Drive();
            s.second = CopyForm->DirectoryListBox1->Directory();
        });
        return s;
    }
};

// A folder chosen earlier and removed since: choosing its drive again shows the nearest folder
// that still exists, and OK copies there.
TEST_F(DriveChoice, ADriveWhoseFolderHasGoneShowsItsNearestParent) {
    WriteFile(GameFolder(3) / "ASHES.WAD", Bytes(3000, 5));
    StartWithTwoDisks();
    Choose(3, "ASHES");
    const struct Case {
        const char* dir;        // chosen by the user, below E:\ .
        const char* removed;    // then removed outside the program, below the disk
        std::string shown;      // after choosing F:, then E:
    } cases[] = {
        {"GONE", "GONE", "E:\\"},
        {"A\\B", "A/B", "E:\\A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dir);
        OpenDialog();
        ChooseDrive('E');
        EXPECT_EQ(Shown(), std::make_pair('E', std::string("E:\\")));
        std::string rest = c.dir;
        for (std::size_t at = 0; at != std::string::npos;) {
            const std::size_t slash = rest.find('\\', at);
            OpenFolder(rest.substr(at, slash == std::string::npos ? std::string::npos : slash - at));
            at = slash == std::string::npos ? slash : slash + 1;
        }
        EXPECT_EQ(Shown().second, std::string("E:\\") + c.dir);
        Cancel();
        fs::remove_all(hd / "e" / c.removed);

        OpenDialog();
        ChooseDrive('F');
        EXPECT_EQ(Shown(), std::make_pair('F', std::string("F:\\")));
        ChooseDrive('E');
        EXPECT_EQ(Shown(), std::make_pair('E', c.shown));
        EXPECT_EQ(PressOk(), 0);
        EXPECT_FALSE(Dialog()->visible);
        fs::path copied = hd / "e";
        if (c.shown.size() > 3) copied /= c.shown.substr(3);
        EXPECT_TRUE(fs::exists(copied / "ASHES.WAD"));
        EXPECT_EQ(FilesIn(hd / "f"), Names{"KEEP"});
        fs::remove(copied / "ASHES.WAD");
    }
    EXPECT_TRUE(Boxes().empty());
}

// A drive the list cannot show: the error box, and the box goes back to the list's drive.
TEST_F(DriveChoice, ADriveWithoutAMediumLeavesTheBoxOnTheListsDrive) {
    WriteFile(GameFolder(3) / "ASHES.WAD", Bytes(3000, 6));
    StartWithTwoDisks();
    Choose(3, "ASHES");
    OpenDialog();
    ChooseDrive('F');
    ChooseDrive('G');
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "I/O error 21.");
    EXPECT_EQ(Boxes()[0].caption, "Copy test");
    const auto box = p->FindWindow("Copy test");
    ASSERT_TRUE(box && box->visible);
    p->Key(win::VK_RETURN);
    EXPECT_EQ(Shown(), std::make_pair('F', std::string("F:\\")));
    EXPECT_EQ(PressOk(), 0);
    EXPECT_TRUE(fs::exists(hd / "f" / "ASHES.WAD"));
}

}  // namespace
