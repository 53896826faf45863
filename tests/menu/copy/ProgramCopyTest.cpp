// The copy through the real program on the test kit: a game, a level, Copy, the target chosen
// with the drive box and the directory list, OK.
#include <algorithm>

#include "CopyFixture.h"
#include "Levmenu.h"
#include "Mainu.h"
#include "MeterPixels.h"

using namespace vcl;
using namespace copytest;

namespace {

// Builds a CD and a hard disk as folders under one temporary root, then starts the real program on
// them. The tests act through clicks and keys; controls are read inside p.Call, which runs on the
// program's thread.
class ProgramCopy : public ::testing::Test {
protected:
    void SetUp() override {
        cd = root / "cd";
        hd = root / "hd";
        windir = root / "windows";
        WriteFile(cd / "INSTALL" / "LV1.TXT", "SCG01EA.INI\r\n");
        WriteFile(cd / "INSTALL" / "LV2.TXT", "HELIX.RL2\r\n");
        // ASHES.WAD stands second, so it is entry 1 of the level list, counted from 0, which both
        // tests pick after clicking img3.
        WriteFile(cd / "INSTALL" / "LV3.TXT", "CATACOMB.WAD\r\nASHES.WAD\r\n");
        WriteFile(cd / "INSTALL" / "LV4.TXT", "ACT.MAP\r\n");
        WriteFile(cd / "INSTALL" / "LV5.TXT", "ISLANDS.PUD\r\n");
        fs::copy_file(fs::path(TWK_SAMPLE_CD) / "INSTALL" / "UP.WAV", cd / "INSTALL" / "UP.WAV");
        WriteFile(cd / "LEVELS" / "C_AND_C" / "SCG01EA" / "SCG01EA.INI", Bytes(700, 1));
        WriteFile(cd / "LEVELS" / "C_AND_C" / "SCG01EA" / "SCG01EA.BIN", Bytes(20000, 2));
        WriteFile(cd / "LEVELS" / "C_AND_C" / "SCG01EA" / "BRIEF.TXT", "Hold the bridge.\r\n");
        WriteFile(cd / "LEVELS" / "DOOM" / "ASHES.WAD", Bytes(9000, 3));
        WriteFile(cd / "LEVELS" / "DOOM" / "ASHES.TXT", "Ashes of the old base.\r\n");
        // Shares the beginning of its name with ASHES.WAD, so a copy that matched by prefix alone
        // would bring it along and fail the check of the copied names.
        WriteFile(cd / "LEVELS" / "DOOM" / "ASHESX.WAD", Bytes(10, 4));
        WriteFile(cd / "LEVELS" / "DOOM" / "CATACOMB.WAD", Bytes(10, 5));
        fs::create_directories(hd / "OUT");
        WriteFile(windir / "SYSTEM.INI", "[mci]\r\nWaveAudio=mciwave.drv\r\n");

        testkit::Launch l;
        l.exe = (cd / "INSTALL" / "TWKGBR.EXE").string();
        l.args = {"TwK7GBRD"};
        // D: is the cd folder, mounted as a CD-ROM, and E: is the hd folder, so D:\INSTALL in the
        // program is cd/INSTALL on the real disk.
        l.env = {{"TWK_DRIVES", "D=cdrom:" + cd.string() + ";E=" + hd.string()}, {"TWK_WINDIR", windir.string()}};
        // START starts the program in the CD's INSTALL folder.
        const fs::path before = fs::current_path();
        fs::current_path(cd / "INSTALL");
        p.Start(LevmenuMain, l);
        // The current directory belongs to the whole process, so the test's own is put back once
        // Start has returned.
        fs::current_path(before);
        p.Advance(5000);
    }

    gfx::Point Centre(TControl* c) { return testkit::CentreOf(p, c); }
    // The middle of a list box entry on the screen.
    gfx::Point Entry(TListBox* list, int index) {
        // ItemRect is relative to the list, so the list's screen position is added: a list at x
        // 100 with an item from 0 to 80 gives x 140. ScreenRect makes its own Call and therefore
        // stays outside this one.
        TRect item;
        p.Call([&] { item = list->ItemRect(index); });
        const gfx::Rect r = testkit::ScreenRect(p, list);
        return {r.left + (item.left + item.right) / 2, r.top + (item.top + item.bottom) / 2};
    }
    bool DialogShown() {
        bool shown = false;
        p.Call([&] { shown = CopyForm->Visible(); });
        return shown;
    }

    // Members are destroyed in reverse order, so p goes before the directory its drives point
    // into.
    testkit::TempDir root{"twkcopy"};
    fs::path cd, hd, windir;
    testkit::Program p;
};

TEST_F(ProgramCopy, ALevelIsCopiedToTheDirectoryChosenInTheDialog) {
    p.Click(Centre(Main->img3));
    p.Click(Entry(Main->LevelList, 1));
    p.Click(Centre(Main->CopyPanel));
    ASSERT_TRUE(DialogShown());

    // The dialog's window, captions and first directory, as START leaves the program.
    const auto dialog = p.ActiveWindow();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->rect.left, 224);
    EXPECT_EQ(dialog->rect.top, 221);
    EXPECT_EQ(dialog->client.Width(), 263);
    EXPECT_EQ(dialog->client.Height(), 169);
    EXPECT_EQ(dialog->caption, "Gloomfall by Tarnwick");
    p.Call([] {
        EXPECT_EQ(CopyForm->OkPan->Caption(), "OK");
        EXPECT_EQ(CopyForm->CancelPan->Caption(), "Cancel");
        EXPECT_EQ(CopyForm->DirectoryListBox1->Directory(), "D:\\INSTALL");
    });
    // The screenshot covers the whole screen, so the meter's place in the dialog is first turned
    // into a screen point. 0 blocks means an empty meter before the copy.
    EXPECT_EQ(metertest::Differences(p.Screenshot(), dialog->ClientPoint(kMeter.x, kMeter.y), 0), "");

    // Drive E: from the drive box, then its folder OUT from the directory list.
    p.Click(Centre(CopyForm->DriveComboBox1));
    // The box stands on D:, and E: is the only other drive mapped, so one step down reaches it.
    p.Key(win::VK_DOWN);
    p.Key(win::VK_RETURN);
    p.Call([] { EXPECT_EQ(CopyForm->DirectoryListBox1->Directory(), "E:\\"); });
    const gfx::Point out = Entry(CopyForm->DirectoryListBox1, 1);
    p.DoubleClick(out.x, out.y);
    p.Call([] { ASSERT_EQ(CopyForm->DirectoryListBox1->Directory(), "E:\\OUT"); });

    // Drops the sounds of the earlier clicks, so that Plays holds just what the press on OK
    // causes.
    p.ClearRecords();
    p.Click(Centre(CopyForm->OkPan));
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(p.Plays(), std::vector<std::string>{"D:\\INSTALL\\UP.WAV"}) << "the press on OK plays the click sound";
    std::vector<std::string> copied;
    for (const auto& e : fs::directory_iterator(hd / "OUT")) copied.push_back(e.path().filename().string());
    // A directory iterator gives names in no fixed order. Comparing the full sorted list also
    // shows that neither CATACOMB.WAD nor ASHESX.WAD was copied.
    std::sort(copied.begin(), copied.end());
    EXPECT_EQ(copied, (std::vector<std::string>{"ASHES.TXT", "ASHES.WAD"}));
    EXPECT_EQ(ReadFile(hd / "OUT" / "ASHES.WAD"), Bytes(9000, 3));
    EXPECT_EQ(ReadFile(hd / "OUT" / "ASHES.TXT"), "Ashes of the old base.\r\n");

    // Game 1 next: the dialog opens on the directory chosen last and copies the folder's files.
    p.Click(Centre(Main->img1));
    p.Click(Entry(Main->LevelList, 0));
    p.Click(Centre(Main->CopyPanel));
    ASSERT_TRUE(DialogShown());
    p.Call([] { EXPECT_EQ(CopyForm->DirectoryListBox1->Directory(), "E:\\OUT"); });
    p.Click(Centre(CopyForm->OkPan));
    EXPECT_FALSE(DialogShown());
    for (const char* name : {"SCG01EA.INI", "SCG01EA.BIN", "BRIEF.TXT"})
        EXPECT_EQ(ReadFile(hd / "OUT" / name), ReadFile(cd / "LEVELS" / "C_AND_C" / "SCG01EA" / name)) << name;
    // The level's files land directly in OUT, without their folder.
    EXPECT_FALSE(fs::exists(hd / "OUT" / "SCG01EA"));
}

TEST_F(ProgramCopy, OkAtTheFirstOpeningTriesTheCdAndShowsTheErrorOnce) {
    // Must exist before the click on OK, since it records only boxes shown during its lifetime.
    testkit::BoxLog boxes;
    p.Click(Centre(Main->img3));
    p.Click(Entry(Main->LevelList, 1));
    p.Click(Centre(Main->CopyPanel));
    p.Click(Centre(CopyForm->OkPan));
    const auto box = p.ActiveWindow();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, "Error");
    p.Key(win::VK_RETURN);
    EXPECT_FALSE(DialogShown());
    const std::vector<ShownBox> shown = boxes.Boxes();
    // The level has two files, yet a single box may appear; the assertion also guards the access
    // to shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Error during filecopy");
    EXPECT_FALSE(fs::exists(cd / "INSTALL" / "ASHES.WAD"));
    EXPECT_FALSE(fs::exists(cd / "INSTALL" / "ASHES.TXT"));
}

}  // namespace
