// A setting whose value the system cannot use ends the program with a message that names the
// setting, where it came from and what it accepts, instead of running on with a default.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "Dos.h"
#include "Gfx.h"
#include "HeadlessBackend.h"
#include "WinSys.h"

namespace {

namespace fs = std::filesystem;

// Each case runs in a fresh process (the settings are read once per process, some at load).
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Named after the test, not the process: each death test's process finds the same folder.
        dir_ = fs::path(::testing::TempDir()) /
               (std::string("twk_settings_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        std::ofstream(dir_ / "A.TXT") << "a";
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

struct Case {
    const char* name;
    std::string value;
    std::function<void()> read;  // what reads the setting
    const char* accepted;
    const char* shown = nullptr;  // the value as the message quotes it, when not all of it
};

// A text as a regular expression (death tests match their output with one) that matches it alone.
std::string Literal(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) out += '\\';
        out += c;
    }
    return out;
}

TEST_F(SettingsTest, ABadValueEndsTheProgramNamingTheSettingAndWhatItAccepts) {
    const std::string file = (dir_ / "A.TXT").string();
    const Case cases[] = {
        {"TWK_BACKEND", "SDL", [] { win::CurrentBackend(); }, "sdl, headless"},
        {"TWK_BACKEND", "x11", [] { win::CurrentBackend(); }, "sdl, headless"},
        {"TWK_CODEPAGE", "437", [] { dos::AnsiCodePage(); }, "1252, 1250"},
        {"TWK_CODEPAGE", "1250 ", [] { dos::AnsiCodePage(); }, "1252, 1250"},
        {"TWK_SCREEN", "800", [] { win::HeadlessBackend::ScreenFromSetting(); }, "WxH, width and height from 1 to 16384"},
        {"TWK_SCREEN", "0x600", [] { win::HeadlessBackend::ScreenFromSetting(); }, "WxH"},
        {"TWK_SCREEN", "800x600x", [] { win::HeadlessBackend::ScreenFromSetting(); }, "WxH"},
        {"TWK_SCREEN", "20000x600", [] { win::HeadlessBackend::ScreenFromSetting(); }, "WxH"},
        {"TWK_DRIVES", "C=/tmp;Z=bogus", [] { dos::InitDrives(""); }, "entries L=SPEC separated by ;", "Z=bogus"},
        {"TWK_DRIVES", "7=/x", [] { dos::InitDrives(""); }, "L a drive letter"},
        {"TWK_DRIVES", "D=cdrom:relative/cd", [] { dos::InitDrives(""); }, "cdrom:/folder[:LABEL]"},
        {"TWK_FONTDIR", "/nonexistent/fonts", [] { gfx::FontDirectory(); }, "an existing folder"},
        {"TWK_FONTDIR", file, [] { gfx::FontDirectory(); }, "an existing folder"},
        {"TWK_WINDIR", "/nonexistent/windows", [] { dos::WindowsDirectoryHost(); }, "an existing folder"},
        {"TWK_SYSFILES", "IO.SYS", [] { dos::GetAttributes("C:\\A.TXT"); }, "absolute host paths separated by ;"},
        {"TWK_SETTINGS", "/nonexistent/settings", [] { dos::GetSetting("TWK_UNSET_HERE"); }, "a readable file of lines NAME=VALUE"},
    };
    for (const Case& c : cases) {
        ::setenv("TWK_DRIVES", ("C=" + dir_.string()).c_str(), 1);
        ::setenv(c.name, c.value.c_str(), 1);
        const std::string shown = c.shown ? c.shown : c.value;
        EXPECT_EXIT(c.read(), ::testing::ExitedWithCode(1),
                    Literal("twkwin: bad value \"" + shown + "\" of the setting " + c.name + " in the environment; accepted: ") +
                        ".*" + Literal(c.accepted))
            << c.name << "=" << c.value;
        ::unsetenv(c.name);
    }
    ::unsetenv("TWK_DRIVES");
}

// The message quotes the value (for the drive table, the entry at fault) and says which file
// held it when it came from the settings file.
TEST_F(SettingsTest, TheMessageQuotesTheValueAndItsFile) {
    ::unsetenv("TWK_CODEPAGE");
    ::unsetenv("TWK_DRIVES");
    const std::string settings = (dir_ / "settings").string();
    std::ofstream(settings) << "# chosen by hand\nTWK_CODEPAGE = 850\nTWK_DRIVES=C=/tmp;Q=floppy\n";
    ::setenv("TWK_SETTINGS", settings.c_str(), 1);
    EXPECT_EXIT(dos::AnsiCodePage(), ::testing::ExitedWithCode(1),
                Literal("twkwin: bad value \"850\" of the setting TWK_CODEPAGE in the settings file " + settings +
                        "; accepted: 1252, 1250\n"));
    EXPECT_EXIT(dos::InitDrives(""), ::testing::ExitedWithCode(1),
                Literal("twkwin: bad value \"Q=floppy\" of the setting TWK_DRIVES in the settings file"));
    // A line that is no NAME=VALUE is named by its number.
    std::ofstream(settings) << "TWK_CODEPAGE=1252\nTWK_WINDIR /tmp\n";
    ::unsetenv("TWK_CODEPAGE");
    EXPECT_EXIT(dos::GetSetting("TWK_CODEPAGE"), ::testing::ExitedWithCode(1),
                Literal("bad value \"" + settings + ", line 2: TWK_WINDIR /tmp\" of the setting TWK_SETTINGS"));
    ::unsetenv("TWK_SETTINGS");
}

// Good values, and empty ones (as unset), pass; the settings file gives what the environment
// does not.
TEST_F(SettingsTest, GoodAndEmptyValuesPass) {
    ::setenv("TWK_SCREEN", "1024x768", 1);
    EXPECT_EQ(win::HeadlessBackend::ScreenFromSetting().width, 1024);
    EXPECT_EQ(win::HeadlessBackend::ScreenFromSetting().height, 768);
    ::setenv("TWK_SCREEN", "", 1);
    EXPECT_EQ(win::HeadlessBackend::ScreenFromSetting().width, 800);
    ::unsetenv("TWK_SCREEN");

    const std::string settings = (dir_ / "settings").string();
    std::ofstream(settings) << "TWK_CODEPAGE=1250\nTWK_FONTDIR=" << dir_.string() << "\n";
    ::setenv("TWK_SETTINGS", settings.c_str(), 1);
    ::unsetenv("TWK_CODEPAGE");
    EXPECT_EQ(dos::AnsiCodePage(), 1250);
    EXPECT_EQ(gfx::FontDirectory(), dir_.string());
    ::setenv("TWK_CODEPAGE", "", 1);  // empty in the environment: the code page is not chosen
    dos::DeclareCodePage(1252);
    EXPECT_EQ(dos::AnsiCodePage(), 1252);
    dos::DeclareCodePage(0);
    ::unsetenv("TWK_CODEPAGE");
    ::unsetenv("TWK_SETTINGS");
}

std::string RunShell(const std::string& cmd) {
    std::string out;
    // Bounded: a program that ran on instead (headless, with nobody to end it) is ended and fails.
    if (FILE* p = ::popen(("timeout 20 " + cmd + " 2>&1; echo \"exit $?\"").c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    return out;
}

// A program ends at once, not running headless with no window (as a misspelt backend once did),
// and a setting read when the library loads ends it before it starts.
TEST(SettingsProgramTest, AProgramWithABadSettingEndsWithTheMessage) {
    const std::string program = std::string(TWK_SMOKE_PROGRAM) + " 'Bad Setting' /dev/null";
    std::string out = RunShell("env DISPLAY= TWK_BACKEND=SDL " + program);
    EXPECT_NE(out.find("twkwin: bad value \"SDL\" of the setting TWK_BACKEND in the environment; accepted: sdl, headless\n"
                       "exit 1\n"),
              std::string::npos)
        << out;
    out = RunShell("env TWK_BACKEND=headless TWK_TEST_READ_STALL_MS=slow " + program);
    EXPECT_NE(out.find("twkwin: bad value \"slow\" of the setting TWK_TEST_READ_STALL_MS in the environment; "
                       "accepted: milliseconds from 0 to 60000\nexit 1\n"),
              std::string::npos)
        << out;
}

}  // namespace
