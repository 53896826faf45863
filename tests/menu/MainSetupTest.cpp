// The main window's set-up: the sound switch, the stretch rule, the failure paths, the hint line
// and the click sound.
#include <gtest/gtest.h>

#include <string>

#include "Levmenu.h"
#include "Mainu.h"
#include "MenuFixture.h"
#include "Resources.h"
#include "Vcl.h"

using namespace menutest;

namespace {

// Checks how the main window sets itself up, where the set-up stops when a step fails, and how the
// hint line and the click sound behave afterwards. The failure tests show the order of the steps:
// the click sound is opened, the hint event is installed, the game and its folder are set, the
// list is read, and the hand pointer is registered. A failing step leaves the later ones undone,
// so the globals and the list tell how far it got. Those tests call Start with LevmenuMain
// directly and confirm the error box themselves, while the others go through StartMenu.
std::vector<std::string> Entries(testkit::Program& p) {
    std::vector<std::string> out;
    p.Call([&] {
        for (int i = 0; i < Main->LevelList->Items()->Count(); ++i) out.push_back(Main->LevelList->Items()->Get(i));
    });
    return out;
}

// Returns the stored caption, in which an ampersand is still doubled; DisplayText gives the drawn
// form.
std::string HintLine(testkit::Program& p) {
    std::string s;
    p.Call([&] { s = Main->HintLabel->Caption(); });
    return s;
}

// Slot 1 of the cursor table holds an image only after the set-up has registered the hand, so this
// also tells whether the last steps were reached.
bool CustomPointerRegistered(testkit::Program& p) {
    bool custom = false;
    p.Call([&] { custom = win::CursorImageOf(vcl::Screen->Cursors(1)) != nullptr; });
    return custom;
}

// The entries that stand in the list when no list file has been loaded. Order and repeats matter,
// since the whole vector is compared; the first one, ACTMAN.MAP, is also used for the choice
// without a game.
const std::vector<std::string> LayoutEntries = {
    "ACTMAN.MAP", "SCG13EA.MAP", "ARMAGDN.MAP", "ASSASSIN.MAP", "BACKFL~1.MAP", "BETRAYAL.MAP",
    "CHEMBROS.MAP", "SCG13EA.MAP", "DIE~1.MAP", "SCG01EA.MAP", "ESCAPE.MAP", "FORTRESS.MAP",
    "SCG13EA.MAP", "HIGHLAND.MAP", "SCG15EB.MAP", "MHQ.MAP", "FORCE1.MAP", "FORCE2.MAP",
    "REDLIGHT.MAP", "R_CY.MAP", "SCG11EA.MAP", "SUB.MAP", "FOREST.MAP", "INFILT.MAP",
    "TBNIGHTM.MAP", "SCG11EA.MAP", "SCG12EA.MAP", "SCG13EA.MAP", "VILL.MAP", "SCG15EC.MAP",
    "SCG15EC.MAP", "CHOPPERS.MAP", "COVERTOP.MAP", "COLDLATH.MAP", "HEXANTSD.MAP", "SCG13EA.MAP",
    "SCB13EB.MAP", "SCB13EB.MAP", "HELL.MAP"};

TEST(MainSetup, SetsUpGameOneWithItsListAndThePointingHand) {
    CdFixture cd;
    cd.StandardCd();
    BoxLog boxes;
    testkit::Program p;
    StartMenu(p, cd);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(Entries(p), (std::vector<std::string>{"SCG01EA.INI", "SCB02EB.INI", "NOTXT.INI"}));
    // The starting values are the opposite of what is expected, for instance index 0 where -1 must
    // come back, so an unread value fails.
    int game = -1, index = 0;
    std::string dir, copyCaption;
    bool textShown = true, copyShown = true;
    vcl::TCursor pointer = 99;
    p.Call([&] {
        game = CurrentGame;
        dir = LevelDir.str();
        index = Main->LevelList->ItemIndex();
        textShown = Main->TextBox->Visible();
        copyShown = Main->CopyPanel->Visible();
        copyCaption = Main->CopyPanel->Caption();
        pointer = vcl::Screen->Cursor();
    });
    EXPECT_EQ(game, 1);
    EXPECT_EQ(dir, "E:\\LEVELS\\C_AND_C\\");
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(textShown);
    EXPECT_FALSE(copyShown);
    EXPECT_EQ(copyCaption, "Copy");
    EXPECT_EQ(pointer, vcl::crDefault);
    // Must hold before the image is used below, where a null pointer would be dereferenced.
    ASSERT_TRUE(CustomPointerRegistered(p));
    p.Call([&] {
        const gfx::CursorImage* hand = win::CursorImageOf(vcl::Screen->Cursors(1));
        EXPECT_EQ(hand->width, 32);
        EXPECT_EQ(hand->height, 32);
        EXPECT_EQ(hand->hotSpot, (gfx::Point{0, 0}));
    });
}

TEST(MainSetup, WindowLayout) {
    CdFixture cd;
    cd.StandardCd();
    testkit::Program p;
    StartMenu(p, cd);
    const auto main = p.FindWindow("Gloomfall by Tarnwick");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->client.Width(), 632);
    EXPECT_EQ(main->client.Height(), 453);
    EXPECT_EQ(main->rect.left, (800 - main->rect.Width()) / 2);
    // The game pictures sit in their black panels, the first at (16,16) in the client area.
    const gfx::Surface screen = p.Screenshot();
    for (int n = 1; n <= 5; ++n) {
        const gfx::Point at = main->ClientPoint(GamePictureOrigin(n).x, GamePictureOrigin(n).y);
        const gfx::Surface shown = Crop(screen, {at.x, at.y, at.x + 150, at.y + 64});
        EXPECT_TRUE(SamePixels(shown, ResourcePicture("game" + std::to_string(n) + ".bmp"))) << n;
    }
    bool stretched = false;
    p.Call([&] { stretched = Main->Image2->Stretch(); });
    // The outer height of 477 pixels is above 474.
    EXPECT_EQ(main->rect.Height(), 477);
    EXPECT_TRUE(stretched);
}

// The background is stretched only when the window's outer height is above 474 pixels.
TEST(MainSetup, StretchRuleAt474And475) {
    CdFixture cd;
    cd.StandardCd();
    testkit::Program p;
    StartMenu(p, cd);
    // The frame adds 24 pixels: 450 gives 474, which is not stretched, and 451 gives 475, which
    // is.
    for (int clientHeight : {450, 451}) {
        int outer = 0;
        bool stretched = false;
        p.Call([&] {
            auto layout = vcl::FindResource("Mainu.dfm");
            std::string text(layout.begin(), layout.end());
            const std::string from = "ClientHeight = 453";
            // The layout is changed as text before the form is built, because the rule is applied
            // during the set-up. The searched line must occur in the layout exactly as written
            // here.
            text.replace(text.find(from), from.size(), "ClientHeight = " + std::to_string(clientHeight));
            auto* variant = new TMain(vcl::Application, text);
            // Runs the set-up of the variant, after which its height and stretch flag can be read.
            variant->DoCreate();
            outer = variant->Height();
            stretched = variant->Image2->Stretch();
            delete variant;
            // The variant's set-up took the hint event; give it back to the real window.
            vcl::Application->OnHint = [](vcl::TObject* s) { Main->ApplicationHint(s); };
        });
        EXPECT_EQ(outer, clientHeight + 24);
        EXPECT_EQ(stretched, outer > 474) << outer;
    }
}

// An empty waveAudio means that the key is absent, which is not the same as a key with an empty
// value. With systemIni false the whole file is removed and waveAudio is not used.
struct SoundCase {
    const char* name;
    bool systemIni;
    std::optional<std::string> waveAudio;
    bool soundOn;
};
// Names the case in the test list instead of its bytes.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }


class SoundSwitch : public ::testing::TestWithParam<SoundCase> {};

TEST_P(SoundSwitch, FollowsTheWaveAudioKey) {
    CdFixture cd;
    cd.StandardCd();
    cd.AddClickSound();
    if (GetParam().systemIni)
        cd.SetWaveAudio(GetParam().waveAudio);
    else
        cd.RemoveSystemIni();
    BoxLog boxes;
    testkit::Program p;
    StartMenu(p, cd);
    EXPECT_TRUE(boxes.Boxes().empty());
    // Starts as the opposite of the expected value, so the comparison depends on the program's own
    // answer.
    bool on = !GetParam().soundOn, open = false;
    p.Call([&] {
        on = SoundOn;
        open = Main->MediaPlayer1->IsOpen();
    });
    EXPECT_EQ(on, GetParam().soundOn);
    EXPECT_EQ(open, GetParam().soundOn);
    // A release on the current game's picture plays the click and changes nothing else.
    p.Click(CentreOf(p, Main->img1));
    if (GetParam().soundOn)
        EXPECT_EQ(p.Plays(), std::vector<std::string>{"E:\\INSTALL\\UP.WAV"});
    else
        EXPECT_TRUE(p.Plays().empty());
}

// The sound is off for a star, a missing key and a missing file. A key with an empty value counts
// as on, just like a named driver.
INSTANTIATE_TEST_SUITE_P(
    MainSetup, SoundSwitch,
    ::testing::Values(SoundCase{"Star", true, "*", false}, SoundCase{"MissingKey", true, std::nullopt, false},
                      SoundCase{"MissingFile", false, std::nullopt, false},
                      SoundCase{"EmptyValue", true, "", true}, SoundCase{"Driver", true, "mciwave.drv", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainSetup, SoundOffLeavesAMissingClickUnnoticed) {
    CdFixture cd;
    cd.StandardCd();
    // No click sound is put on the CD here. With the sound off the player is not used, so neither
    // button may bring up an error.
    BoxLog boxes;
    testkit::Program p;
    StartMenu(p, cd);
    p.Click(CentreOf(p, Main->img2));
    p.Click(CentreOf(p, Main->AboutBox), win::MouseButton::Right);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_TRUE(p.Plays().empty());
}

// The click sound's open fails: the rest of the set-up is skipped and the window runs without a
// game, hint line or pointing hand; every click sound then reports the closed player.
TEST(MainSetupFailure, MissingClickSoundWithSoundOn) {
    CdFixture cd;
    cd.StandardCd();
    cd.SetWaveAudio("mciwave.drv");
    BoxLog boxes;
    testkit::Program p;
    p.Start(LevmenuMain, {"TwK7GBRE"}, cd.Env());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Gloomfall");
    EXPECT_EQ(boxes.Boxes()[0].type, vcl::mtError);
    EXPECT_FALSE(boxes.Boxes()[0].text.empty());
    EXPECT_EQ(boxes.Boxes()[0].text.back(), '.');
    ConfirmBox(p);
    p.Advance(5000);
    ASSERT_TRUE(p.FindWindow("Gloomfall by Tarnwick"));
    EXPECT_EQ(Entries(p), LayoutEntries);
    int game = -1;
    std::string dir = "?";
    bool on = false, hintEvent = true;
    p.Call([&] {
        game = CurrentGame;
        dir = LevelDir.str();
        on = SoundOn;
        hintEvent = static_cast<bool>(vcl::Application->OnHint);
    });
    EXPECT_EQ(game, 0);
    EXPECT_EQ(dir, "");
    EXPECT_TRUE(on);
    EXPECT_FALSE(hintEvent);
    EXPECT_FALSE(CustomPointerRegistered(p));
    p.Move(CentreOf(p, Main->img2));
    EXPECT_EQ(HintLine(p), "");

    // A release on a game picture: the closed player's error, and the game is not switched.
    p.Click(CentreOf(p, Main->img2));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[1].text, "No MCI device open.");
    ConfirmBox(p);
    p.Call([&] { game = CurrentGame; });
    EXPECT_EQ(game, 0);

    // Without a game an entry has no description, and the Copy button still shows.
    p.Click(ScreenPoint(p, Main->LevelList, kFirstEntry.x, kFirstEntry.y));
    std::vector<std::string> lines;
    bool copyShown = false;
    std::string name;
    p.Call([&] {
        for (int i = 0; i < Main->TextBox->Lines()->Count(); ++i) lines.push_back(Main->TextBox->Lines()->Get(i));
        copyShown = Main->CopyPanel->Visible();
        name = LevelName.str();
    });
    EXPECT_EQ(lines, std::vector<std::string>{"No description..."});
    EXPECT_TRUE(copyShown);
    EXPECT_EQ(name, "ACTMAN");
}

TEST(MainSetupFailure, MissingLevelList) {
    CdFixture cd;
    cd.StandardCd();
    cd.Remove("INSTALL/LV1.TXT");
    BoxLog boxes;
    testkit::Program p;
    p.Start(LevmenuMain, {"TwK7GBRE"}, cd.Env());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Gloomfall");
    EXPECT_EQ(boxes.Boxes()[0].text, "Cannot open file E:\\INSTALL\\LV1.TXT.");
    ConfirmBox(p);
    p.Advance(5000);
    // The failed reading does not empty the list; the layout's entries remain.
    EXPECT_EQ(Entries(p), LayoutEntries);
    int game = -1;
    std::string dir;
    vcl::TCursor pointer = 99;
    p.Call([&] {
        game = CurrentGame;
        dir = LevelDir.str();
        pointer = vcl::Screen->Cursor();
    });
    // Game and folder are already set when the list is opened, unlike after a failure of the click
    // sound, which leaves game 0 and an empty folder.
    EXPECT_EQ(game, 1);
    EXPECT_EQ(dir, "E:\\LEVELS\\C_AND_C\\");
    EXPECT_EQ(pointer, vcl::crDefault);
    EXPECT_FALSE(CustomPointerRegistered(p));
    // The hint line was installed before the failing step.
    p.Move(CentreOf(p, Main->img2));
    EXPECT_EQ(HintLine(p), "Levels for Descent II");
}

TEST(MainSetupFailure, TokenAloneWithSoundOnFailsAtTheClickSound) {
    CdFixture cd;
    cd.StandardCd();
    cd.AddClickSound();
    cd.SetWaveAudio("mciwave.drv");
    BoxLog boxes;
    testkit::Program p;
    p.Start(LevmenuMain, {"TwK7"}, cd.Env());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The click sound is on the CD, yet an error appears. Its text must not be the one for a file
    // that cannot be opened, and game 0 below shows that the set-up stopped before a game was
    // chosen.
    EXPECT_EQ(boxes.Boxes()[0].text.find("Cannot open file"), std::string::npos);
    ConfirmBox(p);
    int game = -1;
    p.Call([&] { game = CurrentGame; });
    EXPECT_EQ(game, 0);
}

TEST(HintLine, ShowsTheHintUnderThePointerAndOneAmpersand) {
    CdFixture cd;
    cd.StandardCd();
    testkit::Program p;
    StartMenu(p, cd);
    p.Move(CentreOf(p, Main->img1));
    EXPECT_EQ(HintLine(p), "Levels for Command && Conquer");
    std::string drawn;
    // The caption keeps the doubled ampersand, because a single one would mark a shortcut key; the
    // drawn text shows just one.
    p.Call([&] { drawn = Main->HintLabel->DisplayText(); });
    EXPECT_EQ(drawn, "Levels for Command & Conquer");
    // The panel's frame around the picture has no hint of its own.
    p.Move(ScreenPoint(p, Main->Lev1, 1, 1));
    EXPECT_EQ(HintLine(p), "");
    p.Move(CentreOf(p, Main->AboutBox));
    EXPECT_EQ(HintLine(p), "Click to get info about Tarnwick...");
    p.Move(CentreOf(p, Main->LevelList));
    // A control without a hint clears the line, so the text of the About box does not linger.
    EXPECT_EQ(HintLine(p), "");
    p.Move(CentreOf(p, Main->ExitBox));
    EXPECT_EQ(HintLine(p), "Click to exit the program...");
    p.Move(CentreOf(p, Main->InfoBox));
    EXPECT_EQ(HintLine(p), "Click to read important information...");
    p.Move(5, 5);  // the desktop
    EXPECT_EQ(HintLine(p), "");
}

// A click while the sound plays lets it go on; a click after its end plays it from the start.
TEST(ClickSound, DoesNotRestartAPlayingSound) {
    CdFixture cd;
    cd.StandardCd();
    cd.AddClickSound();
    cd.SetWaveAudio("mciwave.drv");
    testkit::Program p;
    StartMenu(p, cd);
    long length = 0;
    p.Call([&] { length = Main->MediaPlayer1->Length(); });
    // Leaves room for the check at position 10, which must fall while the sound is still playing.
    ASSERT_GT(length, 20);
    const gfx::Point picture = CentreOf(p, Main->img1);

    p.Click(picture);
    p.Advance(10);
    long position = -1;
    p.Call([&] { position = Main->MediaPlayer1->Position(); });
    EXPECT_EQ(position, 10);
    // The right button, so that the two clicks do not make a double-click.
    p.Click(picture, win::MouseButton::Right);
    p.Call([&] { position = Main->MediaPlayer1->Position(); });
    // Neither back at 0 nor further on: the second click did not restart the sound, and the click
    // itself takes no simulated time.
    EXPECT_EQ(position, 10);

    // Goes 100 past the end, where the position stays at the full length.
    p.Advance(static_cast<unsigned>(length) + 100);
    p.Call([&] { position = Main->MediaPlayer1->Position(); });
    EXPECT_EQ(position, length);
    p.Click(picture, win::MouseButton::Right);
    p.Call([&] { position = Main->MediaPlayer1->Position(); });
    // The sound had ended, so this click sets it back to the start.
    EXPECT_EQ(position, 0);
    // All three clicks are recorded, including the one that left the playing sound alone, so this
    // counts play requests and not restarts.
    EXPECT_EQ(p.Plays().size(), 3u);
}

}  // namespace
