// Game and level choice: the game pictures and their panels, the level list files, the
// description box and the Copy button's visibility.
#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <string>

#include "Levmenu.h"
#include "Mainu.h"
#include "MenuFixture.h"
#include "Vcl.h"

#include "Copyu.h"

using namespace menutest;

namespace {

// Simulated mouse and key input drives the menu program, and the tests compare what its globals
// and controls then hold. Look takes that snapshot inside the program through Call, so a test
// works on copies and not on live controls. The GameLevel fixture prepares the CD in SetUp but
// leaves Start to the test, because changes to list files, descriptions or permissions have to be
// in place before the program runs. A game picture is found by number, a level by its index in the
// list, and error boxes are collected in BoxLog.
struct View {
    int game = -1;
    std::string dir, name;
    std::vector<std::string> entries, text;
    int index = -2;
    bool textShown = false, copyShown = false;
    vcl::TBevelCut bevel[6] = {};
    vcl::TCursor pointer = 99;
};

// All reads happen in one Call, so the fields describe the same moment. The starting values of
// View (game -1, index -2, pointer 99) differ from what the tests expect; index -2 in particular
// stays distinct from -1, which means no entry is selected.
View Look(testkit::Program& p) {
    View v;
    p.Call([&] {
        v.game = CurrentGame;
        v.dir = LevelDir.str();
        v.name = LevelName.str();
        for (int i = 0; i < Main->LevelList->Items()->Count(); ++i) v.entries.push_back(Main->LevelList->Items()->Get(i));
        for (int i = 0; i < Main->TextBox->Lines()->Count(); ++i) v.text.push_back(Main->TextBox->Lines()->Get(i));
        v.index = Main->LevelList->ItemIndex();
        v.textShown = Main->TextBox->Visible();
        v.copyShown = Main->CopyPanel->Visible();
        for (int n = 1; n <= 5; ++n) v.bevel[n] = Main->GamePanel(n)->BevelOuter();
        v.pointer = vcl::Screen->Cursor();
    });
    return v;
}

// Chooses the entry with this index by a click on it.
void ChooseEntry(testkit::Program& p, int index) {
    vcl::TRect r;
    p.Call([&] { r = Main->LevelList->ItemRect(index); });
    // ItemRect is relative to the list, so ScreenPoint has to convert it. Five pixels in and half
    // the row's height down lands inside the row.
    p.Click(ScreenPoint(p, Main->LevelList, r.left + 5, r.top + r.Height() / 2));
    p.Advance(600);  // keeps the next click from making a double-click
}

// Maps game numbers 1 to 5 to their pictures; slot 0 only fills the gap so that n can be the
// index. The table is built on each call because the members of Main can be read only once the
// form exists, so call this after Start.
vcl::TImage* Picture(int n) {
    vcl::TImage* pictures[] = {nullptr, Main->img1, Main->img2, Main->img3, Main->img4, Main->img5};
    return pictures[n];
}

// Root reads files without read permission; for as long as this lives, the calling thread and the
// threads it starts (the program's) do not override file permissions.
class PermissionsApply {
public:
    PermissionsApply() {
        // Without root the file permissions already apply. Nothing is dropped, so the destructor
        // has nothing to restore.
        if (geteuid() != 0) {
            active_ = true;
            return;
        }
        // A failed query leaves active_ false, and the test that asks Active can skip itself.
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        // Version 3 of the capability interface splits the sets over two 32-bit elements, hence
        // the arrays of two.
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        // Both capabilities have numbers below 32, so their bits lie in element 0. Only the
        // effective set is reduced; the permitted set keeps them, which is what lets the
        // destructor raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
        dropped_ = active_;
    }
    ~PermissionsApply() {
        // Restores the saved sets only after a successful drop; otherwise saved_ may hold nothing
        // but zeros.
        if (dropped_) syscall(SYS_capset, &header_, saved_);
    }
    bool Active() const { return active_; }

private:
    // The 0 is the thread id and stands for the calling thread, so construct and destroy the
    // object on the same thread.
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool active_ = false, dropped_ = false;
};

class GameLevel : public ::testing::Test {
protected:
    // Only the CD is made here. A test can still add, replace or remove files before it calls
    // Start.
    void SetUp() override { cd.StandardCd(); }
    void Start() { StartMenu(p, cd); }
    // Members are destroyed in reverse order, so the program goes first, then the box log, and the
    // CD it reads from last.
    CdFixture cd;
    BoxLog boxes;
    testkit::Program p;
};

TEST_F(GameLevel, PressLowersAnotherGamesPanelAndReleaseSwitches) {
    Start();
    p.Move(CentreOf(p, Picture(2)));
    p.Press();
    View v = Look(p);
    EXPECT_EQ(v.bevel[2], vcl::bvLowered);
    // The press only changes the bevel; the game is still 1 until the release.
    EXPECT_EQ(v.game, 1);
    p.Release();
    v = Look(p);
    EXPECT_EQ(v.bevel[2], vcl::bvRaised);
    EXPECT_EQ(v.game, 2);
    EXPECT_EQ(v.dir, "E:\\LEVELS\\DESCENT\\");
    EXPECT_EQ(v.entries, (std::vector<std::string>{"HELIX.RL2", "ORBITAL.RL2"}));
    // The newly loaded list starts without a selection.
    EXPECT_EQ(v.index, -1);
    EXPECT_EQ(v.pointer, vcl::crDefault);
}

TEST_F(GameLevel, PressOnTheCurrentGameDoesNotLowerAndReleaseChangesNothing) {
    Start();
    // An entry is chosen first so that there is a description, a selection and a Copy button that
    // a needless reload would lose.
    ChooseEntry(p, 0);
    const View before = Look(p);
    ASSERT_TRUE(before.copyShown);
    p.Move(CentreOf(p, Picture(1)));
    p.Press();
    EXPECT_EQ(Look(p).bevel[1], vcl::bvRaised);
    p.Release();
    const View after = Look(p);
    EXPECT_EQ(after.text, before.text);
    EXPECT_EQ(after.index, before.index);
    EXPECT_TRUE(after.copyShown);
    EXPECT_EQ(after.bevel[1], vcl::bvRaised);
}

TEST_F(GameLevel, SwitchEmptiesTheShownTextBoxAndHidesCopy) {
    Start();
    ChooseEntry(p, 0);
    p.Click(CentreOf(p, Picture(3)));
    const View v = Look(p);
    EXPECT_TRUE(v.textShown);
    // The box was made visible by the first choice and stays so; only its lines go.
    EXPECT_TRUE(v.text.empty());
    EXPECT_FALSE(v.copyShown);
    EXPECT_EQ(v.name, "SCG01EA");  // kept, not read until the next choice
    EXPECT_EQ(v.entries, (std::vector<std::string>{"ASHES.WAD", "CATACOMB.WAD"}));
}

// The handlers do not look at the button, and a left press is followed to its release anywhere.
TEST_F(GameLevel, AnyButtonAndReleaseAnywhere) {
    Start();
    p.Move(CentreOf(p, Picture(4)));
    p.Press(win::MouseButton::Right);
    EXPECT_EQ(Look(p).bevel[4], vcl::bvLowered);
    p.Release(win::MouseButton::Right);
    EXPECT_EQ(Look(p).game, 4);

    p.Move(CentreOf(p, Picture(5)));
    p.Press();
    p.Move(ScreenPoint(p, Main->Image2, kUnderTheTitle.x, kUnderTheTitle.y));
    p.Release();
    const View v = Look(p);
    EXPECT_EQ(v.game, 5);
    EXPECT_EQ(v.bevel[5], vcl::bvRaised);
    EXPECT_EQ(v.entries, std::vector<std::string>{"ISLANDS.PUD"});
}

TEST_F(GameLevel, GameOneLevelIsAFolderWithItsFirstTextFile) {
    // Five entries for five situations. The part before the dot names the level's folder, so
    // SCG01EA.INI leads to LEVELS/C_AND_C/SCG01EA, and NODOT is used whole.
    cd.Write("INSTALL/LV1.TXT", "SCG01EA.INI\r\nNOTXT.INI\r\nGHOST.INI\r\nDIRTXT.INI\r\nNODOT\r\n");
    // A directory whose name looks like a text file, so a search by name finds it although it
    // cannot be read as one.
    cd.MakeDir("LEVELS/C_AND_C/DIRTXT/FOLDER.TXT");
    cd.Write("LEVELS/C_AND_C/NODOT/NOTES.TXT", "A level without an extension.\r\n");
    Start();
    ChooseEntry(p, 0);
    View v = Look(p);
    EXPECT_EQ(v.name, "SCG01EA");
    EXPECT_EQ(v.text, (std::vector<std::string>{"Hold the bridge.", "No retreat."}));
    EXPECT_TRUE(v.textShown);
    EXPECT_TRUE(v.copyShown);
    EXPECT_EQ(v.index, 0);

    // No text file, no folder, a folder as the first match: no description, the Copy button all
    // the same.
    for (int index : {1, 2, 3}) {
        ChooseEntry(p, index);
        v = Look(p);
        EXPECT_EQ(v.text, std::vector<std::string>{"No description..."}) << index;
        EXPECT_TRUE(v.copyShown) << index;
    }
    EXPECT_EQ(v.name, "DIRTXT");
    ChooseEntry(p, 4);
    v = Look(p);
    EXPECT_EQ(v.name, "NODOT");
    EXPECT_EQ(v.text, std::vector<std::string>{"A level without an extension."});
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(GameLevel, OtherGamesDescribeALevelByItsBaseName) {
    // A.B.MAP tells the first dot from the last: cutting at the first gives A and therefore A.TXT.
    // B.TXT is there to catch a wrong match.
    cd.Write("INSTALL/LV3.TXT", "ASHES.WAD\r\nCATACOMB.WAD\r\nA.B.MAP\r\n");
    cd.Write("LEVELS/DOOM/A.TXT", "Base name before the first dot.\r\n");
    cd.Write("LEVELS/DOOM/B.TXT", "Wrong.\r\n");
    Start();
    p.Click(CentreOf(p, Picture(3)));
    ChooseEntry(p, 0);
    View v = Look(p);
    EXPECT_EQ(v.name, "ASHES");
    EXPECT_EQ(v.text, std::vector<std::string>{"Ashes of the old base."});
    ChooseEntry(p, 1);
    EXPECT_EQ(Look(p).text, std::vector<std::string>{"No description..."});
    ChooseEntry(p, 2);
    v = Look(p);
    EXPECT_EQ(v.name, "A");
    EXPECT_EQ(v.text, std::vector<std::string>{"Base name before the first dot."});

    for (int n : {2, 4, 5}) {
        p.Click(CentreOf(p, Picture(n)));
        // Keeps the click on the picture and the one on the list from counting as a double-click.
        p.Advance(600);
        ChooseEntry(p, 0);
        v = Look(p);
        EXPECT_EQ(v.text.size(), 1u) << n;
        EXPECT_NE(v.text.at(0), "No description...") << n;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(GameLevel, KeyboardSelectionChoosesToo) {
    Start();
    ChooseEntry(p, 0);
    // Moves the selection from entry 0 to entry 1 without a mouse click, and the name and
    // description must follow.
    p.Key(win::VK_DOWN);
    const View v = Look(p);
    EXPECT_EQ(v.index, 1);
    EXPECT_EQ(v.name, "SCB02EB");
    EXPECT_EQ(v.text, std::vector<std::string>{"Night raid on the harbour."});
}

// The Copy button: pressed it sinks (with the click, when the sound is on), released anywhere it
// rises and opens the copy dialog modally, whichever button was used.
TEST(CopyButton, PressLowersReleaseRaisesAndOpensTheDialog) {
    CdFixture cd;
    cd.StandardCd();
    cd.AddClickSound();
    cd.SetWaveAudio("mciwave.drv");
    testkit::Program p;
    StartMenu(p, cd);
    ChooseEntry(p, 0);
    p.ClearRecords();
    auto look = [&](vcl::TBevelCut& bevel, bool& dialog) {
        p.Call([&] {
            bevel = Main->CopyPanel->BevelOuter();
            dialog = CopyForm->Visible() && CopyForm->Modal();
        });
    };
    vcl::TBevelCut bevel = vcl::bvNone;
    bool dialog = true;
    for (win::MouseButton button : {win::MouseButton::Left, win::MouseButton::Right}) {
        p.Move(CentreOf(p, Main->CopyPanel));
        p.Press(button);
        look(bevel, dialog);
        EXPECT_EQ(bevel, vcl::bvLowered);
        EXPECT_FALSE(dialog);
        EXPECT_EQ(p.Plays().size(), 1u);
        if (button == win::MouseButton::Left) p.Move(ScreenPoint(p, Main->Image2, kUnderTheTitle.x, kUnderTheTitle.y));
        p.Release(button);
        look(bevel, dialog);
        EXPECT_EQ(bevel, vcl::bvRaised);
        EXPECT_TRUE(dialog);
        p.Click(CentreOf(p, CopyForm->CancelPan));
        look(bevel, dialog);
        EXPECT_FALSE(dialog);
        p.Advance(600);
        p.ClearRecords();
    }
}

// The raw bytes of a list file and the entries they must give, in order.
struct ListCase {
    const char* name;
    std::string file;
    std::vector<std::string> entries;
};
// Names the case in the test list instead of its bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }


class ListFile : public ::testing::TestWithParam<ListCase> {};

TEST_P(ListFile, EntriesFollowTheLineRules) {
    CdFixture cd;
    cd.StandardCd();
    // Game 2 is not the starting game, so its list is read by the click below and a reading error
    // would show up there.
    cd.Write("INSTALL/LV2.TXT", GetParam().file);
    BoxLog boxes;
    testkit::Program p;
    StartMenu(p, cd);
    p.Click(CentreOf(p, Main->img2));
    EXPECT_EQ(Look(p).entries, GetParam().entries);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// CR LF, a lone CR and a lone LF each end a line. Empty lines become empty entries, but an ending
// after the last line adds none. Ctrl-Z stops the reading even inside a line, so B.R stays and
// C.RL2 is lost. Of 300 characters 255 are kept and the rest is dropped, not carried into the next
// entry. Other bytes pass unchanged; the explicit lengths 11 and 8 count them.
INSTANTIATE_TEST_SUITE_P(
    GameLevel, ListFile,
    ::testing::Values(
        ListCase{"MixedLineEnds", "A.RL2\r\nB.RL2\rC.RL2\nD.RL2", {"A.RL2", "B.RL2", "C.RL2", "D.RL2"}},
        ListCase{"EmptyLines", "A.RL2\r\n\r\n\nB.RL2\r\n", {"A.RL2", "", "", "B.RL2"}},
        ListCase{"CtrlZEndsTheText", "A.RL2\r\nB.R\x1aL2\r\nC.RL2\r\n", {"A.RL2", "B.R"}},
        ListCase{"LongLineKeeps255", std::string(300, 'X') + "\r\nB.RL2\r\n", {std::string(255, 'X'), "B.RL2"}},
        ListCase{"BinaryAndCodePageBytes", std::string("\x01\x7f\xc6\xd8.RL2\r\n\xff", 11),
                 {std::string("\x01\x7f\xc6\xd8.RL2", 8), "\xff"}},
        ListCase{"EmptyFile", "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameLevel, AnEmptyListKeepsTheTextBoxAndCopyButton) {
    cd.Write("INSTALL/LV2.TXT", "");
    Start();
    // Makes the text box and the Copy button visible first. The switch to the empty list then
    // leaves the box shown and hides the button.
    ChooseEntry(p, 0);
    p.Click(CentreOf(p, Picture(2)));
    const View v = Look(p);
    EXPECT_TRUE(v.entries.empty());
    EXPECT_TRUE(v.textShown);
    EXPECT_FALSE(v.copyShown);
}

TEST_F(GameLevel, AMissingListFileKeepsTheEntriesAndRaisesThePanel) {
    cd.Remove("INSTALL/LV4.TXT");
    Start();
    ChooseEntry(p, 0);
    p.Click(CentreOf(p, Picture(4)));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Cannot open file E:\\INSTALL\\LV4.TXT.");
    EXPECT_EQ(boxes.Boxes()[0].caption, "Gloomfall");
    // The message has to be confirmed before the handler can finish, so the state is read only
    // afterwards.
    ConfirmBox(p);
    const View v = Look(p);
    // These are still the entries of game 1, while the game number and the folder below already
    // belong to game 4: both are set before the list is opened.
    EXPECT_EQ(v.entries, (std::vector<std::string>{"SCG01EA.INI", "SCB02EB.INI", "NOTXT.INI"}));
    EXPECT_EQ(v.game, 4);
    EXPECT_EQ(v.dir, "E:\\LEVELS\\DUKE\\");
    EXPECT_EQ(v.bevel[4], vcl::bvRaised);
    EXPECT_EQ(v.pointer, vcl::crDefault);
    EXPECT_TRUE(v.text.empty());
    EXPECT_FALSE(v.copyShown);
}

TEST_F(GameLevel, ADescriptionThatCannotBeReadShowsTheOpenError) {
    cd.Write("LEVELS/DESCENT/HELIX.TXT", "locked\r\n");
    std::filesystem::permissions(cd.Cd() / "LEVELS/DESCENT/HELIX.TXT", std::filesystem::perms::none);
    // Must come before Start, since the program's threads take over the reduced rights when they
    // are created.
    PermissionsApply permissions;
    if (!permissions.Active()) GTEST_SKIP() << "cannot make file permissions apply to this process";
    Start();
    p.Click(CentreOf(p, Picture(2)));
    ChooseEntry(p, 0);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Cannot open file E:\\LEVELS\\DESCENT\\HELIX.TXT.");
    ConfirmBox(p);
    const View v = Look(p);
    // The name is set and both controls are shown although the reading failed; only the text is
    // missing.
    EXPECT_TRUE(v.textShown);
    EXPECT_TRUE(v.text.empty());
    EXPECT_TRUE(v.copyShown);
    EXPECT_EQ(v.name, "HELIX");
}

TEST_F(GameLevel, ALargeDescriptionIsShownWhole) {
    std::string big;
    for (int i = 0; i < 60000; ++i) big += "Line " + std::to_string(i) + " of a very long description.\r\n";
    // A line has 35 characters plus the digits of its number, which makes 2,388,890 bytes in all,
    // above the 2,097,152 required here.
    ASSERT_GT(big.size(), 2u << 20);
    cd.Write("LEVELS/DESCENT/HELIX.TXT", big);
    Start();
    p.Click(CentreOf(p, Picture(2)));
    ChooseEntry(p, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    int lines = 0;
    std::string last;
    // Takes only the count and the last line; Look would copy all 60000.
    p.Call([&] {
        lines = Main->TextBox->Lines()->Count();
        last = Main->TextBox->Lines()->Get(lines - 1);
    });
    EXPECT_EQ(lines, 60000);
    EXPECT_EQ(last, "Line 59999 of a very long description.");
}

TEST_F(GameLevel, DescriptionShowsCodePageBytesUnchanged) {
    cd.Write("LEVELS/DESCENT/HELIX.TXT", "S\xf8ren's bane \xe6\xe5\r\n");
    Start();
    p.Click(CentreOf(p, Picture(2)));
    ChooseEntry(p, 0);
    // The bytes come back as they were written, with no conversion to another encoding.
    EXPECT_EQ(Look(p).text, std::vector<std::string>{"S\xf8ren's bane \xe6\xe5"});
}

TEST_F(GameLevel, ADescriptionKeepsLongLinesAndCtrlZ) {
    // The short-string rules of the list files do not apply to a description: it is shown unchanged.
    const std::string longLine(300, 'x');
    // The literal is split after \x1a because C is a hexadecimal digit and would become part of
    // the escape. The last line has no line end and still counts.
    cd.Write("LEVELS/DESCENT/HELIX.TXT", longLine + "\r\nB\x1a" "C\r\nlast");
    Start();
    p.Click(CentreOf(p, Picture(2)));
    ChooseEntry(p, 0);
    EXPECT_EQ(Look(p).text, (std::vector<std::string>{longLine, "B\x1a" "C", "last"}));
}

// The CD's author cannot point the menu at the user's own files: a description or a level list
// that is a link out of the CD is missing, one that stays on the CD is read.
TEST_F(GameLevel, ADescriptionThatLeadsOutOfTheCdIsNoDescription) {
    namespace fs = std::filesystem;
    const fs::path outside = cd.Cd().parent_path() / "outside";
    testkit::WriteFile(outside / "NOTES.TXT", "Not on the CD.\r\n");
    cd.Write("INSTALL/LV1.TXT", "SCG01EA.INI\r\nHOME.INI\r\n");
    cd.Remove("LEVELS/C_AND_C/SCG01EA/BRIEF.TXT");
    fs::create_symlink(outside / "NOTES.TXT", cd.Cd() / "LEVELS/C_AND_C/SCG01EA/BRIEF.TXT");
    fs::create_symlink(outside, cd.Cd() / "LEVELS/C_AND_C/HOME");  // a level folder
    cd.Remove("LEVELS/DOOM/ASHES.TXT");
    fs::create_symlink("/etc/passwd", cd.Cd() / "LEVELS/DOOM/ASHES.TXT");
    cd.Remove("LEVELS/DUKE/ACT.TXT");
    fs::create_symlink("../DESCENT/HELIX.TXT", cd.Cd() / "LEVELS/DUKE/ACT.TXT");
    Start();
    for (int index : {0, 1}) {
        ChooseEntry(p, index);
        EXPECT_EQ(Look(p).text, std::vector<std::string>{"No description..."}) << index;
    }
    p.Click(CentreOf(p, Picture(3)));
    p.Advance(600);
    ChooseEntry(p, 0);
    View v = Look(p);
    EXPECT_EQ(v.text, std::vector<std::string>{"No description..."});
    EXPECT_TRUE(v.copyShown);
    p.Click(CentreOf(p, Picture(4)));
    p.Advance(600);
    ChooseEntry(p, 0);
    EXPECT_EQ(Look(p).text, std::vector<std::string>{"Helix: a spiral mine."});
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(GameLevel, ALevelListThatLeadsOutOfTheCdIsAMissingList) {
    namespace fs = std::filesystem;
    const fs::path outside = cd.Cd().parent_path() / "LV4.TXT";
    testkit::WriteFile(outside, "FOREIGN.MAP\r\n");
    cd.Remove("INSTALL/LV4.TXT");
    fs::create_symlink(outside, cd.Cd() / "INSTALL/LV4.TXT");
    cd.Remove("INSTALL/LV5.TXT");
    fs::create_symlink("LV3.TXT", cd.Cd() / "INSTALL/LV5.TXT");
    Start();
    p.Click(CentreOf(p, Picture(4)));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Cannot open file E:\\INSTALL\\LV4.TXT.");
    ConfirmBox(p);
    View v = Look(p);
    EXPECT_EQ(v.entries, (std::vector<std::string>{"SCG01EA.INI", "SCB02EB.INI", "NOTXT.INI"}));
    EXPECT_EQ(v.game, 4);
    p.Advance(600);
    p.Click(CentreOf(p, Picture(5)));
    EXPECT_EQ(Look(p).entries, (std::vector<std::string>{"ASHES.WAD", "CATACOMB.WAD"}));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

}  // namespace
