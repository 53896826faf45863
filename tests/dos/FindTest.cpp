/*
 * Checks the wildcard rules and the directory search: FindFirst opens a search and delivers the
 * first entry, FindNext the following ones until it returns 18, and FindClose releases the search.
 * An entry is delivered when its name fits the pattern and its attributes pass the filter. Entries
 * come in the host's directory order, so tests sort the names unless the order itself is under
 * test. Attributes are derived from host permissions, a leading dot, the kind of drive and the
 * TWK_SYSFILES setting.
 */
#include <dirent.h>
#include <utime.h>

#include <ctime>

#include "DosFixture.h"

using namespace dostest;

namespace {

class FindTest : public DosTest {
protected:
    // A search that runs to its end: "no more files".
    std::vector<std::string> Names(const std::string& pattern, unsigned attr, int* firstResult = nullptr) {
        int last = 0;
        std::vector<std::string> names = SearchNames(pattern, attr, firstResult, &last);
        EXPECT_EQ(last, 18);
        return names;
    }
    // Sorts by byte value, which the expected lists must follow: "." comes before letters and
    // capitals before small letters, so "level1.dat" stands after "LEVEL1.WAD".
    static std::vector<std::string> Sorted(std::vector<std::string> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
};

struct MatchCase {
    const char* name;
    const char* pattern;
    bool matches;
};

// Runs without the fixture, so it sets the code page itself; the row with \xe4 and \xc4 needs it
// to compare without regard to case.
TEST(MatchesPattern, DosWildcardRules) {
    ::setenv("TWK_CODEPAGE", "1252", 1);
    // Base name and extension are matched separately, split at the last dot: "A.B.C" has the base
    // "A.B", so "*.C" fits and "A.*" does not. A "?" also fits a missing character at the end, as
    // "A" against "A?" shows. Text after a star still counts, and "*." takes only names without an
    // extension.
    const MatchCase cases[] = {
        {"LEVEL1.WAD", "*.*", true},    {"LEVEL1", "*.*", true},       {"LEVEL1", "LEVEL1.*", true},
        {"LEVEL1.WAD", "LEVEL1.*", true}, {"LEVEL10.WAD", "LEVEL1.*", false}, {"level1.wad", "LEVEL1.WAD", true},
        {"AB", "A?", true},             {"A", "A?", true},             {"ABC", "A?", false},
        {"A.TX", "*.TX?", true},        {"A.T", "*.T??", true},        {"A.TXT", "*.T?", false},
        {"A", "?", true},               {"A.TXT", "*.", false},        {"A", "*.", true},
        {"ABCD.TXT", "A*D.TXT", true},  {"ABCE.TXT", "A*D.TXT", false}, {"A.B.C", "*.C", true},
        {"A.B.C", "A.*", false},        {"\xe4rger.txt", "\xc4RGER.*", true},  // ä and Ä in 1252
        {".", "*.*", true},             {"..", "*.*", true},           {".", "*", true},
        {".", "A*", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dos::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " against " << c.pattern;
}

TEST_F(FindTest, NameDotStarFindsTheBaseNameWithAnyExtension) {
    // LEVEL10.WAD is the trap: a plain prefix comparison with "LEVEL1" would let it in. LEVEL1 has
    // no extension at all and must still fit ".*".
    for (const char* n : {"LEVEL1.WAD", "LEVEL1.TXT", "LEVEL1", "LEVEL10.WAD", "level1.dat", "OTHER.WAD"})
        WriteFile(cd() / "DOOM" / n, "x");
    EXPECT_EQ(Sorted(Names("D:\\doom\\LEVEL1.*", dos::faAnyFile)),
              (std::vector<std::string>{"LEVEL1", "LEVEL1.TXT", "LEVEL1.WAD", "level1.dat"}));
    EXPECT_EQ(Sorted(Names("D:\\DOOM\\LEVEL?.WAD", 0)), (std::vector<std::string>{"LEVEL1.WAD"}));
}

TEST_F(FindTest, EntriesComeInTheHostsOrderWithDotEntriesFirstInASubfolder) {
    // 7 and 24 share no factor, so i * 7 % 24 gives each number from 0 to 23 once, in the order 0,
    // 7, 14, 21, 4 and so on. The files are thus not created in sorted order, which would make a
    // sorting search look right.
    for (int i = 0; i < 24; ++i) WriteFile(fixed() / "SUB" / ("F" + std::to_string((i * 7) % 24) + ".DAT"), "x");
    std::vector<std::string> hostOrder;
    // Lists the folder directly for comparison. The dot entries are left out because the host may
    // report them anywhere, while the search must put them first.
    DIR* d = ::opendir((fixed() / "SUB").c_str());
    while (const dirent* e = ::readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") hostOrder.push_back(e->d_name);
    ::closedir(d);

    std::vector<std::string> expected = {".", ".."};
    expected.insert(expected.end(), hostOrder.begin(), hostOrder.end());
    EXPECT_EQ(Names("E:\\SUB\\*.*", dos::faAnyFile), expected);
    // Without the folder bit the folder's own entries stay out.
    EXPECT_EQ(Names("E:\\SUB\\*.*", 0), hostOrder);
    // A drive's root has no "." or "..".
    EXPECT_EQ(Names("E:\\*.*", dos::faAnyFile), std::vector<std::string>{"SUB"});
}

TEST_F(FindTest, AttributeFilter) {
    WriteFile(fixed() / "L" / "NORMAL.TXT", "n");
    WriteFile(fixed() / "L" / "LOCKED.TXT", "r");
    fs::permissions(fixed() / "L" / "LOCKED.TXT", fs::perms::owner_read | fs::perms::group_read);
    WriteFile(fixed() / "L" / ".HIDDEN", "h");
    // This file gets its system bit from TWK_SYSFILES, set below as a list of host paths separated
    // by semicolons. The path in it that does not exist must not disturb the one after it.
    WriteFile(fixed() / "L" / "IO.SYS", "s");
    fs::create_directories(fixed() / "L" / "FOLDER");
    ::setenv("TWK_SYSFILES", ("/nonexistent;" + (fixed() / "L" / "IO.SYS").string()).c_str(), 1);

    // The filter names what may come in addition. Hidden files, system files and folders need
    // their bit, whereas read-only and archive files are found even with 0, as LOCKED.TXT shows.
    EXPECT_EQ(Sorted(Names("E:\\L\\*.*", 0)), (std::vector<std::string>{"LOCKED.TXT", "NORMAL.TXT"}));
    EXPECT_EQ(Sorted(Names("E:\\L\\*.*", dos::faReadOnly | dos::faArchive)),
              (std::vector<std::string>{"LOCKED.TXT", "NORMAL.TXT"}));
    EXPECT_EQ(Sorted(Names("E:\\L\\*.*", dos::faHidden)), (std::vector<std::string>{".HIDDEN", "LOCKED.TXT", "NORMAL.TXT"}));
    EXPECT_EQ(Sorted(Names("E:\\L\\*.*", dos::faSysFile)), (std::vector<std::string>{"IO.SYS", "LOCKED.TXT", "NORMAL.TXT"}));
    EXPECT_EQ(Sorted(Names("E:\\L\\*.*", dos::faDirectory)),
              (std::vector<std::string>{".", "..", "FOLDER", "LOCKED.TXT", "NORMAL.TXT"}));
    // The seven are ".", "..", FOLDER, NORMAL.TXT, LOCKED.TXT, .HIDDEN and IO.SYS.
    EXPECT_EQ(Names("E:\\L\\*.*", dos::faAnyFile).size(), 7u);

    bool ok = false;
    EXPECT_EQ(dos::GetAttributes("E:\\L\\NORMAL.TXT", &ok), unsigned(dos::faArchive));
    EXPECT_TRUE(ok);
    EXPECT_EQ(dos::GetAttributes("E:\\L\\LOCKED.TXT"), unsigned(dos::faArchive | dos::faReadOnly));
    EXPECT_EQ(dos::GetAttributes("E:\\L\\.HIDDEN"), unsigned(dos::faArchive | dos::faHidden));
    EXPECT_EQ(dos::GetAttributes("E:\\L\\IO.SYS"), unsigned(dos::faArchive | dos::faSysFile));
    EXPECT_EQ(dos::GetAttributes("E:\\L\\FOLDER"), unsigned(dos::faDirectory));
    EXPECT_EQ(dos::GetAttributes("E:\\"), unsigned(dos::faDirectory));
    // ok is still true from the call above, so a missing file must actively set it to false.
    dos::GetAttributes("E:\\L\\NONE", &ok);
    EXPECT_FALSE(ok);
}

TEST_F(FindTest, FilesOnACdAreReadOnly) {
    WriteFile(cd() / "INSTALL" / "LV1.TXT", "0123456789");
    dos::FindData f;
    dos::Search* h = nullptr;
    ASSERT_EQ(dos::FindFirst("D:\\INSTALL\\LV1.TXT", 0, f, h), 0);
    // A successful FindFirst hands out a search that has to be closed even when no FindNext
    // follows. The entry in f stays usable, as it was filled in by then.
    dos::FindClose(h);
    // Read-only follows from the drive being a CD-ROM, and the archive bit that files on E: carry
    // is absent.
    EXPECT_EQ(f.attr, unsigned(dos::faReadOnly));
    EXPECT_EQ(f.size, 10);
}

TEST_F(FindTest, SizeAndDosTimeOfAnEntry) {
    WriteFile(fixed() / "T.DAT", std::string(3000, 'x'));
    std::tm tm{};
    tm.tm_year = 1996 - 1900;
    tm.tm_mon = 10;  // November
    tm.tm_mday = 23;
    tm.tm_hour = 14;
    tm.tm_min = 5;
    tm.tm_sec = 41;
    // Lets mktime work out whether daylight saving time applied on that day; a wrong fixed value
    // could shift the hour.
    tm.tm_isdst = -1;
    const utimbuf times{std::mktime(&tm), std::mktime(&tm)};
    ASSERT_EQ(::utime((fixed() / "T.DAT").c_str(), &times), 0);
    dos::FindData f;
    dos::Search* h = nullptr;
    ASSERT_EQ(dos::FindFirst("E:\\T.DAT", 0, f, h), 0);
    dos::FindClose(h);
    EXPECT_EQ(f.size, 3000);
    // The upper half is the date: years since 1980, month and day in 7, 4 and 5 bits. 1996 becomes
    // 16, and November is 11 here although tm_mon counts it as 10.
    EXPECT_EQ(f.time >> 16, (16u << 9) | (11u << 5) | 23u);
    // The lower half is the time, with seconds kept in steps of two: 41 is stored as 20, so an odd
    // second is lost.
    EXPECT_EQ(f.time & 0xFFFF, (14u << 11) | (5u << 5) | 20u);
}

TEST_F(FindTest, SearchErrors) {
    WriteFile(fixed() / "A.TXT", "x");
    dos::FindData f;
    dos::Search* h = nullptr;
    EXPECT_EQ(dos::FindFirst("E:\\NOFOLDER\\*.*", dos::faAnyFile, f, h), 3);
    EXPECT_EQ(dos::FindFirst("E:\\A.TXT\\*.*", dos::faAnyFile, f, h), 3);
    // The folder exists but nothing in it fits, so the first call already returns the 18 that
    // otherwise ends a search. A missing folder, or a file used as one, gives 3 instead.
    EXPECT_EQ(dos::FindFirst("E:\\*.WAD", dos::faAnyFile, f, h), 18);
    EXPECT_EQ(dos::FindFirst("Q:\\*.*", dos::faAnyFile, f, h), 15);
    Map('F', dos::DriveKind::NoMedium, "");
    EXPECT_EQ(dos::FindFirst("F:\\*.*", dos::faAnyFile, f, h), 21);
    EXPECT_EQ(h, nullptr);
    // A null search counts as finished, so a loop that goes on after a failed FindFirst ends
    // instead of crashing.
    EXPECT_EQ(dos::FindNext(nullptr, f), 18);
}

TEST_F(FindTest, FileExistsFindsNormalFilesOnly) {
    WriteFile(fixed() / "GAME" / "PLAIN.DAT", "x");
    WriteFile(fixed() / "GAME" / "LOCKED.DAT", "x");
    fs::permissions(fixed() / "GAME" / "LOCKED.DAT", fs::perms::owner_read);
    WriteFile(fixed() / "GAME" / ".SECRET", "x");
    WriteFile(fixed() / "GAME" / "SYSTEM.DAT", "x");
    fs::create_directories(fixed() / "GAME" / "SUB.DIR");
    ::setenv("TWK_SYSFILES", (fixed() / "GAME" / "SYSTEM.DAT").c_str(), 1);
    EXPECT_TRUE(dos::FileExistsNormal("E:\\game\\plain.dat"));
    EXPECT_TRUE(dos::FileExistsNormal("E:\\GAME\\LOCKED.DAT"));
    // Wildcards work in the last part of the path only; the same kind of pattern in a folder name,
    // as in the last check, finds nothing.
    EXPECT_TRUE(dos::FileExistsNormal("E:\\GAME\\P*.?AT"));
    EXPECT_FALSE(dos::FileExistsNormal("E:\\GAME\\.SECRET"));
    EXPECT_FALSE(dos::FileExistsNormal("E:\\GAME\\SYSTEM.DAT"));
    EXPECT_FALSE(dos::FileExistsNormal("E:\\GAME\\SUB.DIR"));
    EXPECT_FALSE(dos::FileExistsNormal("E:\\GAME"));
    EXPECT_FALSE(dos::FileExistsNormal("E:\\GAME\\"));
    EXPECT_FALSE(dos::FileExistsNormal("E:\\G*\\PLAIN.DAT"));
}

}  // namespace
