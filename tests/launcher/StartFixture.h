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
