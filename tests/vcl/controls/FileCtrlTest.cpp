// The drive and directory choosers over a test drive table.
#include <gtest/gtest.h>

#include <algorithm>

#include "ControlsFixture.h"

namespace controls_test {
namespace {

// Maps temporary folders as drives C and D, adds an E without a medium, and links a directory list
// to a drive box on a form. Tests click or press keys, or call the controls through p.Call, then
// compare the directory and the list entries with the folders made on disk. Choosing a drive in
// the box changes the list, so the two are tested together. The drive table has to be filled
// before the controls are created, because the list opens on the current directory.
class ChooserTest : public FormTest {
protected:
    void SetUp() override {
        // Parent folders are created along the way, so the first path also makes A and B.
        for (const char* d : {"c/A/B/X", "c/A/B/Y", "c/A/Z", "d/LEVELS", "d/INSTALL"}) fs::create_directories(root / d);
        // A plain file next to the folders: it must not be listed, and opening it as a directory
        // must fail.
        WriteFile(root / "c/A/B/file.txt", "not a folder");
        StartForm(
            [&](vcl::TForm& f) {
                dos::ResetDrives();
                dos::SetDrive({'C', dos::DriveKind::Fixed, (root / "c").string(), "HOME"});
                dos::SetDrive({'D', dos::DriveKind::CdRom, (root / "d").string(), "TWKCD"});
                dos::SetDrive({'E', dos::DriveKind::NoMedium, "", ""});
                // Becomes the directory in which the list starts, and which drive C returns to
                // later.
                dos::SetCurrentDir("C:\\A\\B");
                list = new vcl::TDirectoryListBox(&f);
                list->SetParent(&f);
                list->SetBounds(8, 10, 145, 98);
                // Cuts the height to whole rows: 98 has room for five rows of 16 plus 4 for the
                // border, so it becomes 84.
                list->SetIntegralHeight(true);
                list->OnChange = [this](vcl::TObject*) { ++changes; };
                combo = new vcl::TDriveComboBox(&f);
                combo->SetParent(&f);
                combo->SetBounds(8, 116, 145, 19);
                combo->SetDirList(list);
            },
            {}, 300, 200);
    }
    void TearDown() override {
        // The table is put back while the program is still running, as p.Call needs it.
        p.Call([] { dos::ResetDrives(); });
    }
    // Copies the entries on the program's thread, so the test can compare them freely afterwards.
    std::vector<std::string> Entries() {
        std::vector<std::string> v;
        p.Call([&] {
            for (int i = 0; i < list->Items()->Count(); ++i) v.push_back(list->Items()->Get(i));
        });
        return v;
    }
    std::string Directory() {
        std::string d;
        p.Call([&] { d = list->Directory(); });
        return d;
    }
    // The screen point of an entry of the directory list.
    gfx::Point Entry(int index) { return At(list, 40, 2 + index * 16 + 8); }

    TempDir root;
    vcl::TDirectoryListBox* list = nullptr;
    vcl::TDriveComboBox* combo = nullptr;
    int changes = 0;
};

using Names = std::vector<std::string>;

TEST_F(ChooserTest, DrivesAreListedWithTheirLabels) {
    std::vector<char> letters;
    std::string text;
    p.Call([&] {
        letters = combo->DriveLetters();
        text = combo->Text();
    });
    EXPECT_EQ(letters, (std::vector<char>{'C', 'D', 'E'}));
    EXPECT_EQ(text, "c: [HOME]");
    EXPECT_EQ(vcl::TDriveComboBox::DriveText('D'), "d: [TWKCD]");
    // Either letter case is accepted, and a drive without a label has no brackets, though the
    // space stays.
    EXPECT_EQ(vcl::TDriveComboBox::DriveText('e'), "e: ");
}

TEST_F(ChooserTest, TheTreeRunsFromTheRootToTheCurrentDirectoryThenItsSubfolders) {
    EXPECT_EQ(Directory(), "C:\\A\\B");
    // Only the open path and the direct subfolders of B appear; its neighbour Z and the plain file
    // do not.
    EXPECT_EQ(Entries(), (Names{"C:\\", "A", "B", "X", "Y"}));
    int opened = 0, selected = 0, height = 0;
    p.Call([&] {
        opened = list->OpenedCount();
        selected = list->ItemIndex();
        height = list->Height();
    });
    // The opened entries are the root, A and B, so B, the current one, has index 2.
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(height, 4 + 5 * 16);
}

TEST_F(ChooserTest, DoubleClickOpensAFolderAndARootKeepsItsBackslash) {
    p.DoubleClick(Entry(3).x, Entry(3).y);  // X
    EXPECT_EQ(Directory(), "C:\\A\\B\\X");
    EXPECT_EQ(Entries(), (Names{"C:\\", "A", "B", "X"}));
    EXPECT_EQ(changes, 1);
    // Time passes so that the next clicks are not joined to the previous double click.
    p.Advance(600);
    p.DoubleClick(Entry(0).x, Entry(0).y);  // the root
    EXPECT_EQ(Directory(), "C:\\");
    EXPECT_EQ(Entries(), (Names{"C:\\", "A"}));
    std::string current;
    // Opening a folder in the list also changes the current directory of the drive itself.
    p.Call([&] { current = dos::GetCurrentDir('C'); });
    EXPECT_EQ(current, "C:\\");
    // A single click only selects.
    p.Advance(600);
    p.Click(Entry(1));
    EXPECT_EQ(Directory(), "C:\\");
    // Enter opens the entry that the single click selected.
    p.Key(win::VK_RETURN);
    EXPECT_EQ(Directory(), "C:\\A");
}

TEST_F(ChooserTest, AMissingFolderIsRefusedAndAnEmptyDriveRaises) {
    // A missing folder raises nothing here; the list simply stays where it was.
    p.Call([&] { list->SetDirectory("C:\\A\\NOPE"); });
    EXPECT_EQ(Directory(), "C:\\A\\B");
    p.Call([&] { list->SetDirectory("C:\\A\\B\\file.txt"); });
    EXPECT_EQ(Directory(), "C:\\A\\B");
    bool raised = false;
    p.Call([&] {
        // Caught inside the call, on the thread where it is raised; only the flag comes out.
        try {
            list->SetDrive('E');
        } catch (const vcl::EInOutError&) {
            raised = true;
        }
    });
    EXPECT_TRUE(raised);
    EXPECT_EQ(Directory(), "C:\\A\\B");
}

TEST_F(ChooserTest, ChoosingADriveFromTheListShowsThatDrive) {
    p.Click(At(combo, 100, 9));
    const std::vector<testkit::WindowInfo> shown = p.VisibleWindows();
    // The dropped list is a window of its own without a caption, while the form is titled
    // Controls.
    auto it = std::find_if(shown.begin(), shown.end(), [](const testkit::WindowInfo& w) { return w.caption.empty(); });
    ASSERT_NE(it, shown.end());
    bool dropped = false;
    p.Call([&] { dropped = combo->DroppedDown(); });
    EXPECT_TRUE(dropped);
    EXPECT_EQ(it->rect.top, At(combo, 0, 19).y);  // right under the box
    EXPECT_FALSE(it->active);                     // the form keeps the activation
    // One pixel of border, one row of 16, then half a row: y 25 is the middle of the second entry.
    p.Click(it->ClientPoint(30, 1 + 16 + 8));     // the second entry: d:
    char drive = 0;
    p.Call([&] {
        drive = combo->Drive();
        dropped = combo->DroppedDown();
    });
    EXPECT_EQ(drive, 'D');
    EXPECT_FALSE(dropped);
    // No directory was set on D, so it opens at its root, with the folders in alphabetical order.
    EXPECT_EQ(Directory(), "D:\\");
    EXPECT_EQ(Entries(), (Names{"D:\\", "INSTALL", "LEVELS"}));
    // A press outside an open list takes it away and chooses nothing.
    p.Advance(600);
    p.Click(At(combo, 100, 9));
    p.Click(At(list, 40, 10));
    p.Call([&] {
        drive = combo->Drive();
        dropped = combo->DroppedDown();
    });
    EXPECT_EQ(drive, 'D');
    EXPECT_FALSE(dropped);
    // The arrows step through the drives while the list is closed.
    p.Call([&] { combo->SetFocus(); });
    p.Key(win::VK_UP);
    // One step up from D is C, which comes back at its own remembered directory and not at the
    // root.
    EXPECT_EQ(Directory(), "C:\\A\\B");
}

}  // namespace
}  // namespace controls_test
