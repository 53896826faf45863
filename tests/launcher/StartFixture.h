// START on the test kit: a CD folder with START.EXE on it, mapped as a CD-ROM drive, and helpers
// to drive the splash, the language screen and the information strip.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "Gfx.h"
#include "KitHelpers.h"
#include "TempFiles.h"
#include "TestKit.h"
#include "Vcl.h"

namespace starttest {

// Points of the language screen's client area, from its form's layout.
constexpr gfx::Point CentreOf(int left, int top, int width, int height) {
    return {left + width / 2, top + height / 2};
}
// The flags' hot spots Image2 to Image5, by language 1 (DEN) to 4 (POL).
constexpr gfx::Point kFlag[] = {{}, CentreOf(24, 167, 127, 75), CentreOf(177, 167, 125, 77),
                                CentreOf(330, 168, 129, 78), CentreOf(484, 169, 128, 75)};
constexpr int kLangGbr = 2;
// The information strip, PaintBox1 at (160,344), 312 x 64: a point on it left of the animation
// square, and the square (202,12)-(241,51) of it.
constexpr gfx::Point kStripOrigin{160, 344};
constexpr gfx::Point kStrip{kStripOrigin.x + 80, kStripOrigin.y + 16};
constexpr gfx::Rect kStripSquare{kStripOrigin.x + 202, kStripOrigin.y + 12, kStripOrigin.x + 241, kStripOrigin.y + 51};
// The plain background under the strip.
constexpr gfx::Point kBackground{40, 420};
// The about box's OK: OkBox (369,1) 43 x 32 in the bar panel at (0,302) of its client area.
constexpr gfx::Point kAboutOk{369 + 43 / 2, 302 + 1 + 32 / 2};

class StartTest : public ::testing::Test {
protected:
    StartTest();
    ~StartTest() override;
    // Frees the about library's forms of a run that a test left running, as START's end would.
    void TearDown() override;

    // Starts START from the CD on drive `letter`; returns with the splash showing.
    void Start(char letter = 'D');
    // Starts and waits out the splash: the language screen is showing.
    void StartToLanguageScreen(char letter = 'D');

    // START's windows and the about library's box, found by their client sizes (all are
    // captioned "Tarnwick").
    std::optional<testkit::WindowInfo> Splash() const { return WindowOfClient(313, 77); }
    std::optional<testkit::WindowInfo> LanguageScreen() const { return WindowOfClient(632, 453); }
    std::optional<testkit::WindowInfo> AboutBox() const { return WindowOfClient(424, 337); }
    std::optional<testkit::WindowInfo> ProductPanel() const { return p.FindWindow("HomeForm"); }
    std::optional<testkit::WindowInfo> WindowOfClient(int w, int h) const;

    // A point of the language screen's client area on the screen.
    gfx::Point OnScreen(int x, int y) const;
    // Runs f on the program's thread.
    void Call(const std::function<void()>& f) { p.Call(f); }

    testkit::Program p;
    bool started = false;
    // The test's folders; declared after p, so that they go before the program is ended.
    testkit::TempDir tmp{"twk-start"};
    std::filesystem::path root = tmp.path(), cd, disk, windir;
};

using testkit::Crop;
using testkit::SamePixels;

}  // namespace starttest
