// The run time: rounding, short strings, the command line, names, searches and untyped files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <vector>

#include "ControlsFixture.h"
#include "IniFiles.h"
#include "SysUtils.h"

namespace controls_test {
namespace {

// Checks the run-time functions by calling them directly, with no form and no program thread. The
// tests of paths and files go through the table of DOS drives, which is shared state, as are the
// file mode and the TWK_WINDIR variable; whoever changes one of these sets it again at the end.
// DriveTest does so for the drives and the file mode around each test and maps T: to a new
// temporary folder. The calls on untyped files return a code, 0 for success, and hand sizes and
// byte counts back through reference parameters.
TEST(RoundTest, HalvesGoToTheEvenNeighbour) {
    const struct {
        double x;
        long expected;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {12.5, 12}, {37.5, 38}, {-0.5, 0}, {-1.5, -2}, {0.49, 0}, {0.51, 1},
                 {216.5, 216}, {217.5, 218}};
    for (const auto& c : cases) EXPECT_EQ(vcl::Round(c.x), c.expected) << c.x;
    // The meter's case: 41 segments at 50 percent in extended precision.
    EXPECT_EQ(vcl::Round(41.0L * (50.0L / 100.0L)), 20);
}

TEST(ShortStringTest, KeepsTheFirst255Characters) {
    const std::string long300(300, 'x');
    EXPECT_EQ(vcl::ShortString(long300).Length(), 255u);
    vcl::ShortString s(std::string(250, 'a'));
    // 250 characters leave room for 5 more, so "bcdef" is kept and "ghij" is dropped.
    s += "bcdefghij";
    EXPECT_EQ(s.Length(), 255u);
    EXPECT_EQ(s.str().substr(250), "bcdef");
    const vcl::ShortString full(std::string(255, 'a'));
    // Adding to a full string drops the new character; the length must not wrap round to 0.
    EXPECT_EQ((full + 'z').Length(), 255u);
    EXPECT_EQ((vcl::ShortString("E:") + "\\" + "INSTALL").str(), "E:\\INSTALL");
}

TEST(CommandLineTest, WordsAreSplitAtBlanksAndControlCharacters) {
    // The borders between arguments do not survive: "two words" and "tab\there" give two words
    // each, the empty argument gives none, and "  padded  " loses its blanks. Five arguments after
    // the program so become six words.
    std::vector<std::string> args = {"/cd/PROG.EXE", "TWK1GBRE", "two words", "tab\there", "", "  padded  "};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    vcl::SetCommandLine(static_cast<int>(argv.size()), argv.data());
    ASSERT_EQ(vcl::ParamCount(), 6);
    const char* expected[] = {"TWK1GBRE", "two", "words", "tab", "here", "padded"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(vcl::ParamStr(i + 1), expected[i]) << i;
    // An index outside the words gives an empty string, not an error.
    EXPECT_EQ(vcl::ParamStr(7), "");
    EXPECT_EQ(vcl::ParamStr(-1), "");
}

TEST(CommandLineTest, ProgramPathIsTheExecutablesDosPath) {
    dos::ResetDrives();
    // With the host's root as drive C:, wherever the executable lies it has a DOS path.
    dos::SetDrive({'C', dos::DriveKind::Fixed, "/", ""});
    std::vector<std::string> args = {"PROG.EXE"};
    std::vector<char*> argv{args[0].data()};
    vcl::SetCommandLine(1, argv.data());
    const std::string self = vcl::ParamStr(0);
    ASSERT_GE(self.size(), 3u);
    EXPECT_EQ(self.substr(0, 3), "C:\\");
    // The right form is not enough: the DOS path has to lead back to a file that exists on the
    // host.
    EXPECT_TRUE(vcl::FileExists(self));
    dos::ResetDrives();
}

TEST(FileNameTest, NamePartFollowsTheLastBackslashOrColon) {
    EXPECT_EQ(vcl::ExtractFileName("E:\\LEVELS\\DOOM\\HELL.WAD"), "HELL.WAD");
    EXPECT_EQ(vcl::ExtractFileName("E:HELL.WAD"), "HELL.WAD");
    EXPECT_EQ(vcl::ExtractFileName("HELL.WAD"), "HELL.WAD");
    // A path that ends in a backslash has no name part, while ExtractFilePath below keeps the
    // closing backslash.
    EXPECT_EQ(vcl::ExtractFileName("E:\\LEVELS\\"), "");
    EXPECT_EQ(vcl::ExtractFilePath("E:\\LEVELS\\DOOM\\HELL.WAD"), "E:\\LEVELS\\DOOM\\");
    EXPECT_EQ(vcl::UpperCase("abc\xe4z"), "ABC\xe4Z");
    EXPECT_EQ(vcl::IntToStr(-42), "-42");
    EXPECT_EQ(vcl::Format(vcl::SFOpenError, "E:\\INSTALL\\LV1.TXT"), "Cannot open file E:\\INSTALL\\LV1.TXT");
}

// Names compare with ASCII letters folded to lower case, byte by byte and unsigned, as the run
// time compared them: '_' sorts before letters, and other bytes keep their case.
TEST(CompareTextTest, FoldsAsciiLettersOnly) {
    // The direction of the folding shows in "[" (0x5B) against "A": it sorts before 'a' (0x61) but
    // would sort after 'A' (0x41). The 0xE4 cases would come out reversed against "Z" if bytes
    // were compared as signed.
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"Tag", "TAG", 0}, {"", "", 0}, {"St95None", "st95none", 0}, {"abc", "abd", -1}, {"ab", "ABC", -1},
        {"B", "a", 1},     {"_X", "A", -1}, {"[", "A", -1},           {"\xe4", "\xc4", 1}, {"\xe4", "Z", 1},
    };
    for (const auto& c : cases) {
        const int order = vcl::CompareText(c.a, c.b);
        // Reduces the result to -1, 0 or 1, since only its sign is checked.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " / " << c.b;
        EXPECT_EQ(vcl::SameText(c.a, c.b), c.order == 0) << c.a << " / " << c.b;
    }
    // The views carry their length, so the comparison must go on past the zero byte to the letters
    // that differ.
    EXPECT_FALSE(vcl::SameText(std::string_view("a\0b", 3), std::string_view("a\0c", 3)));
}

// A drive T: on a temporary folder with a file, a folder and a hidden file.
class DriveTest : public ::testing::Test {
protected:
    // T: is a working drive and N: one without a medium. Letters not set here, such as Q:, stay
    // unmapped after the reset. DATA.BIN holds 100 bytes, which the size and copy tests count on.
    void SetUp() override {
        dos::ResetDrives();
        dos::SetDrive({'T', dos::DriveKind::Fixed, dir.path().string(), "TEST"});
        dos::SetDrive({'N', dos::DriveKind::NoMedium, "", ""});
        std::string data;
        for (int i = 0; i < 10; ++i) data += "0123456789";
        WriteFile(dir / "DATA.BIN", data);
        fs::create_directories(dir / "SUB");
        WriteFile(dir / ".hidden", "h");
    }
    // Runs after a failed ASSERT as well, so a test's file mode and drives do not leak into the
    // next one. The folder itself goes later, with the member dir.
    void TearDown() override {
        vcl::SetFileMode(2);
        dos::ResetDrives();
    }
    TempDir dir;
};

TEST_F(DriveTest, FileExistsIsForNormalFilesOnly) {
    EXPECT_TRUE(vcl::FileExists("T:\\DATA.BIN"));
    EXPECT_TRUE(vcl::FileExists("t:\\data.bin"));
    EXPECT_FALSE(vcl::FileExists("T:\\SUB"));
    EXPECT_FALSE(vcl::FileExists("T:\\MISSING.TXT"));
}

TEST_F(DriveTest, DiskSizeAndCurrentDirectory) {
    // Drives are numbered from 1 for A:, so T: is 20. A drive without a medium and an unmapped one
    // both give -1.
    EXPECT_GT(vcl::DiskSize('T' - 'A' + 1), 0);
    EXPECT_EQ(vcl::DiskSize('N' - 'A' + 1), -1);
    EXPECT_EQ(vcl::DiskSize('Q' - 'A' + 1), -1);
    std::string d;
    vcl::GetDir('T' - 'A' + 1, d);
    EXPECT_EQ(d, "T:\\");
    ASSERT_TRUE(dos::SetCurrentDir("T:\\SUB"));
    // Number 0 means the current drive, which SetCurrentDir has switched to T: along with the
    // folder.
    vcl::GetDir(0, d);
    EXPECT_EQ(d, "T:\\SUB");
}

TEST_F(DriveTest, FindFirstAndNextListEveryKindAskedFor) {
    vcl::TSearchRec f;
    std::vector<std::string> names;
    for (int rc = vcl::FindFirst("T:\\*.*", vcl::faAnyFile, f); rc == 0; rc = vcl::FindNext(f)) names.push_back(f.Name);
    vcl::FindClose(f);
    // Sorted because the order in which a search lists the names is not part of the check. "*.*"
    // also has to match SUB, which has no dot.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".hidden", "DATA.BIN", "SUB"}));
    // Attribute 0 asks for plain files only. The pattern fits DATA.BIN alone, so the next FindNext
    // has to fail.
    ASSERT_EQ(vcl::FindFirst("T:\\DATA.*", 0, f), 0);
    EXPECT_EQ(f.Size, 100);
    EXPECT_EQ(f.Attr & vcl::faDirectory, 0u);
    EXPECT_NE(vcl::FindNext(f), 0);
    EXPECT_NE(vcl::FindFirst("T:\\NONE.*", vcl::faAnyFile, f), 0);
}

TEST_F(DriveTest, UntypedFilesCopyBlocksAndReportErrorsAsCodes) {
    vcl::SetFileMode(0);
    EXPECT_EQ(vcl::FileMode(), 0);
    vcl::TUntypedFile src, dst;
    vcl::AssignFile(src, "T:\\DATA.BIN");
    ASSERT_EQ(vcl::Reset(src), 0);
    std::int32_t size = 0;
    ASSERT_EQ(vcl::FileSize(src, size), 0);
    EXPECT_EQ(size, 100);
    // Read-only mode: the open file takes no writes.
    std::uint16_t moved = 0;
    char buf[64];
    EXPECT_NE(vcl::BlockWrite(src, "x", 1, moved), 0);
    vcl::AssignFile(dst, "T:\\SUB\\COPY.BIN");
    // File mode 0 governs Reset only: a file made by Rewrite can be written all the same.
    ASSERT_EQ(vcl::Rewrite(dst), 0);
    std::uint16_t got = 0;
    int blocks = 0;
    do {
        ASSERT_EQ(vcl::BlockRead(src, buf, sizeof buf, got), 0);
        // The last round writes 0 bytes, which has to succeed and report 0 moved.
        ASSERT_EQ(vcl::BlockWrite(dst, buf, got, moved), 0);
        EXPECT_EQ(moved, got);
        ++blocks;
    } while (got > 0);
    EXPECT_EQ(blocks, 3);  // 64, 36, then the empty read at the end
    EXPECT_EQ(vcl::CloseFile(src), 0);
    EXPECT_EQ(vcl::CloseFile(dst), 0);
    EXPECT_FALSE(vcl::IsOpen(src));
    EXPECT_EQ(ReadFile(dir / "SUB" / "COPY.BIN"), ReadFile(dir / "DATA.BIN"));
    EXPECT_NE(vcl::CloseFile(src), 0);  // closing twice is an error, not a crash

    vcl::TUntypedFile missing;
    vcl::AssignFile(missing, "T:\\NONE.BIN");
    // 2 is the DOS code for a file not found; the 3 below is the one for a path not found, since
    // the folder is missing too.
    EXPECT_EQ(vcl::Reset(missing), 2);
    vcl::AssignFile(missing, "T:\\NODIR\\NONE.BIN");
    EXPECT_EQ(vcl::Rewrite(missing), 3);
    // The Rewrite failed, so the variable is not open and reading from it gives an error code.
    EXPECT_NE(vcl::BlockRead(missing, buf, 1, got), 0);
}

TEST_F(DriveTest, FileModeTwoAllowsWritingAFileOpenedForReading) {
    vcl::SetFileMode(2);
    vcl::TUntypedFile f;
    vcl::AssignFile(f, "T:\\DATA.BIN");
    ASSERT_EQ(vcl::Reset(f), 0);
    std::uint16_t moved = 0;
    // The file was opened by Reset, yet mode 2 lets it be written. The write starts at the front
    // and replaces the first '0'.
    EXPECT_EQ(vcl::BlockWrite(f, "Z", 1, moved), 0);
    EXPECT_EQ(moved, 1);
    EXPECT_EQ(vcl::CloseFile(f), 0);
    EXPECT_EQ(ReadFile(dir / "DATA.BIN")[0], 'Z');
}

TEST_F(DriveTest, IniFileReadsKeysOfASectionWithADefault) {
    WriteFile(dir / "SYSTEM.INI", "[boot]\r\nshell=progman.exe\r\n[mci]\r\nWaveAudio=mciwave.drv\r\nEmpty=\r\n");
    const char* saved = std::getenv("TWK_WINDIR");
    // The value is copied before setenv runs, because the pointer from getenv may no longer be
    // valid after it.
    const std::string keep = saved ? saved : "";
    setenv("TWK_WINDIR", dir.path().c_str(), 1);
    const vcl::TIniFile bare("SYSTEM.INI");  // the Windows directory
    const vcl::TIniFile onDrive("T:\\SYSTEM.INI");
    EXPECT_EQ(bare.ReadString("mci", "WaveAudio", "*"), "mciwave.drv");
    // Section and key names match whatever their case.
    EXPECT_EQ(onDrive.ReadString("MCI", "waveaudio", "*"), "mciwave.drv");
    // A key that is there with no value gives an empty string; the default is for a missing key,
    // as below, or a missing file.
    EXPECT_EQ(bare.ReadString("mci", "Empty", "*"), "");
    EXPECT_EQ(bare.ReadString("mci", "Sequencer", "*"), "*");
    EXPECT_EQ(vcl::TIniFile("T:\\NONE.INI").ReadString("mci", "WaveAudio", "*"), "*");
    // A variable that was not set before is removed again, since set but empty is not the same as
    // unset.
    if (saved)
        setenv("TWK_WINDIR", keep.c_str(), 1);
    else
        unsetenv("TWK_WINDIR");
}

}  // namespace
}  // namespace controls_test
