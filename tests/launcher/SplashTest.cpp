// START's program block and splash: the CD's drive, five seconds of splash, the language screen.
#include "Start.h"
#include "StartFixture.h"
#include "Startu.h"
#include "Unit2.h"

using namespace starttest;

namespace {

using SplashTest = StartTest;

// Each letter needs a run of its own, so the loop makes its own Program. The fixture's p is not
// started, and TearDown returns at once.
TEST_F(SplashTest, TheCdDriveIsTheFirstCharacterOfTheProgramsPath) {
    for (char letter : {'D', 'F'}) {
        testkit::Program run;
        testkit::Launch l;
        l.exe = (cd / "START.EXE").string();
        // The exe is given by its real path, and this table maps its folder to the letter: for 'F'
        // the program sees itself as F:\START.EXE and CdDrive holds F.
        l.env = {{"TWK_DRIVES", "C=" + disk.string() + ";" + std::string(1, letter) + "=cdrom:" + cd.string()},
                 {"TWK_WINDIR", windir.string()}};
        run.Start(StartMain, l);
        std::string drive, exe;
        run.Call([&] {
            drive = CdDrive;
            exe = vcl::Application->ExeName();
        });
        EXPECT_EQ(exe, std::string(1, letter) + ":\\START.EXE");
        EXPECT_EQ(drive, std::string(1, letter));
        run.Call([] { Form1->Close(); });  // ends the run with request 3
        EXPECT_TRUE(run.WaitFinished());
    }
}

TEST_F(SplashTest, TheSplashShowsAloneForFiveSecondsWithTheAboutFormsMadeHidden) {
    Start();
    auto splash = Splash();
    ASSERT_TRUE(splash);
    EXPECT_TRUE(splash->visible);
    EXPECT_EQ(splash->caption, "Tarnwick");
    // Windows are found by client size, visible or not, so the form can be shown to exist first
    // and to be hidden second.
    ASSERT_TRUE(LanguageScreen());
    EXPECT_FALSE(LanguageScreen()->visible);
    // Request 1 came while the language screen was created: the library's pair exists, hidden.
    ASSERT_TRUE(AboutBox());
    ASSERT_TRUE(ProductPanel());
    EXPECT_FALSE(AboutBox()->visible);
    EXPECT_FALSE(ProductPanel()->visible);
    bool label = true;
    Call([&] { label = Form2->Label1->Visible(); });
    EXPECT_FALSE(label);

    // Stops one millisecond before the splash ends, so the next step alone must bring up the
    // language screen.
    p.Advance(4999);
    EXPECT_FALSE(LanguageScreen()->visible);
    p.Advance(1);
    Call([&] { label = Form2->Label1->Visible(); });
    EXPECT_TRUE(label);
    EXPECT_TRUE(LanguageScreen()->visible);
    EXPECT_TRUE(LanguageScreen()->active);
    EXPECT_FALSE(Splash()->enabled);  // the language screen is modal over it
    std::string caption;
    Call([&] { caption = Form2->Label1->Caption(); });
    EXPECT_EQ(caption, "Loading program...");
}

TEST_F(SplashTest, TheLanguageScreenOpensOnce) {
    StartToLanguageScreen();
    // Both start at the value the checks reject, so they pass only if the call really wrote them.
    bool timer = true, modal = false;
    Call([&] {
        timer = Form2->Timer1->Enabled();
        modal = Form1->Modal();
    });
    EXPECT_FALSE(timer);
    EXPECT_TRUE(modal);
    // Four more splash intervals: a timer still running would fire again here, and without a click
    // on a flag START must not quit.
    p.Advance(20000);
    EXPECT_TRUE(LanguageScreen()->visible);
    EXPECT_FALSE(p.Finished());
}

}  // namespace
