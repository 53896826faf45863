#include "StartFixture.h"

#include <fstream>
#include <stdexcept>

#include "Start.h"
#include "abouttwk.h"

namespace fs = std::filesystem;

namespace starttest {

StartTest::StartTest() {
    cd = root / "cd";
    disk = root / "disk";
    windir = root / "windows";
    fs::create_directories(cd / "INSTALL");
    fs::create_directories(disk);
    fs::create_directories(windir);
    // The program's own file, so that its path is known to the drive table.
    std::ofstream(cd / "START.EXE").put('\0');
}

StartTest::~StartTest() = default;

void StartTest::TearDown() {
    if (!started || p.Finished()) return;
    const auto box = AboutBox();
    if (box && !box->visible) p.Call([] { SHOWABOUTTWK(3, 0, 0); });
}

void StartTest::Start(char letter) {
    testkit::Launch l;
    l.exe = (cd / "START.EXE").string();
    // C: is a folder of the test's own, so that no drive holds the test program itself.
    l.env = {{"TWK_DRIVES", "C=" + disk.string() + ";" + std::string(1, letter) + "=cdrom:" + cd.string() + ":TWKCD"},
             {"TWK_WINDIR", windir.string()}};
    started = true;
    p.Start(StartMain, l);
}

void StartTest::StartToLanguageScreen(char letter) {
    Start(letter);
    p.Advance(5000);
}

std::optional<testkit::WindowInfo> StartTest::WindowOfClient(int w, int h) const {
    for (const auto& info : p.Windows())
        if (info.client.Width() == w && info.client.Height() == h) return info;
    return std::nullopt;
}

gfx::Point StartTest::OnScreen(int x, int y) const {
    const auto screen = LanguageScreen();
    if (!screen) throw std::runtime_error("no language screen");
    return screen->ClientPoint(x, y);
}

}  // namespace starttest
