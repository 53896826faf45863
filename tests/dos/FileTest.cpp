/*
 * Runs the DOS-style file calls against real host folders mapped as drives, with fixed() reached
 * as E: and cd() as D:. A call returns 0 or an error number, while the handle, the size or the
 * count of bytes moved comes back through a reference argument. OpenFile obeys the mode last given
 * to SetFileMode, which stays set between calls, so tests choose it before they open. Written
 * blocks wait in a write-behind buffer, so a disk error can surface in a later write or only in
 * CloseFile. Fault hooks and a lowered file size limit produce the disk errors that a healthy host
 * would not give.
 */
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "DosFixture.h"

using namespace dostest;

namespace {

class FileTest : public DosTest {};

TEST_F(FileTest, ReadsInBlocksUntilAnEmptyRead) {
    // 2048 + 4 = 2052 bytes give one full block, one of 4 bytes and then an empty one.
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
    // The end of the file is no error: the result stays 0 and only the count of 0 tells a copy
    // loop to stop.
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
    EXPECT_EQ(dos::OpenFile("D:\\LEVELS", f), 5);  // a folder is no file
    // The three results keep apart what is missing: 2 for the file in an existing folder, 3 for a
    // folder on the way, 15 for a drive letter that is not mapped.
    EXPECT_EQ(dos::OpenFile("D:\\LEVELS\\NONE.WAD", f), 2);
    EXPECT_EQ(dos::OpenFile("D:\\NOFOLDER\\L1.WAD", f), 3);
    EXPECT_EQ(dos::OpenFile("Q:\\L1.WAD", f), 15);
    dos::SetFileMode(2);
    EXPECT_EQ(dos::OpenFile("D:\\LEVELS\\L1.WAD", f), 5);  // not for writing on a CD
    EXPECT_EQ(dos::OpenFile("E:\\RO.TXT", f), 5);
    // f has been null since its declaration, so this covers all six failed opens above: none may
    // leave a handle behind that the caller would have to close.
    EXPECT_EQ(f, nullptr);
    // The same RO.TXT that mode 2 was refused opens now, so the refusal came from the mode and not
    // from the file being unreadable.
    dos::SetFileMode(0);
    ASSERT_EQ(dos::OpenFile("E:\\RO.TXT", f), 0);
    dos::CloseFile(f);
}

TEST_F(FileTest, CreateReplacesAnExistingFile) {
    // The old text has 28 characters and the new one 3, so a create that failed to empty the file
    // would leave 25 old characters behind "new".
    WriteFile(fixed() / "OUT" / "Copy.txt", "old contents that are longer");
    dos::File* f = nullptr;
    ASSERT_EQ(dos::CreateFile("E:\\out\\COPY.TXT", f), 0);
    std::size_t moved = 0;
    ASSERT_EQ(dos::WriteBlock(f, "new", 3, moved), 0);
    EXPECT_EQ(moved, 3u);
    ASSERT_EQ(dos::CloseFile(f), 0);
    // Reading by the old host spelling proves that COPY.TXT was matched to the existing Copy.txt;
    // a create that took the caller's spelling would have left the old text here.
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
    // A folder with a file-like name: it must be refused for what it is on the host, not for how
    // its name looks.
    fs::create_directories(fixed() / "DIR.TXT");
    dos::File* f = nullptr;
    // Both a new and an existing name are refused on the CD-ROM drive, so the kind of drive
    // decides before the file does.
    EXPECT_EQ(dos::CreateFile("D:\\INSTALL\\NEW.TXT", f), 5);
    EXPECT_EQ(dos::CreateFile("D:\\INSTALL\\LV1.TXT", f), 5);
    EXPECT_EQ(dos::CreateFile("E:\\RO.TXT", f), 5);
    EXPECT_EQ(dos::CreateFile("E:\\DIR.TXT", f), 5);
    EXPECT_EQ(dos::CreateFile("E:\\GONE\\NEW.TXT", f), 3);
    // The root names no file and gives 5 like a folder, whereas a wildcard in the name gives 3
    // like a missing folder.
    EXPECT_EQ(dos::CreateFile("E:\\", f), 5);
    EXPECT_EQ(dos::CreateFile("E:\\A*.TXT", f), 3);
    EXPECT_EQ(f, nullptr);
    // The refusal has to come before anything is emptied: an open that truncates first and checks
    // afterwards would return 5 and still lose the contents.
    EXPECT_EQ(ReadFile(fixed() / "RO.TXT"), "keep");
    EXPECT_EQ(ReadFile(cd() / "INSTALL" / "LV1.TXT"), "cd");
    EXPECT_FALSE(fs::exists(cd() / "INSTALL" / "NEW.TXT"));
}

TEST_F(FileTest, OnlyARegularFileIsReplaced) {
    // Each would block the open or the first large write, or write into something that is no
    // file.
    ASSERT_EQ(::mkfifo((fixed() / "PIPE.DAT").c_str(), 0666), 0);
    // Links are judged by what they lead to, so this one counts as a device and TOPIPE.DAT as a
    // pipe.
    fs::create_symlink("/dev/null", fixed() / "NULL.DAT");
    fs::create_symlink(fixed() / "PIPE.DAT", fixed() / "TOPIPE.DAT");
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    const std::string sockPath = (fixed() / "SOCK.DAT").string();
    // sun_path is a short fixed array. A long temporary folder name would overrun it in the memcpy
    // below, which also copies the terminating null, hence strict less-than.
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    std::memcpy(addr.sun_path, sockPath.c_str(), sockPath.size() + 1);
    // Binding is what creates SOCK.DAT in the folder. The entry outlives the close of the socket,
    // so it can still be checked after the loop.
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    for (const char* name : {"PIPE.DAT", "NULL.DAT", "TOPIPE.DAT", "SOCK.DAT"}) {
        dos::File* f = nullptr;
        EXPECT_EQ(dos::CreateFile(std::string("E:\\") + name, f), 5) << name;
        EXPECT_EQ(f, nullptr);
    }
    ::close(sock);
    // Refused entries must also survive: a create that removed the old entry and made a fresh file
    // would pass the write but destroy these.
    EXPECT_TRUE(fs::is_fifo(fixed() / "PIPE.DAT"));
    EXPECT_TRUE(fs::is_socket(fixed() / "SOCK.DAT"));
    EXPECT_TRUE(fs::is_symlink(fixed() / "NULL.DAT"));
    // A link to a regular file is the user's own and is followed.
    WriteFile(fixed() / "REAL.DAT", "old");
    fs::create_symlink(fixed() / "REAL.DAT", fixed() / "LINK.DAT");
    dos::File* f = nullptr;
    ASSERT_EQ(dos::CreateFile("E:\\LINK.DAT", f), 0);
    std::size_t moved = 0;
    ASSERT_EQ(dos::WriteBlock(f, "new", 3, moved), 0);
    ASSERT_EQ(dos::CloseFile(f), 0);
    // The new text arrives in the link's target, so the create followed the link instead of
    // replacing it.
    EXPECT_EQ(ReadFile(fixed() / "REAL.DAT"), "new");
}

TEST_F(FileTest, AFileOpenHereIsNotEmptiedWhateverPathLeadsToIt) {
    const std::string data(5000, 's');
    WriteFile(fixed() / "LEVELS" / "SRC.DAT", data);
    // F: is a second drive on the same folder, as a CD-ROM: another way to the same file.
    Map('F', dos::DriveKind::CdRom, fixed());
    fs::create_symlink(fixed() / "LEVELS" / "SRC.DAT", fixed() / "LINK.DAT");
    // A hard link is a full name of the same file with nothing to resolve. Comparing resolved
    // paths would miss it; only the identity of the host file gives it away.
    fs::create_hard_link(fixed() / "LEVELS" / "SRC.DAT", fixed() / "HARD.DAT");
    fs::create_directories(fixed() / "ALIAS");
    fs::create_directory_symlink(fixed() / "LEVELS", fixed() / "ALIAS" / "LEVELS");
    dos::SetFileMode(0);
    dos::File* source = nullptr;
    ASSERT_EQ(dos::OpenFile("F:\\LEVELS\\SRC.DAT", source), 0);
    char buf[2048];
    std::size_t moved = 0;
    // Leaves the source in mid-file, 2048 of 5000 bytes in, so that a create that emptied it would
    // also cut short the reads below.
    ASSERT_EQ(dos::ReadBlock(source, buf, sizeof buf, moved), 0);
    for (const char* target : {"E:\\LEVELS\\SRC.DAT", "e:\\levels\\src.dat", "E:\\LINK.DAT", "E:\\HARD.DAT",
                               "E:\\ALIAS\\LEVELS\\SRC.DAT"}) {
        dos::File* f = nullptr;
        // The file is open through F: but named through E:, in another case, by a link, by a hard
        // link and through a linked folder. Each must be recognised as the open file and give 32.
        EXPECT_EQ(dos::CreateFile(target, f), 32) << target;
        EXPECT_EQ(f, nullptr);
    }
    EXPECT_EQ(ReadFile(fixed() / "LEVELS" / "SRC.DAT"), data);
    // The source reads on to its end, unharmed.
    std::size_t total = moved;
    // The remaining reads bring 2048, 904 and 0 bytes, which with the first 2048 make 5000.
    do {
        ASSERT_EQ(dos::ReadBlock(source, buf, sizeof buf, moved), 0);
        total += moved;
    } while (moved > 0);
    EXPECT_EQ(total, data.size());
    ASSERT_EQ(dos::CloseFile(source), 0);
    // Once closed, the file may be replaced as any other.
    dos::File* f = nullptr;
    ASSERT_EQ(dos::CreateFile("E:\\LINK.DAT", f), 0);
    dos::CloseFile(f);
    // Nothing was written through the new handle, so the size 0 shows that the create itself
    // emptied the link's target.
    EXPECT_EQ(fs::file_size(fixed() / "LEVELS" / "SRC.DAT"), 0u);
}

TEST_F(FileTest, FaultHookFailsTheStepItIsAskedTo) {
    WriteFile(fixed() / "SRC.DAT", std::string(5000, 's'));
    std::vector<std::string> seen;
    // The hook is asked before a step is carried out and gets the operation, the host path and the
    // file offset. Returning 0 lets the step go on; another number becomes the result of the DOS
    // call.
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
    // The failing call has to reset the count: moved still holds 2048 from the block before, and a
    // caller that looked only at it would take old buffer contents for data.
    EXPECT_EQ(dos::ReadBlock(f, buf, sizeof buf, moved), 30);
    EXPECT_EQ(moved, 0u);
    dos::CloseFile(f);
    // One entry for FileSize and one for each ReadBlock at the offset where its block begins.
    // Opening and closing this read-only file ask nothing.
    EXPECT_EQ(seen, (std::vector<std::string>{"2@0", "0@0", "0@2048"}));

    // Replaces the first hook, and with it the check that only SRC.DAT is touched, which DST.DAT
    // below would fail. Size now fails with 21 and everything else with 29.
    dos::SetFaultHook([](dos::IoOp op, const std::string&, std::int64_t) { return op == dos::IoOp::Size ? 21 : 29; });
    ASSERT_EQ(dos::OpenFile("E:\\SRC.DAT", f), 0);
    EXPECT_EQ(dos::FileSize(f, size), 21);
    dos::CloseFile(f);
    ASSERT_EQ(dos::CreateFile("E:\\DST.DAT", f), 0);
    EXPECT_EQ(dos::WriteBlock(f, buf, 10, moved), 29);
    EXPECT_EQ(moved, 0u);
    dos::CloseFile(f);
    // A refused block must not linger in the write-behind, or the close would still put its 10
    // bytes on the disk.
    EXPECT_EQ(fs::file_size(fixed() / "DST.DAT"), 0u);
}

// A file size limit stands in for a full disk: the host reports the same short write.
class FullDisk {
public:
    // Going over the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
    // write return short or with an error. Only the soft limit is lowered, since a process may
    // raise that again up to the hard one. The limit holds for the whole process, so an instance
    // should live only around the writes under test.
    explicit FullDisk(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(FileTest, AFullDiskIsAShortWriteOrAFailingClose) {
    const std::string block(2048, 'b');
    std::size_t moved = 0;
    // Within the write-behind the blocks are taken; the close meets the full disk.
    dos::File* f = nullptr;
    ASSERT_EQ(dos::CreateFile("E:\\SMALL.DAT", f), 0);
    std::vector<std::size_t> taken;
    int closed = -1;
    {
        // The three blocks make 6144 bytes, more than the limit of 3000, yet all are accepted
        // because they are only buffered. The close must stay inside this scope: it does the real
        // write, fits 3000 bytes and returns 39.
        FullDisk disk(3000);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(dos::WriteBlock(f, block.data(), block.size(), moved), 0);
            taken.push_back(moved);
        }
        closed = dos::CloseFile(f);
    }
    EXPECT_EQ(taken, (std::vector<std::size_t>{2048, 2048, 2048}));
    EXPECT_EQ(closed, 39);
    // A failed close still gives up the handle, so the caller must not try to close it again.
    EXPECT_EQ(f, nullptr);
    EXPECT_EQ(fs::file_size(fixed() / "SMALL.DAT"), 3000u);

    // Beyond it, the block call whose write-behind meets the full disk takes nothing, without an
    // error; the file holds what fitted, and the close has nothing more to report.
    ASSERT_EQ(dos::CreateFile("E:\\BIG.DAT", f), 0);
    taken.clear();
    std::vector<int> results;
    {
        FullDisk disk(100000);
        for (int i = 0; i < 2000; ++i) {
            results.push_back(dos::WriteBlock(f, block.data(), block.size(), moved));
            taken.push_back(moved);
            if (moved < block.size()) break;
        }
        closed = dos::CloseFile(f);
    }
    EXPECT_EQ(std::count(results.begin(), results.end(), 0), static_cast<long>(results.size()));
    // 100000 / 2048 is 48 whole blocks, with room for 1696 bytes more. Writing straight through,
    // the 49th block would be cut to 1696; with the write-behind the last call takes 0 instead,
    // and the file still ends up with exactly 100000 bytes.
    ASSERT_GT(taken.size(), 100000u / 2048);
    // The cap of 2000 rounds only keeps the loop finite; reaching it would mean the full disk was
    // never noticed.
    EXPECT_LT(taken.size(), 2000u);
    EXPECT_EQ(taken.back(), 0u);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), 2048u), static_cast<long>(taken.size()) - 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(ReadFile(fixed() / "BIG.DAT"), std::string(100000, 'b'));
}

TEST_F(FileTest, TheHookCanLetTheDiskTakePartOfABlock) {
    // The fault carries how many bytes the disk still takes from the given offset: 5000 at 0, 2952
    // at 2048, 904 at 4096 and none from 5000 on. The return type is spelled out because the two
    // returns differ in type.
    dos::SetFaultHook([](dos::IoOp op, const std::string&, std::int64_t offset) -> dos::Fault {
        if (op != dos::IoOp::Write) return 0;
        return dos::Fault::FullDisk(offset >= 5000 ? 0 : 5000 - offset);
    });
    dos::File* f = nullptr;
    ASSERT_EQ(dos::CreateFile("E:\\OUT.DAT", f), 0);
    // The digits mark where each 2048-byte block begins, so a block that was shifted or written
    // twice would show in the file.
    const std::string block = "0123456789" + std::string(2038, 'x');
    std::vector<std::size_t> taken;
    for (int i = 0; i < 4; ++i) {
        std::size_t moved = 99;
        EXPECT_EQ(dos::WriteBlock(f, block.data(), block.size(), moved), 0);
        taken.push_back(moved);
    }
    EXPECT_EQ(dos::CloseFile(f), 0);
    EXPECT_EQ(taken, (std::vector<std::size_t>{2048, 2048, 904, 0}));
    EXPECT_EQ(ReadFile(fixed() / "OUT.DAT"), block + block + block.substr(0, 904));
}

TEST_F(FileTest, BlocksOfAnySizeReadAndWriteTheWholeFile) {
    // Sizes around the host I/O beneath the blocks (a power of two): a file that ends on a
    // buffer's edge, one a byte past it, and blocks larger than a buffer.
    for (const std::size_t size : {std::size_t{0}, std::size_t{65536}, std::size_t{262144}, std::size_t{262145},
                                   std::size_t{1300001}}) {
        std::string data(size, '\0');
        // i * 7 alone repeats every 256 bytes and would hide data misplaced by a whole buffer. The
        // second term breaks that: byte 0 is 0, while byte 256 is 1792 + 1, which is 1 in a char.
        for (std::size_t i = 0; i < size; ++i) data[i] = static_cast<char>(i * 7 + i / 251);
        WriteFile(fixed() / "SRC.DAT", data);
        for (const std::size_t blockSize : {std::size_t{2048}, std::size_t{1000}, std::size_t{600000}}) {
            SCOPED_TRACE(std::to_string(size) + " bytes in blocks of " + std::to_string(blockSize));
            dos::SetFileMode(0);
            dos::File* from = nullptr;
            dos::File* to = nullptr;
            ASSERT_EQ(dos::OpenFile("E:\\SRC.DAT", from), 0);
            ASSERT_EQ(dos::CreateFile("E:\\DST.DAT", to), 0);
            std::vector<char> buf(blockSize);
            std::size_t got = 0, put = 0, total = 0;
            // The first short read ends the loop. When the size is a multiple of the block, as
            // 65536 is of 2048, a 33rd round reads 0 bytes and passes them on, so writing an empty
            // block has to succeed too.
            do {
                ASSERT_EQ(dos::ReadBlock(from, buf.data(), buf.size(), got), 0);
                ASSERT_EQ(dos::WriteBlock(to, buf.data(), got, put), 0);
                ASSERT_EQ(put, got);
                total += got;
                std::int64_t written = 0;
                ASSERT_EQ(dos::FileSize(to, written), 0);
                EXPECT_EQ(written, static_cast<std::int64_t>(total)) << "the write-behind counts";
            } while (got == buf.size());
            EXPECT_EQ(dos::CloseFile(from), 0);
            EXPECT_EQ(dos::CloseFile(to), 0);
            EXPECT_EQ(ReadFile(fixed() / "DST.DAT"), data);
        }
    }
}

TEST_F(FileTest, AReadWriteHandleWritesWhereTheCallerStands) {
    WriteFile(fixed() / "RW.DAT", "abcdefgh");
    dos::SetFileMode(2);
    dos::File* f = nullptr;
    ASSERT_EQ(dos::OpenFile("E:\\RW.DAT", f), 0);
    char buf[4];
    std::size_t moved = 0;
    ASSERT_EQ(dos::ReadBlock(f, buf, 2, moved), 0);
    // Only two bytes were handed out, however much was read ahead from the host. The write must
    // land at offset 2, over "cd", and not where the host's own position may have got to.
    ASSERT_EQ(dos::WriteBlock(f, "XY", 2, moved), 0);
    // And a read after a write goes on behind what was written.
    ASSERT_EQ(dos::ReadBlock(f, buf, 2, moved), 0);
    EXPECT_EQ(std::string(buf, moved), "ef");
    ASSERT_EQ(dos::CloseFile(f), 0);
    EXPECT_EQ(ReadFile(fixed() / "RW.DAT"), "abXYefgh");
}

TEST_F(FileTest, ClosedOrMissingHandles) {
    dos::File* f = nullptr;
    std::int64_t size = 0;
    std::size_t moved = 0;
    char b = 0;
    // A null handle gives 6 in all four calls. As CloseFile nulls the caller's variable, closing
    // twice ends up here as well.
    EXPECT_EQ(dos::CloseFile(f), 6);
    EXPECT_EQ(dos::FileSize(nullptr, size), 6);
    EXPECT_EQ(dos::ReadBlock(nullptr, &b, 1, moved), 6);
    EXPECT_EQ(dos::WriteBlock(nullptr, &b, 1, moved), 6);
}

TEST_F(FileTest, DiskSizeOfEachKindOfDrive) {
    Map('F', dos::DriveKind::NoMedium, "");
    Map('G', dos::DriveKind::Fixed, tmp_ / "gone");
    // Drives are numbered from 1 for A:, so 4 is D: and 5 is E:, while 0 means the current drive.
    // An absent drive, one without a medium, one whose host folder is missing and a number past Z:
    // all give -1.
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
    // Setting returns the mode that was in force before. The last call puts the first value back,
    // because the mode outlives this test.
    EXPECT_EQ(dos::SetErrorMode(1), start);
    EXPECT_EQ(dos::GetErrorMode(), 1u);
    EXPECT_EQ(dos::SetErrorMode(start), 1u);
}

}  // namespace
