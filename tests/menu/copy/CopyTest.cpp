// The copy dialog on the headless desktop: what OK copies, and what each failure leaves behind.
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>

#include "CopyFixture.h"
#include "MeterPixels.h"

using namespace vcl;
using namespace copytest;

namespace {

// Works on its own copy, so the caller's list keeps the search order. Needed wherever such a list
// is compared with FilesIn, which sorts.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

using CopyDialog = CopyDialogTest;

TEST_F(CopyDialog, Game1CopiesEveryEntryOfTheLevelFolderFlat) {
    const fs::path level = GameFolder(1) / "SCG01EA";
    // README.TXT does not share the level's name: for game 1 the folder is the level, and
    // everything in it is copied.
    std::map<std::string, std::string> files{
        {"SCG01EA.BIN", Bytes(5000, 1)}, {"SCG01EA.INI", Bytes(300, 2)}, {"README.TXT", Bytes(40, 3)}};
    for (const auto& [name, bytes] : files) WriteFile(level / name, bytes);
    Start();
    Choose(1, "SCG01EA", "E:\\OUT");
    OpenDialog();

    // "." and ".." are skipped: a folder would stop the copy with a box.
    EXPECT_EQ(PressOk(), 0);
    EXPECT_FALSE(Dialog()->visible);
    EXPECT_EQ(FilesIn(hd / "OUT"), (std::vector<std::string>{"README.TXT", "SCG01EA.BIN", "SCG01EA.INI"}));
    for (const auto& [name, bytes] : files) EXPECT_EQ(ReadFile(hd / "OUT" / name), bytes) << name;
    // The search order belongs to the file system, so the test asks for it instead of assuming
    // one. CopyTarget still holds the path of the last file copied, which is the last entry of
    // that order.
    const auto order = SearchOrder("D:\\LEVELS\\C_AND_C\\SCG01EA\\*.*");
    ASSERT_EQ(order.size(), 3u);
    p->Call([&] {
        EXPECT_FALSE(CopyError);
        EXPECT_EQ(CopyTarget.str(), "E:\\OUT\\" + order.back());
    });
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CopyDialog, Games2To5CopyExactlyTheFilesOfTheBaseName) {
    // ACT.* has to match ACT without an extension too, but neither the longer ACTMAN nor XACT,
    // which only ends in the name. Size and seed both depend on the game, so a file taken from
    // another game's folder shows.
    for (int game = 2; game <= 5; ++game)
        for (const char* name : {"ACT.MAP", "ACT.TXT", "ACT", "ACTMAN.MAP", "ACTMAN.TXT", "XACT.MAP"})
            WriteFile(GameFolder(game) / name, Bytes(100 + game, static_cast<unsigned>(game * 31 + name[3])));
    Start();
    // One program serves all four games, so each round also checks that the dialog can be opened
    // again with a new game and target.
    for (int game = 2; game <= 5; ++game) {
        const std::string out = "G" + std::to_string(game);
        fs::create_directories(hd / out);
        Choose(game, "ACT", "E:\\" + out);
        OpenDialog();
        EXPECT_EQ(PressOk(), 0) << game;
        EXPECT_EQ(FilesIn(hd / out), (std::vector<std::string>{"ACT", "ACT.MAP", "ACT.TXT"})) << game;
        for (const char* name : {"ACT.MAP", "ACT.TXT", "ACT"})
            EXPECT_EQ(ReadFile(hd / out / name), ReadFile(GameFolder(game) / name)) << game << " " << name;
    }
}

TEST_F(CopyDialog, ARootTargetGetsOneBackslashAndAnExistingFileIsReplaced) {
    WriteFile(GameFolder(3) / "ASHES.WAD", Bytes(3000, 7));
    // The old file is longer than the new one, 10000 bytes against 3000, so a target that was
    // overwritten without being cut would keep a tail and fail the comparison.
    WriteFile(hd / "ASHES.WAD", Bytes(10000, 8));
    Start();
    Choose(3, "ASHES", "E:\\");
    p->Call([&] { EXPECT_EQ(CopyForm->DirectoryListBox1->Directory(), "E:\\"); });
    OpenDialog();
    EXPECT_EQ(PressOk(), 0);
    EXPECT_EQ(ReadFile(hd / "ASHES.WAD"), Bytes(3000, 7));
    // A root directory already ends in a backslash, unlike E:\OUT, so joining must not add a
    // second one.
    p->Call([&] { EXPECT_EQ(CopyTarget.str(), "E:\\ASHES.WAD"); });
}

TEST_F(CopyDialog, NoChosenGameAndCancelCopyNothing) {
    WriteFile(GameFolder(3) / "ASHES.WAD", Bytes(3000, 7));
    Start();
    // Game 0 stands for no choice: OK then closes the dialog without copying, although ASHES.WAD
    // exists for game 3.
    Choose(0, "ASHES", "E:\\OUT");
    OpenDialog();
    EXPECT_EQ(PressOk(), 0);
    EXPECT_FALSE(Dialog()->visible);

    // No target is passed, so E:\OUT from the first half stays selected and the one check of OUT
    // below covers both halves.
    Choose(3, "ASHES");
    OpenDialog();
    p->Click(Dialog()->ClientPoint(kCancel.x, kCancel.y));
    EXPECT_FALSE(Dialog()->visible);
    EXPECT_TRUE(FilesIn(hd / "OUT").empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CopyDialog, ALevelWithoutFilesCopiesNothingAndSaysNothing) {
    Start();
    // No file matches NOTHERE.*, and an empty search counts as a finished copy, not as an error.
    Choose(2, "NOTHERE", "E:\\OUT");
    OpenDialog();
    EXPECT_EQ(PressOk(), 0);
    EXPECT_FALSE(Dialog()->visible);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CopyDialog, OkWorksWithTheRightButtonAndWhenReleasedAwayFromThePanel) {
    WriteFile(GameFolder(4) / "ACT.MAP", Bytes(700, 1));
    Start();
    Choose(4, "ACT", "E:\\OUT");
    OpenDialog();
    EXPECT_EQ(PressOk(win::MouseButton::Right), 0);
    EXPECT_EQ(ReadFile(hd / "OUT" / "ACT.MAP"), Bytes(700, 1));

    // The first copy is removed so that the last check can only be met by a second one.
    fs::remove(hd / "OUT" / "ACT.MAP");
    // Choose is not called again: the game, the level and the directory last from one opening to
    // the next.
    OpenDialog();
    p->Move(Dialog()->ClientPoint(kOk.x, kOk.y));
    p->Press();
    // The button goes up over the directory list, yet the click still belongs to the OK panel,
    // where it was pressed.
    p->Move(Dialog()->ClientPoint(kOffTheButtons.x, kOffTheButtons.y));
    p->Release();
    EXPECT_EQ(ConfirmBoxes(), 0);
    EXPECT_EQ(ReadFile(hd / "OUT" / "ACT.MAP"), Bytes(700, 1));
}

TEST_F(CopyDialog, AFolderInALevelFolderStopsTheCopy) {
    const fs::path level = GameFolder(1) / "SCB02EA";
    for (int i = 1; i <= 4; ++i) WriteFile(level / ("F" + std::to_string(i) + ".BIN"), Bytes(900, i));
    // *.* finds folders as well as files, and SUB cannot be opened as a source file.
    fs::create_directories(level / "SUB");
    Start();
    const Outcome o = Split(SearchOrder("D:\\LEVELS\\C_AND_C\\SCB02EA\\*.*"), "SUB");
    Choose(1, "SCB02EA", "E:\\OUT");
    OpenDialog();
    // A plain click instead of PressOk, which would confirm the box at once; the label has to be
    // read while the box is still open.
    p->Click(Dialog()->ClientPoint(kOk.x, kOk.y));
    ASSERT_TRUE(p->FindWindow("Error"));
    // The source could not be opened: the label still names the file before, if any.
    p->Call([&] { EXPECT_EQ(CopyForm->FileLabel->Caption(), o.before.empty() ? "" : o.before.back()); });
    EXPECT_EQ(ConfirmBoxes(), 1);
    EXPECT_FALSE(Dialog()->visible);

    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Error during filecopy");
    EXPECT_EQ(Boxes()[0].type, mtError);
    // Where SUB falls in the search is up to the file system, so the expected files are those
    // before it, be it none or all four.
    EXPECT_EQ(FilesIn(hd / "OUT"), Sorted(o.before));
    for (const auto& name : o.before) EXPECT_EQ(ReadFile(hd / "OUT" / name), ReadFile(level / name)) << name;
    p->Call([] { EXPECT_TRUE(CopyError); });
}

TEST_F(CopyDialog, AReadOnlyTargetFileStopsTheCopyAndStaysAsItWas) {
    for (const char* name : {"CRYO.RL2", "CRYO.MN2", "CRYO.TXT"}) WriteFile(GameFolder(2) / name, Bytes(2500, name[5]));
    // Three bytes are enough to show that the target was not emptied before the open failed.
    WriteFile(hd / "OUT" / "CRYO.MN2", "old");
    fs::permissions(hd / "OUT" / "CRYO.MN2", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Start();
    const Outcome o = Split(SearchOrder("D:\\LEVELS\\DESCENT\\CRYO.*"), "CRYO.MN2");
    Choose(2, "CRYO", "E:\\OUT");
    OpenDialog();
    EXPECT_EQ(PressOk(), 1);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(ReadFile(hd / "OUT" / "CRYO.MN2"), "old");
    for (const auto& name : o.before) EXPECT_EQ(ReadFile(hd / "OUT" / name), ReadFile(GameFolder(2) / name)) << name;
    for (const auto& name : o.after) EXPECT_FALSE(fs::exists(hd / "OUT" / name)) << name;
}

TEST_F(CopyDialog, TheCdsInstallFolderIsTheFirstTargetAndRefusesTheCopy) {
    WriteFile(GameFolder(5) / "MARSH.PUD", Bytes(2000, 3));
    WriteFile(GameFolder(5) / "MARSH.TXT", Bytes(20, 4));
    Start();
    // Without a target the list box stands at the program's current directory, which CopyProgram
    // sets to D:\INSTALL. D: is a CD drive, so no file can be created there.
    Choose(5, "MARSH");
    p->Call([] { EXPECT_EQ(CopyForm->DirectoryListBox1->Directory(), "D:\\INSTALL"); });
    OpenDialog();
    EXPECT_EQ(PressOk(), 1);
    EXPECT_EQ(FilesIn(cd / "INSTALL"), std::vector<std::string>{});
    const auto order = SearchOrder("D:\\LEVELS\\WARCRAFT\\MARSH.*");
    p->Call([&] {
        EXPECT_TRUE(CopyError);
        // CopyTarget is set before the files are opened and the label only once both are open, so
        // after this failure the path names the first file while the label is still empty.
        EXPECT_EQ(CopyTarget.str(), "D:\\INSTALL\\" + order.front());
        EXPECT_EQ(CopyForm->FileLabel->Caption(), "");
    });
}

TEST_F(CopyDialog, AMissingTargetFolderFailsTheFirstFile) {
    WriteFile(GameFolder(3) / "OUTPOST.WAD", Bytes(2000, 3));
    Start();
    Choose(3, "OUTPOST", "E:\\OUT");
    // Removed only after the list box has taken the directory, so the dialog goes on with a path
    // that no longer exists. The copy must fail and not create the folder again.
    fs::remove_all(hd / "OUT");
    OpenDialog();
    EXPECT_EQ(PressOk(), 1);
    EXPECT_FALSE(fs::exists(hd / "OUT"));
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(CopyDialog, ATooLongTargetPathFailsInsteadOfWritingUnderACutName) {
    WriteFile(GameFolder(3) / "OUTPOST.WAD", Bytes(2000, 3));
    // E:\ and 27 folders of 8 letters and a 4-letter one: 250 characters, and the name makes 262.
    fs::path deep = hd;
    std::string dos = "E:";
    // The length adds up as 2 for the drive, 27 times 9 for the folders and 5 for the last one,
    // which makes 250. The backslash and OUTPOST.WAD add 12. A path cut at the 255 characters of a
    // ShortString would end in \OUTP, and the file would appear under that name.
    for (int i = 0; i < 27; ++i) {
        deep /= "AAAAAAAA";
        dos += "\\AAAAAAAA";
    }
    deep /= "BBBB";
    dos += "\\BBBB";
    fs::create_directories(deep);
    // Guards the arithmetic: with a shorter path the whole name would fit and the test would prove
    // nothing.
    ASSERT_EQ(dos.size(), 250u);
    Start();
    Choose(3, "OUTPOST", dos);
    p->Call([&] { ASSERT_EQ(CopyForm->DirectoryListBox1->Directory(), dos); });
    OpenDialog();
    EXPECT_EQ(PressOk(), 1);
    EXPECT_TRUE(fs::is_empty(deep));
    p->Call([] { EXPECT_TRUE(CopyError); });
}

TEST_F(CopyDialog, AReadFailureMidFileKeepsThePartialTarget) {
    const fs::path big = GameFolder(3) / "FOUNDRY.WAD";
    for (const char* name : {"FOUNDRY.TXT", "FOUNDRY.DEH"}) WriteFile(GameFolder(3) / name, Bytes(3000, name[8]));
    WriteFile(big, Bytes(10000, 9));
    Start();
    const Outcome o = Split(SearchOrder("D:\\LEVELS\\DOOM\\FOUNDRY.*"), "FOUNDRY.WAD");
    // A result other than 0 makes the operation fail, and 0 lets it through. The copy reads in
    // blocks of 2048, so the reads at 0 and 2048 succeed and the one at 4096 fails, which leaves
    // exactly 4096 bytes in the target.
    dos::SetFaultHook([big](dos::IoOp op, const std::string& host, std::int64_t offset) {
        return op == dos::IoOp::Read && host == big.string() && offset >= 4096 ? 30 : 0;
    });
    Choose(3, "FOUNDRY", "E:\\OUT");
    OpenDialog();
    p->Click(Dialog()->ClientPoint(kOk.x, kOk.y));
    ASSERT_TRUE(p->FindWindow("Error"));
    // Both files were open: the label names the failing file.
    p->Call([] { EXPECT_EQ(CopyForm->FileLabel->Caption(), "FOUNDRY.WAD"); });
    EXPECT_EQ(ConfirmBoxes(), 1);
    EXPECT_EQ(ReadFile(hd / "OUT" / "FOUNDRY.WAD"), Bytes(10000, 9).substr(0, 4096));
    for (const auto& name : o.before) EXPECT_EQ(ReadFile(hd / "OUT" / name), ReadFile(GameFolder(3) / name)) << name;
    for (const auto& name : o.after) EXPECT_FALSE(fs::exists(hd / "OUT" / name)) << name;
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(CopyDialog, AWriteErrorKeepsWhatWasWritten) {
    WriteFile(GameFolder(4) / "HARBOUR.MAP", Bytes(7000, 5));
    Start();
    const std::string target = (hd / "OUT" / "HARBOUR.MAP").string();
    // Only writes that start at 2048 or later fail, so the first block reaches the disk and
    // nothing after it does.
    dos::SetFaultHook([target](dos::IoOp op, const std::string& host, std::int64_t offset) {
        return op == dos::IoOp::Write && host == target && offset >= 2048 ? 29 : 0;
    });
    Choose(4, "HARBOUR", "E:\\OUT");
    OpenDialog();
    EXPECT_EQ(PressOk(), 1);
    EXPECT_EQ(ReadFile(hd / "OUT" / "HARBOUR.MAP"), Bytes(7000, 5).substr(0, 2048));
}

TEST_F(CopyDialog, AFullDiskStopsTheCopyWithTheBox) {
    testkit::TempDir small("twkcopy");
    // Mounting needs privileges that a test run often lacks, so the test is skipped without them.
    // The guard below is built only after a successful mount.
    if (::mount("tmpfs", small.path().c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "cannot mount a small tmpfs here";
    // Declared after small, so it is destroyed first and the folder is unmounted before TempDir
    // goes. MNT_DETACH lets the unmount succeed even if something in it is still open, as after a
    // failed assertion.
    struct Unmount {
        std::string dir;
        ~Unmount() { ::umount2(dir.c_str(), MNT_DETACH); }
    } unmount{small.path().string()};
    const fs::path big = GameFolder(2) / "HELIX.HOG";
    WriteFile(GameFolder(2) / "HELIX.TXT", Bytes(1000, 1));
    WriteFile(GameFolder(2) / "HELIX.RL2", Bytes(1500, 2));
    // The two small files take 2500 bytes together and fit in the 64k, so the 200k file is the one
    // that fills the disk.
    WriteFile(big, Bytes(200 * 1024, 3));

    // Start always maps E: to hd, so the program is launched by hand with the small disk in its
    // place.
    testkit::Launch l;
    l.exe = (cd / "INSTALL" / "TWKGBR.EXE").string();
    l.env = {{"TWK_DRIVES", "D=cdrom:" + cd.string() + ";E=" + small.path().string()}};
    p = std::make_unique<testkit::Program>();
    p->Start(CopyProgram, l);
    const Outcome o = Split(SearchOrder("D:\\LEVELS\\DESCENT\\HELIX.*"), "HELIX.HOG");
    Choose(2, "HELIX", "E:\\");
    OpenDialog();
    EXPECT_EQ(PressOk(), 1);
    p->Call([] { EXPECT_TRUE(CopyError); });
    for (const auto& name : o.before) EXPECT_EQ(ReadFile(small / name), ReadFile(GameFolder(2) / name)) << name;
    for (const auto& name : o.after) EXPECT_FALSE(fs::exists(small / name)) << name;
    // How many bytes fit depends on the file system's own overhead and on what was copied before,
    // so only an incomplete prefix is required, not an exact size.
    const std::string partial = ReadFile(small / "HELIX.HOG");
    EXPECT_LT(partial.size(), 200u * 1024);
    EXPECT_EQ(partial, Bytes(200 * 1024, 3).substr(0, partial.size()));
    // Stopped here and not in TearDown, which runs after the guard has already unmounted the disk.
    Stop();
}

// What the meter and the label show, seen from inside the copy: before each read of the file.
struct Seen {
    // The percentage is the meter's own value, the blocks are counted in the picture; together
    // they show whether the screen keeps up with the value.
    int percent, blocks;
    bool labelDrawn;
};

class MeterDuringCopy : public CopyDialog {
protected:
    // Copies one level and returns a record for each read of the source. The fault hook serves as
    // a probe: it runs in the middle of the copy, looks at the window and returns 0, so nothing
    // fails.
    std::vector<Seen> CopyWatching(const fs::path& source, int game, const std::string& level) {
        Start();
        Choose(game, level, "E:\\OUT");
        OpenDialog();
        // Looked up before the hook is set, so the hook only needs the offset of the client area,
        // which it captures by value.
        const auto dialog = Dialog();
        // The client area's place in the window's picture.
        const gfx::Point client{dialog->client.left - dialog->rect.left, dialog->client.top - dialog->rect.top};
        std::vector<Seen> seen;
        dos::SetFaultHook([&, client](dos::IoOp op, const std::string& host, std::int64_t) {
            if (op != dos::IoOp::Read || host != source.string()) return 0;
            // Composed from what has been painted so far, so a meter or label that waits for the
            // copy to end before repainting is caught.
            const gfx::Surface s = win::ComposeWindow(CopyForm->Handle());
            const gfx::Point meter{client.x + 8, client.y + 148};
            // The label's area holds red text once it has been painted.
            bool label = false;
            // One red pixel in this 93 x 13 area is enough; the text itself is not compared.
            for (int y = 14; y < 27; ++y)
                for (int x = 162; x < 255; ++x)
                    label = label || s.GetPixel(client.x + x, client.y + y) == vcl::ColorToPixel(clRed);
            seen.push_back({CopyForm->W95->Percent(), metertest::CountBlocks(s, meter), label});
            return 0;
        });
        EXPECT_EQ(PressOk(), 0);
        // The hook refers to seen and source, so it must be gone before this function returns.
        dos::SetFaultHook(nullptr);
        return seen;
    }
};

TEST_F(MeterDuringCopy, A16384ByteFileClimbsInEighths) {
    const fs::path source = GameFolder(3) / "ASHES.WAD";
    WriteFile(source, Bytes(16384, 4));
    const auto seen = CopyWatching(source, 3, "ASHES");
    // Eight blocks of 2048 make eight reads, and a ninth finds the end, hence nine entries. Halves
    // go to the even number: 12.5 gives 12 and 37.5 gives 38. The block counts are not a plain
    // share of 40, as 75 percent shows 31 and not 30, so they are listed on their own.
    const std::vector<std::pair<int, int>> want{{0, 0},   {12, 5},  {25, 10}, {38, 16}, {50, 20},
                                                {62, 25}, {75, 31}, {88, 36}, {100, 40}};
    ASSERT_EQ(seen.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(seen[i].percent, want[i].first) << "before read " << i;
        EXPECT_EQ(seen[i].blocks, want[i].second) << "on screen before read " << i;
        EXPECT_TRUE(seen[i].labelDrawn) << "the label is painted before the first block";
    }
    EXPECT_EQ(ReadFile(hd / "OUT" / "ASHES.WAD"), Bytes(16384, 4));
}

TEST_F(MeterDuringCopy, A2048ByteFileIsOneBlockAndOneEmptyRead) {
    const fs::path source = GameFolder(3) / "ASHES.WAD";
    // Exactly one block: the file's end only shows at the second read, which returns nothing, and
    // by then the meter is already full.
    WriteFile(source, Bytes(2048, 5));
    const auto seen = CopyWatching(source, 3, "ASHES");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].percent, 0);
    EXPECT_EQ(seen[1].percent, 100);
    EXPECT_EQ(seen[1].blocks, 40);
    EXPECT_EQ(ReadFile(hd / "OUT" / "ASHES.WAD"), Bytes(2048, 5));
}

TEST_F(CopyDialog, AnEmptyFileGivesAnEmptyCopyAndAFullMeter) {
    WriteFile(GameFolder(3) / "ZERO.WAD", "");
    Start();
    Choose(3, "ZERO", "E:\\OUT");
    OpenDialog();
    EXPECT_EQ(PressOk(), 0);
    // An assertion, because file_size throws when the file is missing.
    ASSERT_TRUE(fs::exists(hd / "OUT" / "ZERO.WAD"));
    EXPECT_EQ(fs::file_size(hd / "OUT" / "ZERO.WAD"), 0u);
    p->Call([] {
        EXPECT_FALSE(CopyError);
        // There is no block to move the meter here, so a file of size 0 has to reach 100 without
        // one.
        EXPECT_EQ(CopyForm->W95->Percent(), 100);
    });
}

TEST_F(CopyDialog, TheCopyGoesOnAfterAnEmptyFile) {
    // An empty file ends at its first read; this must end only that file, not the search. The two
    // others have to arrive wherever the search places it.
    WriteFile(GameFolder(3) / "ZERO.WAD", "");
    WriteFile(GameFolder(3) / "ZERO.TXT", Bytes(5000, 6));
    WriteFile(GameFolder(3) / "ZERO.DEH", Bytes(10, 7));
    Start();
    Choose(3, "ZERO", "E:\\OUT");
    OpenDialog();
    EXPECT_EQ(PressOk(), 0);
    EXPECT_EQ(FilesIn(hd / "OUT"), (std::vector<std::string>{"ZERO.DEH", "ZERO.TXT", "ZERO.WAD"}));
    EXPECT_EQ(ReadFile(hd / "OUT" / "ZERO.TXT"), Bytes(5000, 6));
}

TEST_F(CopyDialog, AReadOnlySourceGivesAWritableCopy) {
    const fs::path source = GameFolder(5) / "ISLANDS.PUD";
    WriteFile(source, Bytes(3000, 8));
    fs::permissions(source, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    Start();
    Choose(5, "ISLANDS", "E:\\OUT");
    OpenDialog();
    // In mode 0 a file is opened for reading only; a read and write open would be refused on this
    // source.
    p->Call([] { EXPECT_EQ(FileMode(), 0) << "activation sets the read-only open mode"; });
    EXPECT_EQ(PressOk(), 0);
    EXPECT_EQ(ReadFile(hd / "OUT" / "ISLANDS.PUD"), Bytes(3000, 8));
    // The attribute must not travel with the bytes, or the player could not change or replace the
    // copied level.
    p->Call([] { EXPECT_EQ(dos::GetAttributes("E:\\OUT\\ISLANDS.PUD") & dos::faReadOnly, 0u); });
}

TEST_F(CopyDialog, ReopeningKeepsTheDirectoryAndClearsTheLabelAndMeter) {
    WriteFile(GameFolder(3) / "ASHES.WAD", Bytes(6000, 1));
    Start();
    Choose(3, "ASHES", "E:\\OUT");
    OpenDialog();
    EXPECT_EQ(PressOk(), 0);
    // After a copy the closed dialog still shows the last file and a full meter, so the reopening
    // below has something to clear.
    p->Call([] {
        EXPECT_EQ(CopyForm->FileLabel->Caption(), "ASHES.WAD");
        EXPECT_EQ(CopyForm->W95->Percent(), 100);
    });
    OpenDialog();
    const auto dialog = Dialog();
    p->Call([] {
        EXPECT_EQ(CopyForm->DirectoryListBox1->Directory(), "E:\\OUT");
        EXPECT_EQ(CopyForm->FileLabel->Caption(), "");
        EXPECT_EQ(CopyForm->W95->Percent(), 0);
    });
    // The meter's value may be 0 while old blocks are still on screen, so the picture is compared
    // with an empty meter as well.
    const gfx::Surface screen = p->Screenshot();
    EXPECT_EQ(metertest::Differences(screen, dialog->ClientPoint(kMeter.x, kMeter.y), 0), "");
}

}  // namespace
