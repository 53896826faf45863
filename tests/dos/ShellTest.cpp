/*
 * Checks what ShellExecute does with a request: an interceptor may answer it first, programs are
 * started as child processes, and addresses and documents go to the desktop opener. Children run
 * on their own, so their scripts write what they received to out_, and the tests wait for that
 * file before reading it. A result above 32 means success, smaller ones are error codes. The
 * interceptor outlives a single test, so the fixture clears it before and after each one.
 */
#include <dirent.h>

#include <chrono>
#include <sstream>
#include <thread>

#include "DosFixture.h"
#include "Services.h"

using namespace dostest;

namespace {

// Waits for a file a started program writes, a bounded number of times.
bool WaitForFile(const fs::path& p) {
    // The sleeps add up to about five seconds before giving up. The size is tested as well because
    // a shell redirection creates the file empty before anything is written.
    for (int i = 0; i < 500; ++i) {
        if (fs::exists(p) && fs::file_size(p) > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let the writer finish
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// Reads the stat file of each entry in /proc and counts processes in state Z whose parent is this
// process. Entries without a readable stat file, such as a process that has just ended, are
// skipped.
int ZombieChildren() {
    int zombies = 0;
    const std::string self = std::to_string(::getpid());
    DIR* d = ::opendir("/proc");
    while (const dirent* e = ::readdir(d)) {
        std::ifstream in(std::string("/proc/") + e->d_name + "/stat");
        std::string stat;
        if (!std::getline(in, stat)) continue;
        // The command name in parentheses may contain blanks or parentheses itself, so parsing
        // starts after the last closing one. From "12 (a b) Z 7" this leaves "Z 7", the state and
        // the parent's id.
        std::istringstream fields(stat.substr(stat.rfind(')') + 2));
        std::string state, ppid;
        fields >> state >> ppid;
        if (ppid == self && state == "Z") ++zombies;
    }
    ::closedir(d);
    return zombies;
}

class ShellTest : public DosTest {
protected:
    void SetUp() override {
        DosTest::SetUp();
        win::SetShellInterceptor(nullptr);
        out_ = tmp_ / "out.txt";
    }
    void TearDown() override {
        win::SetShellInterceptor(nullptr);
        DosTest::TearDown();
    }
    void Script(const fs::path& p, const std::string& body) {
        // The host can start the script directly only with both the interpreter line and the
        // execute permission set below.
        WriteFile(p, "#!/bin/sh\n" + body);
        fs::permissions(p, fs::perms::owner_all);
    }
    // A desktop opener of our own, first on the PATH, that writes down its arguments.
    void FakeOpener() {
        // Each argument gets a line of its own, so an address that was split at a blank would show
        // up as two lines.
        Script(tmp_ / "bin" / "xdg-open", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out_.string() + "'\n");
        ::setenv("PATH", ((tmp_ / "bin").string() + ":/usr/bin:/bin").c_str(), 1);
    }
    fs::path out_;
};

TEST_F(ShellTest, TheInterceptorAnswersFirst) {
    WriteFile(cd() / "INSTALL" / "TWKGBR.EXE", "x");
    std::vector<win::ShellRequest> seen;
    win::SetShellInterceptor([&](const win::ShellRequest& r) -> std::optional<int> {
        seen.push_back(r);
        return 42;
    });
    win::ShellRequest r;
    r.file = "D:\\INSTALL\\TWKGBR.EXE";
    r.params = "TOKNGBRD";
    r.dir = "D:\\INSTALL\\";
    EXPECT_EQ(win::ShellExecute(r), 42);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].file, r.file);
    EXPECT_EQ(seen[0].params, r.params);
    EXPECT_EQ(seen[0].dir, r.dir);
    // The request never set this field, so this is its default.
    EXPECT_EQ(seen[0].showCmd, win::SW_SHOW);

    // An interceptor that declines lets the request through.
    win::SetShellInterceptor([](const win::ShellRequest&) { return std::optional<int>(); });
    r.file = "D:\\INSTALL\\NONE.EXE";
    EXPECT_EQ(win::ShellExecute(r), win::SE_ERR_FNF);
}

TEST_F(ShellTest, StartsAProgramWithAnArgumentVectorInItsFolder) {
    fs::create_directories(cd() / "Install");
    // The output is collected under a temporary name and renamed at the end, so the waiting test
    // cannot read half of it. It holds the working folder, the arguments and the inherited drive
    // table, in that order.
    Script(cd() / "Install" / "run.sh", "pwd > '" + out_.string() + ".tmp'\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" +
                                            out_.string() + ".tmp'\nprintf '%s\\n' \"$TWK_DRIVES\" >> '" + out_.string() +
                                            ".tmp'\nmv '" + out_.string() + ".tmp' '" + out_.string() + "'\n");
    ::setenv("TWK_DRIVES", ("D=cdrom:" + cd().string() + ":TWKCD;E=" + fixed().string()).c_str(), 1);
    dos::InitDrives("");
    win::ShellRequest r;
    r.file = "d:\\INSTALL\\RUN.SH";
    // The text is split at blanks, tabs and control characters only. Quotes, $HOME and the
    // semicolon reach the program unchanged, which shows that no shell interprets them.
    r.params = "  one\ttwo  'three four' $HOME;rm \x01last";
    r.dir = "D:\\INSTALL\\";
    EXPECT_GT(win::ShellExecute(r), 32);
    ASSERT_TRUE(WaitForFile(out_));
    EXPECT_EQ(Lines(ReadFile(out_)), (std::vector<std::string>{(cd() / "Install").string(), "one", "two", "'three", "four'",
                                                                "$HOME;rm", "last", dos::DriveTableSetting()}));
    // The child is reaped: it never lingers as a zombie of ours.
    int zombies = 1;
    // The child may still be running when its file appears, and it is reaped some time after it
    // ends, so the count is polled for up to about five seconds.
    for (int i = 0; i < 500 && (zombies = ZombieChildren()) > 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(zombies, 0);
}

TEST_F(ShellTest, WithoutAFolderTheProgramStartsInTheCurrentDirectory) {
    fs::create_directories(fixed() / "Work");
    Script(cd() / "tool", "pwd > '" + out_.string() + "'\n");
    ASSERT_TRUE(dos::SetCurrentDir("E:\\WORK"));
    win::ShellRequest r;
    r.file = "D:\\TOOL";
    // The request names no folder, so the program runs in the DOS current directory on E: and not
    // in its own folder on D:.
    EXPECT_GT(win::ShellExecute(r), 32);
    ASSERT_TRUE(WaitForFile(out_));
    EXPECT_EQ(Lines(ReadFile(out_)), std::vector<std::string>{(fixed() / "Work").string()});
}

TEST_F(ShellTest, AnAddressWithoutSchemeGoesToTheDesktopAsHttp) {
    FakeOpener();
    win::ShellRequest r;
    r.file = "host.example/index.htm";
    // Parameters are dropped for an address; the opener receives a single argument.
    r.params = "host.example";
    EXPECT_GT(win::ShellExecute(r), 32);
    ASSERT_TRUE(WaitForFile(out_));
    EXPECT_EQ(Lines(ReadFile(out_)), std::vector<std::string>{"http://host.example/index.htm"});
}

TEST_F(ShellTest, AddressesAndDocumentsGoToTheDesktopAsOneArgument) {
    FakeOpener();
    WriteFile(cd() / "README.TXT", "x");
    struct Case {
        std::string file, expected;
    } cases[] = {
        {"https://host.example/a b", "https://host.example/a b"},
        {"mailto:someone@host.example", "mailto:someone@host.example"},
        {"host.example:8080/x", "http://host.example:8080/x"},
        {"d:\\readme.txt", (cd() / "README.TXT").string()},
    };
    for (const auto& c : cases) {
        // Without this, WaitForFile would return at once with the output of the previous case.
        fs::remove(out_);
        win::ShellRequest r;
        r.file = c.file;
        r.params = "ignored";
        EXPECT_GT(win::ShellExecute(r), 32) << c.file;
        ASSERT_TRUE(WaitForFile(out_)) << c.file;
        EXPECT_EQ(Lines(ReadFile(out_)), std::vector<std::string>{c.expected}) << c.file;
    }
}

TEST_F(ShellTest, FailuresComeBackAsSmallCodes) {
    WriteFile(cd() / "NOTEXEC.EXE", "not a program");
    WriteFile(cd() / "README.TXT", "x");
    win::ShellRequest r;
    r.file = "D:\\NONE.EXE";
    EXPECT_EQ(win::ShellExecute(r), win::SE_ERR_FNF);
    // A missing folder or an unmapped drive is a path error, while a missing file in an existing
    // folder is a file error.
    r.file = "D:\\NOFOLDER\\X.EXE";
    EXPECT_EQ(win::ShellExecute(r), win::SE_ERR_PNF);
    r.file = "Q:\\X.EXE";
    EXPECT_EQ(win::ShellExecute(r), win::SE_ERR_PNF);
    r.file = "D:\\README.TXT";
    // The document itself exists, so the error comes from the starting folder alone. The field has
    // to be cleared afterwards, or the next requests would fail for the same reason.
    r.dir = "D:\\NOFOLDER";
    EXPECT_EQ(win::ShellExecute(r), win::SE_ERR_PNF);
    r.dir.clear();
    r.file = "D:\\NOTEXEC.EXE";  // named like a program, but the host cannot run it
    EXPECT_EQ(win::ShellExecute(r), win::SE_ERR_ACCESSDENIED);
    r.file.clear();
    EXPECT_EQ(win::ShellExecute(r), win::SE_ERR_FNF);

    // No desktop opener at all.
    ::setenv("PATH", (tmp_ / "empty").c_str(), 1);
    r.file = "D:\\README.TXT";
    EXPECT_EQ(win::ShellExecute(r), win::SE_ERR_NOASSOC);
    r.file = "http://host.example/";
    EXPECT_EQ(win::ShellExecute(r), win::SE_ERR_NOASSOC);
}

}  // namespace
