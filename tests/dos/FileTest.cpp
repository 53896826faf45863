/*
 * Checks opening, creating, reading, writing and measuring files through drives mapped to
 * temporary folders. The file calls return a DOS error code, zero for success, and deliver
 * handles, sizes and byte counts through reference parameters. A handle comes from OpenFile or
 * CreateFile and ends with CloseFile, which sets the caller's pointer to null. OpenFile obeys the
 * mode last given to SetFileMode, so tests choose the mode before they open. A fault hook can make
 * a chosen read, write or size query fail.
 */
#include <signal.h>
#include <sys/resource.h>

#include <vector>

#include "DosFixture.h"

using namespace dostest;

namespace {

class FileTest : public DosTest {};

TEST_F(FileTest, ReadsInBlocksUntilAnEmptyRead) {
    // 2048 bytes plus the 4 of "tail" make 2052, so reads of 2048 move 2048, then 4, then 0. The
    // end of the file shows as a successful read of nothing, not as an error.
    WriteFile(cd() / "LEVELS" / "L1.WAD", std::string(2048, 'a') + "tail");
    dos::SetFileMode(0);
    dos::File* f = nullptr;
    ASSERT_EQ(dos::OpenFile("d:\\levels\\l1.wad", f), 0);
    std::int64_t size = 0;
    ASSERT_EQ(dos::FileSize(f, size), 0);
    EXPECT_EQ(size, 2052);
    char buf[2048];
    std::size_t moved = 0;
    ASSERT_EQ(dos::ReadBlock(f, buf, sizeof buf, moved), 0);
    EXPECT_EQ(moved, 2048u);
    ASSERT_EQ(dos::ReadBlock(f, buf, sizeof buf, moved), 0);
    EXPECT_EQ(std::string(buf, moved), "tail");
    ASSERT_EQ(dos::ReadBlock(f, buf, sizeof buf, moved), 0);
    EXPECT_EQ(moved, 0u);
    // Opened read-only: the handle takes no writes.
    EXPECT_EQ(dos::WriteBlock(f, buf, 1, moved), 5);
    EXPECT_EQ(dos::CloseFile(f), 0);
    EXPECT_EQ(f, nullptr);
}

TEST_F(FileTest, OpeningFailures) {
    WriteFile(cd() / "LEVELS" / "L1.WAD", "x");
    WriteFile(fixed() / "RO.TXT", "x");
    fs::permissions(fixed() / "RO.TXT", fs::perms::owner_read);
    dos::File* f = nullptr;
    dos::SetFileMode(0);
    // The codes tell the causes apart: 2 for a missing file, 3 for a missing folder on the way, 5
    // for access denied and 15 for a drive that is not there.
    EXPECT_EQ(dos::OpenFile("D:\\LEVELS", f), 5);  // a folder is no file
    EXPECT_EQ(dos::OpenFile("D:\\LEVELS\\NONE.WAD", f), 2);
    EXPECT_EQ(dos::OpenFile("D:\\NOFOLDER\\L1.WAD", f), 3);
    EXPECT_EQ(dos::OpenFile("Q:\\L1.WAD", f), 15);
    dos::SetFileMode(2);
    EXPECT_EQ(dos::OpenFile("D:\\LEVELS\\L1.WAD", f), 5);  // not for writing on a CD
    EXPECT_EQ(dos::OpenFile("E:\\RO.TXT", f), 5);
    EXPECT_EQ(f, nullptr);
    // The file refused in mode 2 opens in mode 0, so it was the request to write that failed.
    dos::SetFileMode(0);
    ASSERT_EQ(dos::OpenFile("E:\\RO.TXT", f), 0);
    dos::CloseFile(f);
}

TEST_F(FileTest, CreateReplacesAnExistingFile) {
    // Longer than the new contents, so any old bytes left behind would show in the final
    // comparison.
    WriteFile(fixed() / "OUT" / "Copy.txt", "old contents that are longer");
    dos::File* f = nullptr;
    // The name matches the existing file regardless of case, and that file keeps its own spelling
    // on the host.
    ASSERT_EQ(dos::CreateFile("E:\\out\\COPY.TXT", f), 0);
    std::size_t moved = 0;
    ASSERT_EQ(dos::WriteBlock(f, "new", 3, moved), 0);
    EXPECT_EQ(moved, 3u);
    ASSERT_EQ(dos::CloseFile(f), 0);
    EXPECT_EQ(ReadFile(fixed() / "OUT" / "Copy.txt"), "new");
    ASSERT_EQ(dos::CreateFile("E:\\OUT\\FRESH.TXT", f), 0);
    dos::CloseFile(f);
    EXPECT_TRUE(fs::exists(fixed() / "OUT" / "FRESH.TXT"));
    EXPECT_EQ(dos::GetAttributes("E:\\OUT\\FRESH.TXT"), unsigned(dos::faArchive));
}

TEST_F(FileTest, CreateFailures) {
    WriteFile(cd() / "INSTALL" / "LV1.TXT", "cd");
    WriteFile(fixed() / "RO.TXT", "keep");
    fs::permissions(fixed() / "RO.TXT", fs::perms::owner_read);
    fs::create_directories(fixed() / "DIR.TXT");
    dos::File* f = nullptr;
    EXPECT_EQ(dos::CreateFile("D:\\INSTALL\\NEW.TXT", f), 5);
    EXPECT_EQ(dos::CreateFile("D:\\INSTALL\\LV1.TXT", f), 5);
    EXPECT_EQ(dos::CreateFile("E:\\RO.TXT", f), 5);
    EXPECT_EQ(dos::CreateFile("E:\\DIR.TXT", f), 5);
    EXPECT_EQ(dos::CreateFile("E:\\GONE\\NEW.TXT", f), 3);
    // A root without a file name is refused with 5 like a folder, while a wildcard in the name
    // gives 3.
    EXPECT_EQ(dos::CreateFile("E:\\", f), 5);
    EXPECT_EQ(dos::CreateFile("E:\\A*.TXT", f), 3);
    EXPECT_EQ(f, nullptr);
    // A refused create must not have emptied the file first.
    EXPECT_EQ(ReadFile(fixed() / "RO.TXT"), "keep");
    EXPECT_EQ(ReadFile(cd() / "INSTALL" / "LV1.TXT"), "cd");
    EXPECT_FALSE(fs::exists(cd() / "INSTALL" / "NEW.TXT"));
}

TEST_F(FileTest, FaultHookFailsTheStepItIsAskedTo) {
    WriteFile(fixed() / "SRC.DAT", std::string(5000, 's'));
    std::vector<std::string> seen;
    // The hook sees each step's kind, host path and offset. Returning zero lets the step go on;
    // another value becomes the result of the call.
    dos::SetFaultHook([&](dos::IoOp op, const std::string& host, std::int64_t offset) {
        seen.push_back(std::to_string(static_cast<int>(op)) + "@" + std::to_string(offset));
        EXPECT_EQ(host, (fixed() / "SRC.DAT").string());
        return op == dos::IoOp::Read && offset == 2048 ? 30 : 0;
    });
    dos::SetFileMode(0);
    dos::File* f = nullptr;
    ASSERT_EQ(dos::OpenFile("E:\\SRC.DAT", f), 0);
    std::int64_t size = 0;
    EXPECT_EQ(dos::FileSize(f, size), 0);
    char buf[2048];
    std::size_t moved = 99;
    EXPECT_EQ(dos::ReadBlock(f, buf, sizeof buf, moved), 0);
    EXPECT_EQ(dos::ReadBlock(f, buf, sizeof buf, moved), 30);
    // The failed read resets the count from the 2048 of the read before it, so a caller cannot
    // mistake old bytes for new ones.
    EXPECT_EQ(moved, 0u);
    dos::CloseFile(f);
    // Each entry is the kind of step and its offset: the size query, then the reads at 0 and 2048.
    // Opening and closing add no entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"2@0", "0@0", "0@2048"}));

    dos::SetFaultHook([](dos::IoOp op, const std::string&, std::int64_t) { return op == dos::IoOp::Size ? 21 : 29; });
    ASSERT_EQ(dos::OpenFile("E:\\SRC.DAT", f), 0);
    EXPECT_EQ(dos::FileSize(f, size), 21);
    dos::CloseFile(f);
    ASSERT_EQ(dos::CreateFile("E:\\DST.DAT", f), 0);
    EXPECT_EQ(dos::WriteBlock(f, buf, 10, moved), 29);
    EXPECT_EQ(moved, 0u);
    dos::CloseFile(f);
    EXPECT_EQ(fs::file_size(fixed() / "DST.DAT"), 0u);
}

TEST_F(FileTest, AFullDiskTakesWhatFitsWithoutAnError) {
    // A file size limit stands in for a full disk: the host reports the same short write.
    dos::File* f = nullptr;
    ASSERT_EQ(dos::CreateFile("E:\\BIG.DAT", f), 0);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    // By default the signal for exceeding the limit ends the process; when it is ignored, the
    // write comes back short or fails instead.
    auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so it can be raised again afterwards. With 3000 bytes
    // allowed, the first block moves 2048, the second the remaining 952 and the third none.
    small.rlim_cur = 3000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string block(2048, 'b');
    std::size_t moved = 0;
    // Results are collected here and checked after the limit is lifted, because the limit holds
    // for every file this process writes, including redirected test output.
    const int first = dos::WriteBlock(f, block.data(), block.size(), moved);
    const std::size_t firstMoved = moved;
    const int second = dos::WriteBlock(f, block.data(), block.size(), moved);
    const std::size_t secondMoved = moved;
    const int third = dos::WriteBlock(f, block.data(), block.size(), moved);
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    dos::CloseFile(f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(firstMoved, 2048u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(secondMoved, 952u);
    // Even a write that moves nothing returns zero, so a caller detects a full disk only by
    // comparing the moved count with the size it asked for.
    EXPECT_EQ(third, 0);
    EXPECT_EQ(moved, 0u);
}

TEST_F(FileTest, ClosedOrMissingHandles) {
    dos::File* f = nullptr;
    std::int64_t size = 0;
    std::size_t moved = 0;
    char b = 0;
    EXPECT_EQ(dos::CloseFile(f), 6);
    EXPECT_EQ(dos::FileSize(nullptr, size), 6);
    EXPECT_EQ(dos::ReadBlock(nullptr, &b, 1, moved), 6);
    EXPECT_EQ(dos::WriteBlock(nullptr, &b, 1, moved), 6);
}

TEST_F(FileTest, DiskSizeOfEachKindOfDrive) {
    Map('F', dos::DriveKind::NoMedium, "");
    // This folder is never created, so the drive is mapped but its size cannot be read.
    Map('G', dos::DriveKind::Fixed, tmp_ / "gone");
    // Drives are numbered from 1 for A:, which makes D: 4 and E: 5; 0 stands for the current
    // drive, and 27 lies past Z:.
    EXPECT_GT(dos::DiskSize(5), 0);  // E:
    EXPECT_GT(dos::DiskSize(4), 0);  // D:
    EXPECT_EQ(dos::DiskFree(4), 0);  // nothing is free on a CD
    EXPECT_GT(dos::DiskFree(5), 0);
    EXPECT_EQ(dos::DiskSize(6), -1);
    EXPECT_EQ(dos::DiskSize(7), -1);
    EXPECT_EQ(dos::DiskSize(1), -1);  // A: absent
    EXPECT_EQ(dos::DiskSize(27), -1);
    ASSERT_TRUE(dos::SetCurrentDir("E:\\"));
    EXPECT_EQ(dos::DiskSize(0), dos::DiskSize(5));
}

TEST_F(FileTest, ErrorModeIsKeptAndGivenBack) {
    const unsigned start = dos::GetErrorMode();
    // Setting returns the mode it replaces, which is how the last call both checks the 1 and
    // restores the starting mode.
    EXPECT_EQ(dos::SetErrorMode(1), start);
    EXPECT_EQ(dos::GetErrorMode(), 1u);
    EXPECT_EQ(dos::SetErrorMode(start), 1u);
}

}  // namespace
