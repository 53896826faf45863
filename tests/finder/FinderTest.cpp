// FINDFILETWK as an outside program calls it: each case starts the C client in a process of
// its own, with the drive table in its environment and its working folder on the current drive.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TempFiles.h"

// Find copies the parent's variables from here into the client's environment, leaving out the ones
// it sets or suppresses itself.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// What a file holds does not matter to the finder.
void WriteFile(const fs::path& p) { testkit::WriteFile(p, "x"); }

// The exit code is the client's own when it ran to its end, 90 when the working folder could not
// be entered, 91 when the client could not be started, and 128 plus the signal number when a
// signal killed it. The initial -1 survives only if no pipe could be made.
struct Outcome {
    int exitCode = -1;
    std::string out;
};

class FinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Letters a case leaves absent get a folder too. Find changes into the current letter's
        // folder, so that one at least has to exist before the client starts.
        for (char l = 'C'; l <= 'Z'; ++l) fs::create_directories(Folder(l));
    }

    // The folder of a drive letter in this test.
    fs::path Folder(char letter) const { return root_ / std::string(1, static_cast<char>(letter + 32)); }

    // Every letter from C: to Z: the test does not name is absent, so that nothing but the
    // test's own drives (not even the client's folder) can answer.
    std::string Table(const std::map<char, std::string>& drives) const {
        // Drives C fixed and D nomedia give "C=fixed:<root>/c:;D=nomedia;E=absent;" and so on to
        // Z, with no semicolon at the end.
        std::string t;
        for (char l = 'C'; l <= 'Z'; ++l) {
            auto it = drives.find(l);
            std::string spec = it == drives.end() ? "absent" : it->second;
            // Only these two kinds are given a folder, between two colons. Other words, such as
            // nomedia, go into the table bare.
            if (spec == "fixed" || spec == "cdrom") spec += ":" + Folder(l).string() + ":";
            t += std::string(t.empty() ? "" : ";") + l + "=" + spec;
        }
        return t;
    }

    // Asks in the folder of the current drive, then once more in each of the later folders.
    Outcome Find(const std::string& relativePath, const std::map<char, std::string>& drives, char current,
                 const std::string& systemFiles = "", const std::vector<fs::path>& later = {},
                 const std::string& codePage = "1252") {
        const std::string table = Table(drives);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            if (std::strncmp(*e, "TWK_", 4) != 0 && std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
        env.push_back("TWK_DRIVES=" + table);
        env.push_back("TWK_CODEPAGE=" + codePage);
        env.push_back("TWK_BACKEND=headless");
        env.push_back("TWK_WINDIR=" + root_.path().string());
        if (!systemFiles.empty()) env.push_back("TWK_SYSFILES=" + systemFiles);
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string client = FINDFILE_CLIENT, dll = TWKRUN_DLL, rel = relativePath;
        std::vector<std::string> args = {client, dll, rel};
        for (const auto& f : later) args.push_back(f.string());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const std::string cwd = Folder(current).string();

        int pipefd[2];
        if (::pipe(pipefd) != 0) return {};
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(pipefd[1], 1);
            ::close(pipefd[0]);
            ::close(pipefd[1]);
            if (::chdir(cwd.c_str()) != 0) ::_exit(90);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(91);
        }
        ::close(pipefd[1]);
        Outcome o;
        char buf[256];
        for (ssize_t n; (n = ::read(pipefd[0], buf, sizeof buf)) > 0;) o.out.append(buf, static_cast<std::size_t>(n));
        ::close(pipefd[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        o.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return o;
    }

    // The drive letter the library answered, checked for a two-byte result.
    std::string Letter(const std::string& relativePath, const std::map<char, std::string>& drives, char current,
                       const std::string& systemFiles = "") {
        // A good answer is four characters, such as "1:E" and a newline: the length byte, a colon,
        // the letter. Anything else comes back as a "bad result" text, which can't equal a
        // one-letter expectation, so the caller's comparison fails and shows it.
        const Outcome o = Find(relativePath, drives, current, systemFiles);
        EXPECT_EQ(o.exitCode, 0) << "client failed for " << relativePath;
        if (o.out.size() != 4 || o.out.compare(0, 2, "1:") != 0) return "bad result: " + o.out;
        return o.out.substr(2, 1);
    }

    // The letters of one call in the current drive's folder and one in each later folder.
    std::string Letters(const std::string& relativePath, const std::map<char, std::string>& drives, char current,
                        const std::vector<fs::path>& later) {
        const Outcome o = Find(relativePath, drives, current, "", later);
        EXPECT_EQ(o.exitCode, 0) << "client failed for " << relativePath;
        std::string letters;
        std::istringstream lines(o.out);
        for (std::string line; std::getline(lines, line);)
            letters += line.size() == 3 && line.compare(0, 2, "1:") == 0 ? line.substr(2) : "?";
        return letters;
    }

    testkit::TempDir root_{"twkrun"};
};

TEST_F(FinderTest, TheCurrentDriveComesFirst) {
    const std::map<char, std::string> drives = {{'C', "fixed"}, {'D', "cdrom"}, {'E', "fixed"}};
    WriteFile(Folder('D') / "INSTALL" / "LV1.TXT");
    WriteFile(Folder('E') / "INSTALL" / "LV1.TXT");
    fs::create_directories(Folder('E') / "Work");
    // D: holds the file too and has the earlier letter, yet the current drive wins.
    EXPECT_EQ(Letter("INSTALL\\LV1.TXT", drives, 'E'), "E");
    // C: has no such file, so the search goes on from D: and stops there before it reaches E:.
    EXPECT_EQ(Letter("INSTALL\\LV1.TXT", drives, 'C'), "D");
}

TEST_F(FinderTest, ThenDToZPassingOverDrivesThatAreNotReady) {
    const std::map<char, std::string> drives = {{'C', "fixed"}, {'D', "nomedia"}, {'E', "cdrom"}, {'F', "absent"},
                                                {'G', "cdrom"}, {'H', "nomedia"}};
    WriteFile(Folder('E') / "INSTALL" / "TWKGBR.EXE");
    WriteFile(Folder('G') / "INSTALL" / "TWKGBR.EXE");
    EXPECT_EQ(Letter("INSTALL\\TWKGBR.EXE", drives, 'C'), "E");
    // The file is stored in capitals, so the library has to match names without regard to case
    // even on a file system that tells them apart.
    EXPECT_EQ(Letter("install\\twkgbr.exe", drives, 'C'), "E");
    // A drive whose folder has gone answers no size query either.
    fs::remove_all(Folder('E'));
    // The search now passes D: without a medium, E: without a folder and F: absent before G:
    // answers.
    EXPECT_EQ(Letter("INSTALL\\TWKGBR.EXE", drives, 'C'), "G");
}

TEST_F(FinderTest, ACurrentDriveAmongDToZIsTriedAgainInItsTurn) {
    const std::map<char, std::string> drives = {{'C', "fixed"}, {'D', "fixed"}, {'E', "cdrom"}, {'F', "fixed"}};
    WriteFile(Folder('F') / "DATA.BIN");
    EXPECT_EQ(Letter("DATA.BIN", drives, 'F'), "F");
    // The current E: has nothing, so D:, E: and F: are tried in turn and F: answers.
    EXPECT_EQ(Letter("DATA.BIN", drives, 'E'), "F");
    WriteFile(Folder('D') / "DATA.BIN");
    EXPECT_EQ(Letter("DATA.BIN", drives, 'F'), "F");
    // From E: the new file on D: is met before the one on F:, while the line above shows F: still
    // winning as the current drive.
    EXPECT_EQ(Letter("DATA.BIN", drives, 'E'), "D");
}

TEST_F(FinderTest, DriveCCountsOnlyAsTheCurrentDrive) {
    const std::map<char, std::string> drives = {{'C', "fixed"}, {'E', "fixed"}};
    WriteFile(Folder('C') / "ONLYC.TXT");
    EXPECT_EQ(Letter("ONLYC.TXT", drives, 'C'), "C");
    // The search after the current drive starts at D:, so the file on C: is not seen and the
    // answer is the star that stands for no drive.
    EXPECT_EQ(Letter("ONLYC.TXT", drives, 'E'), "*");
}

TEST_F(FinderTest, OnlyNormalFilesAreFound) {
    const std::map<char, std::string> drives = {{'C', "fixed"}, {'D', "cdrom"}, {'E', "fixed"}};
    // D: gets three entries that are refused for different reasons: a folder, a name with a
    // leading dot, and a file that is listed as a system file.
    fs::create_directories(Folder('D') / "LEVELS");
    WriteFile(Folder('D') / ".HIDDEN");
    WriteFile(Folder('D') / "IO.SYS");
    WriteFile(Folder('E') / "LOCKED.TXT");
    // Replaces the whole permission set, so the file can no longer be written.
    fs::permissions(Folder('E') / "LOCKED.TXT", fs::perms::owner_read);
    const std::string sys = (Folder('D') / "IO.SYS").string();
    EXPECT_EQ(Letter("LEVELS", drives, 'C', sys), "*");
    EXPECT_EQ(Letter(".HIDDEN", drives, 'C', sys), "*");
    EXPECT_EQ(Letter("IO.SYS", drives, 'C', sys), "*");
    EXPECT_EQ(Letter("IO.SYS", drives, 'C'), "D");  // the same file, not marked as a system file
    EXPECT_EQ(Letter("LOCKED.TXT", drives, 'C'), "E");  // read-only files are normal files
}

TEST_F(FinderTest, WildcardsMatchAsInADirectorySearch) {
    const std::map<char, std::string> drives = {{'C', "fixed"}, {'D', "cdrom"}, {'E', "cdrom"}, {'F', "cdrom"}};
    WriteFile(Folder('D') / "LEVELS" / "DOOM" / "README.TXT");
    WriteFile(Folder('E') / "LEVELS" / "DOOM" / "HELL1.WAD");
    WriteFile(Folder('F') / "LEVELS" / "DOOM" / "HELL2.WAD");
    // D: has the same folder but no .WAD in it, so a matching folder alone is not enough.
    EXPECT_EQ(Letter("LEVELS\\DOOM\\*.WAD", drives, 'C'), "E");
    EXPECT_EQ(Letter("LEVELS\\DOOM\\HELL?.*", drives, 'C'), "E");
    EXPECT_EQ(Letter("LEVELS\\DOOM\\HELL2.*", drives, 'C'), "F");
    EXPECT_EQ(Letter("LEVELS\\*\\HELL1.WAD", drives, 'C'), "*");  // no wildcards in folders
}

TEST_F(FinderTest, AJoinedPathIsTestedAsItsFirst79Characters) {
    const std::map<char, std::string> drives = {{'C', "fixed"}, {'D', "cdrom"}, {'E', "cdrom"}};
    // "D:\" and 76 characters: a folder of 40 and a file name of 35.
    const std::string folder(40, 'F');
    const std::string name = std::string(31, 'N') + ".TXT";
    const std::string rel = folder + "\\" + name;
    ASSERT_EQ(3 + rel.size(), 79u);
    WriteFile(Folder('D') / folder / name);
    // On E: the full path has 83 characters, four more than the 79 that are tested.
    WriteFile(Folder('E') / folder / (name + "MORE"));
    // The request is cut after ".TXT", which turns it into exactly the name stored on D:.
    EXPECT_EQ(Letter(rel + "MORE", drives, 'C'), "D");
    fs::remove(Folder('D') / folder / name);
    EXPECT_EQ(Letter(rel + "MORE", drives, 'C'), "*");  // E: holds the long name, which is never asked for
}

TEST_F(FinderTest, NoDriveHoldsTheFile) {
    const std::map<char, std::string> drives = {{'C', "fixed"}, {'D', "cdrom"}, {'Z', "fixed"}};
    WriteFile(Folder('Z') / "OTHER.TXT");
    EXPECT_EQ(Letter("MISSING.TXT", drives, 'C'), "*");
    // Z: is the last letter tried, so this shows that the search runs to its end.
    EXPECT_EQ(Letter("OTHER.TXT", drives, 'C'), "Z");
    EXPECT_EQ(Letter("", drives, 'C'), "*");
}

// The caller's ANSI name finds the file whatever its characters, those that OEM cannot hold too.
TEST_F(FinderTest, ANameIsFoundAsTheCallerSpellsIt) {
    const std::map<char, std::string> drives = {{'C', "fixed"}, {'D', "cdrom"}, {'E', "fixed"}};
    struct Case {
        const char* codePage;
        std::string ansi;  // as the caller passes it
        const char* host;  // the file on E:, in UTF-8
    };
    const Case cases[] = {
        {"1252", "\x8akoda.txt", "Škoda.txt"},
        {"1252", "\x80uro \x8c\x9cuvre.txt", "€uro Œœuvre.txt"},
        {"1252", "\x9a\x8e\x9e\x9f.txt", "šŽžŸ.txt"},
        {"1252", "Trade\x99 \x93q\x94 \x91q\x92.txt", "Trade™ “q” ‘q’.txt"},
        {"1252", "Caf\xe9.txt", "Café.txt"},
        {"1250", "\x8cl\xb9sk.txt", "Śląsk.txt"},
    };
    for (const Case& c : cases) {
        WriteFile(Folder('E') / c.host);
        const Outcome o = Find(c.ansi, drives, 'C', "", {}, c.codePage);
        EXPECT_EQ(o.out, "1:E\n") << c.host;
        fs::remove(Folder('E') / c.host);
    }
    // Nor does a name stand for another one that OEM spells with the same byte (0x8A is è there).
    WriteFile(Folder('E') / "èkoda.txt");
    EXPECT_EQ(Letter("\x8akoda.txt", drives, 'C'), "*");
    EXPECT_EQ(Letter("\xe8koda.txt", drives, 'C'), "E");
}

// Without a current directory of its own choice, the caller's working folder at each call
// gives the current drive.
TEST_F(FinderTest, TheCurrentDriveFollowsTheCallersWorkingFolder) {
    const std::map<char, std::string> drives = {{'C', "fixed"}, {'D', "cdrom"}, {'E', "fixed"}};
    WriteFile(Folder('C') / "HERE.TXT");
    WriteFile(Folder('E') / "HERE.TXT");
    fs::create_directories(Folder('C') / "Work");
    fs::create_directories(Folder('E') / "Sub");
    // E:, then C:\Work (C: counts only as the current drive), D: (E: then answers in its turn),
    // a folder on no drive (the caller's fallback, C:), and E:\Sub.
    EXPECT_EQ(Letters("HERE.TXT", drives, 'E',
                      {Folder('C') / "Work", Folder('D'), root_.path(), Folder('E') / "Sub"}),
              "ECECE");
}

TEST_F(FinderTest, OnlyTheTwoNamesAreExported) {
    // Lists the dynamic symbols the library itself defines; those it only imports are left out.
    const std::string cmd = std::string("nm -D --defined-only '") + TWKRUN_DLL + "'";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
        std::istringstream fields(line);
        std::string addr, type, name;
        fields >> addr >> type >> name;
        if (!name.empty()) names.insert(name);
    }
    ASSERT_EQ(::pclose(p), 0);
    // Comparing whole sets makes an additional export fail the test as surely as a missing one.
    EXPECT_EQ(names, (std::set<std::string>{"FINDFILETWK", "WEP"}));
}

}  // namespace
