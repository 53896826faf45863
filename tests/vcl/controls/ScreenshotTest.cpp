// The dialog with every control kind, on the SDL backend under its own Xvfb, photographed from
// the X screen into the build folder (all_controls.png and .bmp) for people to look at.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "ControlsFixture.h"

// Starts a private X server and the showcase program as child processes, photographs the server's
// root window and checks a few pixels of the picture. Each child shows that it is up by something
// on disk: the server by its socket, the program by the ready file whose path it is given. WaitFor
// polls for these signs, and Stop ends the children before the assertions on the results, because
// a failed ASSERT leaves the test at once. Without Xvfb or import the test skips itself.
extern char** environ;

namespace controls_test {
namespace {

bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Returns the child's process id, or -1 if it could not be started. The program is looked up on
// PATH, and a dir that is given becomes the working folder of the child only.
pid_t Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
            const std::string& dir = {}) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // The given variables replace those of this process (the tests run with the headless backend).
    std::vector<std::string> env = extraEnv;
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        // The key keeps its equals sign, so that "DISPLAY=" replaces DISPLAY but not a longer name
        // that begins the same way.
        const std::string key = v.substr(0, v.find('=') + 1);
        if (std::none_of(extraEnv.begin(), extraEnv.end(), [&](const std::string& x) { return x.rfind(key, 0) == 0; }))
            env.push_back(v);
    }
    std::vector<char*> envp;
    // The pointers are taken only once env has stopped growing, since a push_back can move the
    // strings and leave earlier pointers dangling.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!dir.empty()) posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

// Asks the child to end, gives it about a second (50 waits of 20 ms), then kills it. On both ways
// waitpid collects the child, so no zombie stays behind.
void Stop(pid_t pid) {
    // Spawn's -1 must not reach kill, where it would mean every process this user may signal.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
}

// Polls about every 20 ms. Only the sleeps count towards ms, so a slow check such as taking a
// picture stretches the real time beyond it.
template <class Pred>
bool WaitFor(Pred done, int ms) {
    for (int waited = 0; waited < ms; waited += 20) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look, for a condition that came true during the final sleep.
    return done();
}

TEST(ScreenshotTest, EveryControlKindLooksLikeADialogOf1995) {
    if (!OnPath("Xvfb") || !OnPath("import")) GTEST_SKIP() << "Xvfb or ImageMagick's import is missing";
    int display = 90;
    while (fs::exists("/tmp/.X" + std::to_string(display) + "-lock")) ++display;
    const std::string name = ":" + std::to_string(display);
    const pid_t xvfb = Spawn({"Xvfb", name, "-screen", "0", "800x600x24", "-nolisten", "tcp", "-noreset"}, {});
    ASSERT_GT(xvfb, 0);
    const bool up = WaitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(display)); }, 5000);
    // The server has to be stopped before the ASSERT, which returns from the test when it fails.
    if (!up) Stop(xvfb);
    ASSERT_TRUE(up) << "Xvfb did not start";

    TempDir drives;
    for (const char* d : {"c/GAMES/DOOM2", "c/GAMES/DUKE3D", "c/TEMP", "c/WINDOWS", "d/INSTALL", "d/LEVELS"})
        fs::create_directories(drives / d);
    const std::string ready = (drives / "ready").string();
    const std::string table = "C=fixed:" + (drives / "c").string() + ":HOME;D=cdrom:" + (drives / "d").string() +
                              ":TWKCD;E=nomedia";
    const pid_t program = Spawn({TWK_SHOWCASE_PROGRAM, ready},
                                {"DISPLAY=" + name, "TWK_BACKEND=sdl", "SDL_AUDIODRIVER=dummy", "TWK_DRIVES=" + table,
                                 "TWK_CODEPAGE=1252"},
                                (drives / "c" / "GAMES").string());
    const bool shown = program > 0 && WaitFor([&] { return fs::exists(ready); }, 15000);

    // The dialog's client area begins inside a 4-pixel frame and an 18-pixel caption bar.
    const int cx = 120 + 4, cy = 90 + 4 + 18;
    const std::string png = std::string(TWK_SHOWCASE_OUT) + "/all_controls.png";
    const std::string bmp = std::string(TWK_SHOWCASE_OUT) + "/all_controls.bmp";
    std::optional<gfx::Bitmap> image;
    // Photograph the X screen until the dialog has reached it.
    const bool taken = shown && WaitFor(
                                    [&] {
                                        // Removes the pictures of an earlier try or run, so that a
                                        // stale file cannot pass for a new one.
                                        fs::remove(png);
                                        fs::remove(bmp);
                                        if (std::system(("import -display " + name + " -window root " + png).c_str()) != 0 ||
                                            std::system(("convert " + png + " BMP3:" + bmp).c_str()) != 0)
                                            return false;
                                        const std::string bytes = ReadFile(bmp);
                                        image = gfx::LoadBmp({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
                                        // The ready file can appear before the window is drawn on
                                        // the X screen, so a try counts only when the point (129,
                                        // 117) shows the dialog's grey.
                                        return image && image->pixels.GetPixel(cx + 5, cy + 5) == kFace;
                                    },
                                    10000);
    Stop(program);
    Stop(xvfb);
    ASSERT_TRUE(shown) << "the showcase did not come up";
    ASSERT_TRUE(taken) << "no screenshot of the dialog in " << png;
    const gfx::Surface& s = image->pixels;
    EXPECT_EQ(s.GetPixel(cx + 5, cy + 5), kFace);                         // the grey face of the dialog
    EXPECT_EQ(s.GetPixel(cx + 12 + 120, cy + 28 + 2 + 13 * 5 + 6), kWhite);  // inside the list box
    // Entries are 13 pixels high: 13 * 2 + 6 is the middle of the third entry, 13 * 5 + 6 above
    // that of the sixth.
    EXPECT_EQ(s.GetPixel(cx + 12 + 120, cy + 28 + 2 + 13 * 2 + 6), kNavy);   // its selected entry
    EXPECT_EQ(s.GetPixel(cx + 386 + 8 + 1, cy + 28 + 8 + 1), kRed);          // the picture in the panel
}

}  // namespace
}  // namespace controls_test
