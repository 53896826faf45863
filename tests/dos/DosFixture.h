// Temporary host folders mapped as drives, and an environment put back after each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Dos.h"
#include "TempFiles.h"

namespace dostest {

namespace fs = std::filesystem;

using testkit::ReadFile;
using testkit::WriteFile;

// Saves the variables a test may change and restores them afterwards.
class EnvGuard {
public:
    EnvGuard() {
        for (const char* n : {"TWK_DRIVES", "TWK_SETTINGS", "TWK_CODEPAGE", "TWK_SYSFILES", "TWK_WINDIR", "HOME",
                              "XDG_CONFIG_HOME", "PATH", "LANG", "LC_ALL", "LC_CTYPE"}) {
            const char* v = ::getenv(n);
            // An unset variable is kept as nullopt, apart from one set to an empty string, so the
            // destructor can unset it again.
            saved_[n] = v ? std::optional<std::string>(v) : std::nullopt;
        }
        char buf[4096];
        cwd_ = ::getcwd(buf, sizeof buf) ? buf : "/";
    }
    ~EnvGuard() {
        for (const auto& [n, v] : saved_) {
            if (v) ::setenv(n.c_str(), v->c_str(), 1);
            else ::unsetenv(n.c_str());
        }
        // A destructor has no way to return an error, so a failed return to the old folder is
        // recorded as a test failure.
        if (::chdir(cwd_.c_str()) != 0) ADD_FAILURE() << "cannot return to " << cwd_;
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
    std::string cwd_;
};

// A fixture with drive E: (fixed) and D: (CD-ROM) on folders of its own, Western code page.
class DosTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* n : {"TWK_DRIVES", "TWK_SETTINGS", "TWK_SYSFILES", "TWK_WINDIR", "LC_ALL", "LC_CTYPE"})
            ::unsetenv(n);
        ::setenv("TWK_CODEPAGE", "1252", 1);
        // Zero withdraws a code page declared by an earlier test, since the declaration outlives
        // the fixture. The drive table, file mode and fault hook are shared in the same way.
        dos::DeclareCodePage(0);
        dos::ResetDrives();
        fs::create_directories(fixed());
        fs::create_directories(cd());
        Map('E', dos::DriveKind::Fixed, fixed(), "WORK");
        Map('D', dos::DriveKind::CdRom, cd(), "TWKCD");
        // Mode 2 asks for reading and writing. Tests that open files on D: must first choose mode
        // 0, or the open fails with 5.
        dos::SetFileMode(2);
        dos::SetFaultHook(nullptr);
    }
    // Runs before the members are destroyed, so no drive still points into the temporary folder
    // when it goes.
    void TearDown() override {
        dos::SetFaultHook(nullptr);
        dos::ResetDrives();
    }

    // The root is passed on without being created, which lets a test map a drive to a folder that
    // does not exist.
    static void Map(char letter, dos::DriveKind kind, const fs::path& root, const std::string& label = "") {
        dos::Drive d;
        d.letter = letter;
        d.kind = kind;
        d.hostRoot = root.string();
        d.label = label;
        dos::SetDrive(d);
    }

    // What a search finds, in its order; the first call's result and the one that ended it.
    static std::vector<std::string> SearchNames(const std::string& pattern, unsigned attr, int* first = nullptr,
                                                int* last = nullptr) {
        std::vector<std::string> names;
        dos::FindData f;
        dos::Search* h = nullptr;
        int e = dos::FindFirst(pattern, attr, f, h);
        if (first) *first = e;
        for (; e == 0; e = dos::FindNext(h, f)) names.push_back(f.name);
        if (last) *last = e;
        dos::FindClose(h);
        EXPECT_EQ(h, nullptr);
        return names;
    }

    fs::path fixed() const { return tmp_ / "fixed"; }
    fs::path cd() const { return tmp_ / "cd"; }

    EnvGuard env_;
    testkit::TempDir tmp_{"twkdos"};
};

}  // namespace dostest
