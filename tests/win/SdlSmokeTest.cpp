// The SDL backend for real: a small program on its own Xvfb, found, dragged and clicked with
// xdotool, its pixels read back with ImageMagick's import. Skipped where those tools are missing.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool OnPath(const char* tool) {
    const std::string cmd = std::string("command -v ") + tool + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

// A child process that is killed when the test lets go of it.
class Child {
public:
    Child(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv) {
        // The extra settings replace inherited ones of the same name.
        std::vector<std::string> env = extraEnv;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('=') + 1);
            bool replaced = false;
            for (const auto& x : extraEnv) replaced = replaced || x.compare(0, name.size(), name) == 0;
            if (!replaced) env.push_back(entry);
        }
        std::vector<char*> a, e;
        for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        for (const auto& s : env) e.push_back(const_cast<char*>(s.c_str()));
        e.push_back(nullptr);
        if (::posix_spawnp(&pid_, a[0], nullptr, nullptr, a.data(), e.data()) != 0) pid_ = -1;
    }
    ~Child() {
        if (pid_ <= 0 || Exited(std::chrono::milliseconds(0))) return;
        // Asked first, so that a display server removes its lock and socket files.
        ::kill(pid_, SIGTERM);
        if (Exited(std::chrono::seconds(3))) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    bool Started() const { return pid_ > 0; }
    bool Exited(std::chrono::milliseconds within) {
        if (done_) return true;
        const auto end = std::chrono::steady_clock::now() + within;
        do {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                done_ = true;
                code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }
    int Code() const { return code_; }

private:
    pid_t pid_ = -1;
    bool done_ = false;
    int code_ = -1;
};

std::string Shell(const std::string& cmd) {
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) out += buf;
        ::pclose(p);
    }
    return out;
}

bool WaitFor(const std::function<bool()>& ok, std::chrono::milliseconds within = std::chrono::seconds(10)) {
    const auto end = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < end) {
        if (ok()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return ok();
}

std::string ReadFile(const std::string& path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Started with no display at all, a program ends with a message when it shows its first window
// instead of running where nobody can see it.
TEST(SdlSmokeTestNoDisplay, AProgramWithoutADisplayEndsWithAMessage) {
    const std::string out = Shell(std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u TWK_BACKEND ") + TWK_SMOKE_PROGRAM +
                                  " 'No Display' /dev/null 2>&1; echo \"exit $?\"");
    EXPECT_NE(out.find("cannot show a window: no display is set (set DISPLAY)\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("exit 0\n"), std::string::npos) << out;
}

// A display that does not answer: the message names it, and nothing runs on unseen.
TEST(SdlSmokeTestNoDisplay, ADisplayThatCannotBeOpenedEndsWithAMessage) {
    const std::string out = Shell(std::string("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:65000 TWK_BACKEND=sdl timeout 20 ") +
                                  TWK_SMOKE_PROGRAM + " 'No Display' /dev/null 2>&1; echo \"exit $?\"");
    EXPECT_NE(out.find("cannot show a window: cannot open the display \":65000\""), std::string::npos) << out;
    EXPECT_NE(out.find("exit 1\n"), std::string::npos) << out;
}

// Xvfb on a display it chooses itself, and the smoke program in a real window on it.
class SdlSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "xdotool", "import"})
            if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed";
        // A random display of many, not the lowest free one: other tests' servers come and go,
        // and a server that takes the number of one still shutting down may see its clients
        // reach the old one. -noreset: a client connecting while the server resets after its
        // last client left would be refused.
        std::random_device random;
        std::string number;
        for (int tries = 0; tries < 20 && number.empty(); ++tries) {
            const std::string n = std::to_string(1000 + random() % 29000);
            const std::string socket = "/tmp/.X11-unix/X" + n;
            if (fs::exists("/tmp/.X" + n + "-lock") || fs::exists(socket)) continue;
            xvfb_ = std::make_unique<Child>(std::vector<std::string>{"Xvfb", ":" + n, "-screen", "0", "1024x768x24",
                                                                     "-nolisten", "tcp", "-noreset"},
                                            std::vector<std::string>{});
            if (!xvfb_->Started()) continue;
            WaitFor([&] { return fs::exists(socket) || xvfb_->Exited(std::chrono::milliseconds(0)); });
            if (fs::exists(socket) && !xvfb_->Exited(std::chrono::milliseconds(0))) number = n;
        }
        ASSERT_FALSE(number.empty()) << "Xvfb did not start";
        env_ = "DISPLAY=:" + number + " ";

        caption_ = "TWK Smoke " + std::to_string(::getpid());
        result_ = ::testing::TempDir() + "smoke_" + std::to_string(::getpid()) + ".txt";
        std::remove(result_.c_str());
        program_ = std::make_unique<Child>(ProgramArgs(),
                                           std::vector<std::string>{"DISPLAY=:" + number, "TWK_BACKEND=sdl", "SDL_AUDIODRIVER=dummy",
                                                                    // No session bus on a private display: none is started for the program either.
                                                                    "DBUS_SESSION_BUS_ADDRESS=disabled:"});
        ASSERT_TRUE(program_->Started());
        ASSERT_TRUE(WaitFor([&] { return !Shell(env_ + "xdotool search --name '^" + caption_ + "$' 2>/dev/null").empty(); }))
            << "no window titled " << caption_;
    }
    virtual std::vector<std::string> ProgramArgs() const { return {TWK_SMOKE_PROGRAM, caption_, result_}; }

    void TearDown() override {
        program_.reset();
        xvfb_.reset();
        if (!result_.empty()) std::remove(result_.c_str());
    }

    std::string env_;  // the display, as a prefix of shell commands
    std::string caption_;
    std::string result_;
    std::unique_ptr<Child> xvfb_;
    std::unique_ptr<Child> program_;
};

TEST_F(SdlSmokeTest, DragAndClickARealWindowUnderXvfb) {
    const std::string& env = env_;
    const std::string& caption = caption_;
    const std::string& result = result_;
    Child& program = *program_;

    // The client area (at 103,121 on the screen) is red, and the caption bar navy (above its text).
    auto pixel = [&](int x, int y) {
        return Shell(env + "import -window root -depth 8 -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) + " txt:- 2>/dev/null");
    };
    EXPECT_TRUE(WaitFor([&] { return pixel(200, 200).find("#C00000") != std::string::npos; })) << pixel(200, 200);
    EXPECT_NE(pixel(270, 104).find("#000080"), std::string::npos) << pixel(270, 104);

    // Dragging the caption bar by (100, 50) moves the host's window with it.
    Shell(env + "xdotool mousemove --sync 200 110 mousedown 1");
    for (int i = 1; i <= 5; ++i)
        Shell(env + "xdotool mousemove --sync " + std::to_string(200 + 20 * i) + " " + std::to_string(110 + 10 * i));
    Shell(env + "xdotool mouseup 1");
    const std::string geometry = "xdotool search --name '^" + caption + "$' getwindowgeometry";
    EXPECT_TRUE(WaitFor([&] { return Shell(env + geometry).find("Position: 200,150") != std::string::npos; }))
        << Shell(env + geometry);

    Shell(env + "xdotool mousemove --sync 300 250 click 1");
    EXPECT_TRUE(WaitFor([&] { return ReadFile(result) == "click 97 79\n"; })) << ReadFile(result);
    EXPECT_TRUE(WaitFor([&] { return pixel(300, 250).find("#00C000") != std::string::npos; })) << pixel(300, 250);

    Shell(env + "xdotool click 1");  // the second click ends the program
    EXPECT_TRUE(program.Exited(std::chrono::seconds(10)));
    EXPECT_EQ(program.Code(), 0);
}

// A protocol error that a wake-up meets at a window just destroyed leaves the program running.
class SdlSmokeTestGoneWindow : public SdlSmokeTest {
protected:
    std::vector<std::string> ProgramArgs() const override {
        return {TWK_SMOKE_PROGRAM, caption_, result_, "send-to-gone-window"};
    }
};

TEST_F(SdlSmokeTestGoneWindow, AMessageToAGoneWindowDoesNotEndTheProgram) {
    Shell(env_ + "xdotool mousemove --sync 300 250 click 1");
    EXPECT_TRUE(WaitFor([&] { return ReadFile(result_) == "click 197 129\n"; })) << ReadFile(result_);
    EXPECT_FALSE(program_->Exited(std::chrono::milliseconds(0))) << "exit code " << program_->Code();
    // The second click ends the program, which sends another such message on its way out.
    Shell(env_ + "xdotool click 1");
    ASSERT_TRUE(program_->Exited(std::chrono::seconds(10)));
    EXPECT_EQ(program_->Code(), 0);
}

// The host's keys reach the program as the desktop's virtual keys, with the shift state and the
// control characters that a key press also types.
TEST_F(SdlSmokeTest, KeysArriveAsTheDesktopsVirtualKeys) {
    struct Case {
        const char* key;       // as xdotool names it
        const char* expected;  // the lines the program writes
    } cases[] = {
        {"Escape", "key 27 0\nchar 27\n"},
        {"Return", "key 13 0\nchar 13\n"},
        {"BackSpace", "key 8 0\nchar 8\n"},
        {"Tab", "key 9 0\nchar 9\n"},
        {"F1", "key 112 0\n"},
        {"F4", "key 115 0\n"},
        {"F12", "key 123 0\n"},
        {"Up", "key 38 0\n"},
        {"Next", "key 34 0\n"},
        {"Home", "key 36 0\n"},
        {"Delete", "key 46 0\n"},
        {"ctrl+c", "key 17 2\nkey 67 2\nchar 3\n"},
        {"shift+Down", "key 16 1\nkey 40 1\n"},
        {"KP_1", "key 97 0\nchar 49\n"},
        {"a", "key 65 0\nchar 97\n"},
        {"KP_0", "key 96 0\nchar 48\n"},
    };
    for (const Case& c : cases) {
        std::remove(result_.c_str());
        Shell(env_ + "xdotool key --clearmodifiers " + c.key);
        EXPECT_TRUE(WaitFor([&] { return ReadFile(result_) == c.expected; }, std::chrono::seconds(5)))
            << c.key << ": " << ReadFile(result_);
    }
}

// Windows are placed in screen coordinates, which a native Wayland client cannot do: a program
// asked for SDL's Wayland driver ends with a message, on a display where X11 works (the fixture's
// program shows its window there), instead of showing windows the host puts anywhere.
TEST_F(SdlSmokeTest, ANativeWaylandDriverIsRefusedWithAMessage) {
    for (const char* driver : {"wayland", "wayland,x11", "KMSDRM"}) {
        const std::string out =
            Shell(env_ + "SDL_VIDEODRIVER='" + driver + "' TWK_BACKEND=sdl SDL_AUDIODRIVER=dummy DBUS_SESSION_BUS_ADDRESS=disabled: " +
                  "timeout 20 " + TWK_SMOKE_PROGRAM + " 'Not Placed' /dev/null 2>&1; echo \"exit $?\"");
        const std::string first = std::string(driver).substr(0, std::string(driver).find(','));
        EXPECT_NE(out.find("twkwin: cannot show a window: SDL's video driver \"" + first +
                           "\" cannot place windows on the screen, which these programs need; they run on X11 (on a "
                           "Wayland desktop through XWayland: leave SDL_VIDEODRIVER unset or set it to x11)\nexit 1\n"),
                  std::string::npos)
            << driver << ": " << out;
    }
    // Asked for X11 by name, it runs: its window appears.
    Child x11({TWK_SMOKE_PROGRAM, "Placed " + caption_, "/dev/null"},
              {env_.substr(0, env_.size() - 1), "SDL_VIDEODRIVER=x11", "TWK_BACKEND=sdl", "SDL_AUDIODRIVER=dummy",
               "DBUS_SESSION_BUS_ADDRESS=disabled:"});
    ASSERT_TRUE(x11.Started());
    EXPECT_TRUE(WaitFor([&] { return !Shell(env_ + "xdotool search --name '^Placed " + caption_ + "$' 2>/dev/null").empty(); }));
}

}  // namespace
