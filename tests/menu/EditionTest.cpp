// One language edition of the menu, built into its own test program: the sixteen texts read back
// from the running program, the edition's independence from the launch argument's language code,
// and, for the Polish edition, its Central European glyphs on a screenshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Editions.h"
#include "Levmenu.h"
#include "Mainu.h"
#include "MenuFixture.h"
#include "Vcl.h"

#include "Copyu.h"

using namespace menutest;

namespace {

const std::string Code = TWK_EDITION_CODE;
const int CodePage = Code == "POL" ? 1250 : 1252;

// The edition's texts as its source file holds them, converted to the edition's code page here.
std::vector<std::string> ExpectedTexts() {
    std::ifstream in(std::filesystem::path(TWK_EDITIONS_DIR) / (Code + ".txt"), std::ios::binary);
    std::vector<std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bool lossless = true;
        texts.push_back(gfx::Utf8ToAnsi(line, CodePage, &lossless));
        EXPECT_TRUE(lossless) << line;
    }
    return texts;
}

std::string Argument(const std::string& code) { return "TwK7" + code + "E"; }

void ChooseEntry(testkit::Program& p, int index) {
    vcl::TRect r;
    p.Call([&] { r = Main->LevelList->ItemRect(index); });
    p.Click(ScreenPoint(p, Main->LevelList, r.left + 5, r.top + r.Height() / 2));
    p.Advance(600);
}

// Slots 1 to 11 as the main window holds them.
std::vector<std::string> MainWindowTexts(testkit::Program& p) {
    std::vector<std::string> t;
    p.Call([&] {
        t = {Main->Caption(),      Main->AboutBox->Hint(), Main->ExitBox->Hint(), Main->InfoBox->Hint(),
             Main->CopyPanel->Hint(), Main->CopyPanel->Caption(), Main->img1->Hint(), Main->img2->Hint(),
             Main->img3->Hint(),   Main->img4->Hint(),     Main->img5->Hint()};
    });
    return t;
}

TEST(Edition, TheEditionIsTheOneBuiltIn) {
    EXPECT_EQ(editions::Code(), Code);
    EXPECT_EQ(editions::CodePage(), CodePage);
    ASSERT_EQ(ExpectedTexts().size(), 16u);
}

TEST(Edition, SixteenTextsAtTheirPlaces) {
    const auto expected = ExpectedTexts();
    ASSERT_EQ(expected.size(), 16u);
    CdFixture cd;
    cd.StandardCd();
    BoxLog boxes;
    testkit::Program p;
    StartMenu(p, cd, Argument(Code));

    const auto shown = MainWindowTexts(p);
    for (int slot = 1; slot <= 11; ++slot) EXPECT_EQ(shown[slot - 1], expected[slot - 1]) << "slot " << slot;
    const auto main = p.FindWindow(gfx::AnsiToUtf8(expected[0], CodePage));
    ASSERT_TRUE(main);
    EXPECT_EQ(main->captionAnsi, expected[0]);

    // Slot 12: a level without a description (the third entry of game 1).
    ChooseEntry(p, 2);
    std::string line;
    p.Call([&] { line = Main->TextBox->Lines()->Get(0); });
    EXPECT_EQ(line, expected[11]) << "slot 12";

    // Slots 13 to 15: the copy dialog's caption and buttons.
    p.Click(CentreOf(p, Main->CopyPanel));
    std::string caption, ok, cancel;
    bool dialogShown = false;
    p.Call([&] {
        dialogShown = CopyForm->Visible();
        caption = CopyForm->Caption();
        ok = CopyForm->OkPan->Caption();
        cancel = CopyForm->CancelPan->Caption();
    });
    ASSERT_TRUE(dialogShown);
    EXPECT_EQ(caption, expected[12]) << "slot 13";
    EXPECT_EQ(ok, expected[13]) << "slot 14";
    EXPECT_EQ(cancel, expected[14]) << "slot 15";
    // Slot 16: the box after a failed copy, here into the read-only CD.
    cd.Write("LEVELS/C_AND_C/NOTXT/NOTXT.BIN", "level");
    p.Call([] { CopyForm->DirectoryListBox1->SetDirectory("E:\\INSTALL"); });
    p.Click(CentreOf(p, CopyForm->OkPan));
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ(boxes.Boxes().back().text, expected[15]) << "slot 16";
    ConfirmBox(p);
}

TEST(Edition, AnotherEditionsLanguageCodeChangesNothing) {
    const auto expected = ExpectedTexts();
    for (const std::string other : {"DEN", "GBR", "GER", "POL"}) {
        if (other == Code) continue;
        CdFixture cd;
        cd.StandardCd();
        testkit::Program p;
        StartMenu(p, cd, Argument(other));
        const auto shown = MainWindowTexts(p);
        for (int slot = 1; slot <= 11; ++slot)
            EXPECT_EQ(shown[slot - 1], expected[slot - 1]) << other << " slot " << slot;
    }
}

TEST(Edition, HintLineShowsOneAmpersand) {
    CdFixture cd;
    cd.StandardCd();
    testkit::Program p;
    StartMenu(p, cd, Argument(Code));
    p.Move(CentreOf(p, Main->img1));
    std::string caption, drawn;
    p.Call([&] {
        caption = Main->HintLabel->Caption();
        drawn = Main->HintLabel->DisplayText();
    });
    EXPECT_NE(caption.find("&&"), std::string::npos);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), '&'), 1) << drawn;
    EXPECT_NE(drawn.find("Command & Conquer"), std::string::npos);
}

// A failed open of the click sound skips the edition's captions: the layout's "Copy" stays.
TEST(Edition, FailedSetUpKeepsTheLayoutsCopyCaption) {
    CdFixture cd;
    cd.StandardCd();
    cd.SetWaveAudio("mciwave.drv");
    testkit::Program p;
    p.Start(LevmenuMain, {Argument(Code)}, cd.Env());
    ConfirmBox(p);
    p.Advance(5000);
    std::string copy, caption;
    p.Call([&] {
        copy = Main->CopyPanel->Caption();
        caption = Main->Caption();
    });
    EXPECT_EQ(copy, "Copy");
    EXPECT_EQ(caption, ExpectedTexts()[0]);
}

#ifdef TWK_EDITION_POLISH
// Finds the text drawn in white in `shown`, over `blank`, near its centred place; true when the
// face's rendering of the bytes matches the screen exactly at some offset.
bool TextDrawnAs(const gfx::Surface& blank, const gfx::Surface& shown, const gfx::Font& font,
                 const std::string& ansi) {
    const int width = font.TextWidth(ansi);
    const int centred = (blank.Width() - width) / 2;
    for (int dy = -3; dy <= 4; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            gfx::Surface drawn = blank;
            font.Draw(drawn, {centred + dx, dy}, ansi, gfx::Rgb(255, 255, 255), drawn.Bounds());
            if (SamePixels(drawn, shown)) return true;
        }
    return false;
}

TEST(Edition, PolishGlyphsOnTheScreen) {
    const auto expected = ExpectedTexts();
    CdFixture cd;
    cd.StandardCd();
    testkit::Program p;
    StartMenu(p, cd, Argument(Code));
    ChooseEntry(p, 0);
    const gfx::Rect hintRect = ScreenRect(p, Main->HintLabel);
    const gfx::Surface blank = Crop(p.Screenshot(), hintRect);

    // The pointer on the Copy button puts slot 5 into the hint line.
    p.Move(CentreOf(p, Main->CopyPanel));
    const gfx::Surface hinted = p.Screenshot();
    const std::filesystem::path dir(TWK_SCREENSHOT_DIR);
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(testkit::SavePng(hinted, (dir / "levmenu-pol-hint.png").string()));

    std::string hint;
    gfx::FontSpec spec;
    p.Call([&] {
        hint = Main->HintLabel->DisplayText();
        spec = Main->HintLabel->Font()->Spec();
    });
    ASSERT_EQ(hint, expected[4]);
    ASSERT_NE(hint.find('\x9c'), std::string::npos);  // s with acute in Windows-1250
    EXPECT_EQ(spec.codePage, 1250);
    const gfx::Surface shown = Crop(hinted, hintRect);
    EXPECT_TRUE(TextDrawnAs(blank, shown, *gfx::Font::Get(spec), hint)) << "see levmenu-pol-hint.png";
    // The same bytes in the Western face draw other letters, and those are not on the screen.
    gfx::FontSpec western = spec;
    western.codePage = 1252;
    EXPECT_FALSE(TextDrawnAs(blank, shown, *gfx::Font::Get(western), hint));

    // The press and release there open the copy dialog over the window, which is then disabled
    // and shows no hint.
    p.Click(CentreOf(p, Main->CopyPanel));
    const std::filesystem::path out = dir / "levmenu-pol-main.png";
    ASSERT_TRUE(testkit::SavePng(p.Screenshot(), out.string())) << out;
    bool dialogShown = false;
    p.Call([&] { dialogShown = CopyForm->Visible(); });
    EXPECT_TRUE(dialogShown);
}
#endif

}  // namespace
