// Raw byte files, drive sizes and the error mode.
//
// The callers move small blocks (the copy dialog 2048 bytes at a time); beneath them each file
// reads ahead and writes behind in host I/O of kHostIo bytes, so that a block costs a copy in
// memory rather than a system call. Every step still reports its own failure: a read error at
// the block that needs the first unreadable byte, a write error or a full disk at the block call
// whose write-behind meets it, or at the close that writes the rest.
#include <errno.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "DosInternal.h"

namespace dos {

namespace {

// Large enough that a copy from the page cache runs near the speed of cp (64 KiB left it at
// about 1.3 times cp's time, 256 KiB at about 1.1); two open files hold half a megabyte.
constexpr std::size_t kHostIo = 256 * 1024;

enum class Buffered { Nothing, ReadAhead, WriteBehind };

}  // namespace

class File {
public:
    int fd = -1;
    std::string host;
    dev_t device = 0;
    ino_t inode = 0;
    // The position the caller sees; the host's position differs by what the buffer holds.
    std::int64_t offset = 0;
    bool canRead = false, canWrite = false;
    Buffered buffered = Buffered::Nothing;
    std::unique_ptr<char[]> buf;
    // Read-ahead: buf[pos, fill) are the next bytes. Write-behind: buf[0, fill) wait for the host.
    std::size_t pos = 0, fill = 0;
};

namespace {

int fileMode = 2;  // the run time's start value: read and write
unsigned errorMode = 0;

// For end-to-end tests only: TWK_TEST_READ_STALL_MS makes every read after a file's first block
// wait that long, as a slow CD does, so that a test can look at the screen meanwhile. Read from
// the settings when the library loads; unset or 0, nothing is hooked.
FaultHook StallFromSetting() {
    const auto v = GetSetting("TWK_TEST_READ_STALL_MS");
    long ms = 0;
    if (v && !v->empty()) {
        const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), ms);
        if (ec != std::errc() || end != v->data() + v->size() || ms < 0 || ms > 60000)
            detail::BadSetting("TWK_TEST_READ_STALL_MS", *v, "milliseconds from 0 to 60000");
    }
    if (ms == 0) return nullptr;
    return [ms](IoOp op, const std::string&, std::int64_t offset) {
        if (op == IoOp::Read && offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return 0;
    };
}
FaultHook faultHook = StallFromSetting();

// The files this process holds open, so that a file is never emptied while it is being read,
// whichever drive letter or link leads to it.
std::mutex openFilesLock;
std::vector<const File*> openFiles;

// A CD refuses every change with "access denied", as the CD-ROM extensions report it.
constexpr int kCdRomRefusal = 5;
constexpr int kAccessDenied = 5;
constexpr int kWriteFault = 29;
constexpr int kReadFault = 30;
constexpr int kSharingViolation = 32;
constexpr int kDiskFull = 39;

Fault AskHook(IoOp op, const File* f) { return faultHook ? faultHook(op, f->host, f->offset) : Fault{}; }

// A quota or file size limit counts as a full disk too, so WriteBlock ends with a short count
// instead of an error.
bool DiskFull(int err) { return err == ENOSPC || err == EFBIG || err == EDQUOT; }

bool IsOpenHere(dev_t device, ino_t inode) {
    std::lock_guard lock(openFilesLock);
    return std::any_of(openFiles.begin(), openFiles.end(),
                       [&](const File* f) { return f->device == device && f->inode == inode; });
}

// Takes an open host file into the DOS layer; fails on anything but a regular file, which is
// checked on the descriptor itself so that no entry can change in between.
int Adopt(int fd, const std::string& host, bool canRead, bool canWrite, File*& out) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kAccessDenied;
    }
    // Opened without waiting in case the entry was a FIFO or a device; a regular file never waits.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    auto* f = new File;
    f->fd = fd;
    f->host = host;
    f->device = st.st_dev;
    f->inode = st.st_ino;
    f->canRead = canRead;
    f->canWrite = canWrite;
    {
        std::lock_guard lock(openFilesLock);
        openFiles.push_back(f);
    }
    out = f;
    return 0;
}

void Forget(const File* f) {
    std::lock_guard lock(openFilesLock);
    openFiles.erase(std::remove(openFiles.begin(), openFiles.end(), f), openFiles.end());
}

char* BufferOf(File* f) {
    if (!f->buf) f->buf = std::make_unique<char[]>(kHostIo);
    return f->buf.get();
}

// Writes p[0, count) to the host; done tells what it took. Returns 0, the write fault, or the
// full disk.
int HostWrite(int fd, const char* p, std::size_t count, std::size_t& done) {
    done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return DiskFull(errno) ? kDiskFull : kWriteFault;
        }
        if (n == 0) return kDiskFull;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// Hands the write-behind to the host. On a failure what did not fit is dropped, and the caller's
// position goes back to the end of what the host holds.
int Flush(File* f) {
    if (f->buffered != Buffered::WriteBehind) return 0;
    const std::int64_t start = f->offset - static_cast<std::int64_t>(f->fill);
    std::size_t done = 0;
    const int rc = HostWrite(f->fd, f->buf.get(), f->fill, done);
    f->fill = 0;
    f->buffered = Buffered::Nothing;
    if (rc != 0) f->offset = start + static_cast<std::int64_t>(done);
    return rc;
}

// Gives back the read-ahead that the caller has not taken, so that a write lands where the
// caller stands.
int DropReadAhead(File* f) {
    if (f->buffered != Buffered::ReadAhead) return 0;
    const std::size_t unread = f->fill - f->pos;
    f->pos = f->fill = 0;
    f->buffered = Buffered::Nothing;
    if (unread > 0 && ::lseek(f->fd, f->offset, SEEK_SET) < 0) return kWriteFault;
    return 0;
}

// 0 means the current drive and 1 to 26 mean A to Z, so 3 gives 'A' + 2 = 'C'. Drives that are
// neither fixed nor CD give null.
const Drive* DriveOfNumber(int driveNumber) {
    if (driveNumber < 0 || driveNumber > 26) return nullptr;
    const char letter = driveNumber == 0 ? CurrentDrive() : static_cast<char>('A' + driveNumber - 1);
    const Drive& d = GetDrive(letter);
    if (d.kind != DriveKind::Fixed && d.kind != DriveKind::CdRom) return nullptr;
    return &d;
}

bool DiskStats(int driveNumber, struct statvfs& vfs, const Drive*& drive) {
    drive = DriveOfNumber(driveNumber);
    if (!drive) return false;
    return ::statvfs(drive->hostRoot.empty() ? "/" : drive->hostRoot.c_str(), &vfs) == 0;
}

}  // namespace

namespace detail {

int DosErrorOfErrno(int err) {
    switch (err) {
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EROFS: return 19;
    case EIO: return 29;
    default: return 5;
    }
}

}  // namespace detail

int GetFileMode() { return fileMode; }
// Read by the next OpenFile; files already open keep their access, and CreateFile ignores it.
void SetFileMode(int mode) { fileMode = mode; }

int OpenFile(std::string_view dosPath, File*& out) {
    out = nullptr;
    detail::Location loc;
    if (const PathError e = detail::Locate(dosPath, loc); e != PathError::None) return detail::DosErrorOf(e);
    if (!loc.resolved.exists) return 2;
    if (loc.resolved.isDirectory) return 5;
    const int access = fileMode & 3;
    if (access == 3) return 12;  // invalid access code
    const bool wantsWrite = access != 0;
    if (wantsWrite) {
        if (loc.kind == DriveKind::CdRom) return kCdRomRefusal;
        struct stat st {};
        if (::stat(loc.resolved.host.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR)) return 5;
    }
    const int flags = (access == 0 ? O_RDONLY : access == 1 ? O_WRONLY : O_RDWR) | O_CLOEXEC | O_NONBLOCK;
    const int fd = ::open(loc.resolved.host.c_str(), flags);
    if (fd < 0) return detail::DosErrorOfErrno(errno);
    return Adopt(fd, loc.resolved.host, access != 1, wantsWrite, out);
}

int CreateFile(std::string_view dosPath, File*& out) {
    out = nullptr;
    detail::Location loc;
    if (const PathError e = detail::Locate(dosPath, loc); e != PathError::None) return detail::DosErrorOf(e);
    if (loc.kind == DriveKind::CdRom) return kCdRomRefusal;
    if (loc.isRoot || loc.resolved.isDirectory) return 5;
    // Whatever is at the name is looked at before anything is opened: only a regular file may be
    // replaced (a FIFO or a device would block or do harm), never one that is open here (the
    // copy's own source, reached through another drive or a link), and never a read-only one
    // (checked here because the host lets its superuser write those).
    struct stat st {};
    if (::stat(loc.resolved.host.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return kAccessDenied;
        if (IsOpenHere(st.st_dev, st.st_ino)) return kSharingViolation;
        if (!(st.st_mode & S_IWUSR)) return kAccessDenied;
    }
    // Emptied only once the opened file has passed the same checks.
    const int fd = ::open(loc.resolved.host.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int err = errno;
        return err == ENOENT ? 3 : detail::DosErrorOfErrno(err);
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return kAccessDenied;
    }
    if (IsOpenHere(st.st_dev, st.st_ino)) {
        ::close(fd);
        return kSharingViolation;
    }
    if (::ftruncate(fd, 0) != 0) {
        const int err = errno;
        ::close(fd);
        return detail::DosErrorOfErrno(err);
    }
    return Adopt(fd, loc.resolved.host, true, true, out);
}

int FileSize(File* f, std::int64_t& size) {
    size = 0;
    if (!f) return 6;
    if (const Fault e = AskHook(IoOp::Size, f); e.error) return e.error;
    struct stat st {};
    if (::fstat(f->fd, &st) != 0) return kReadFault;
    // What waits in the write-behind belongs to the file already.
    size = std::max<std::int64_t>(st.st_size, f->buffered == Buffered::WriteBehind ? f->offset : 0);
    return 0;
}

int ReadBlock(File* f, void* buf, std::size_t count, std::size_t& moved) {
    moved = 0;
    if (!f) return 6;
    if (!f->canRead) return 5;
    if (const Fault e = AskHook(IoOp::Read, f); e.error) return e.error;
    if (const int rc = Flush(f)) return rc;
    auto* p = static_cast<char*>(buf);
    while (moved < count) {
        if (f->buffered == Buffered::ReadAhead && f->pos < f->fill) {
            const std::size_t n = std::min(count - moved, f->fill - f->pos);
            std::memcpy(p + moved, f->buf.get() + f->pos, n);
            f->pos += n;
            moved += n;
            f->offset += static_cast<std::int64_t>(n);
            continue;
        }
        // The buffer is used up: read the next part of the file, straight into the caller's
        // memory when the rest of the request fills a buffer by itself.
        const std::size_t want = count - moved;
        const bool direct = want >= kHostIo;
        char* into = direct ? p + moved : BufferOf(f);
        const ssize_t n = ::read(f->fd, into, direct ? want : kHostIo);
        if (n < 0) {
            if (errno == EINTR) continue;
            return kReadFault;
        }
        if (n == 0) break;
        if (direct) {
            moved += static_cast<std::size_t>(n);
            f->offset += n;
        } else {
            f->buffered = Buffered::ReadAhead;
            f->pos = 0;
            f->fill = static_cast<std::size_t>(n);
        }
    }
    return 0;
}

int WriteBlock(File* f, const void* buf, std::size_t count, std::size_t& moved) {
    moved = 0;
    if (!f) return 6;
    if (!f->canWrite) return 5;
    const Fault fault = AskHook(IoOp::Write, f);
    if (fault.error) return fault.error;
    if (const int rc = DropReadAhead(f)) return rc;
    // A full disk that the hook stands for takes what fits, as the host's would.
    const std::size_t take = std::min(count, fault.room);
    const auto* p = static_cast<const char*>(buf);
    if (f->buffered == Buffered::WriteBehind && f->fill + take > kHostIo) {
        // The block meets the write-behind's failure. Its bytes are not taken: a full disk is a
        // short write, any other failure the write fault.
        if (const int rc = Flush(f)) return rc == kDiskFull ? 0 : rc;
    }
    if (take >= kHostIo) {
        const int rc = HostWrite(f->fd, p, take, moved);
        f->offset += static_cast<std::int64_t>(moved);
        return rc == kDiskFull ? 0 : rc;
    }
    if (take > 0) {
        std::memcpy(BufferOf(f) + f->fill, p, take);
        f->fill += take;
        f->buffered = Buffered::WriteBehind;
        f->offset += static_cast<std::int64_t>(take);
    }
    moved = take;
    return 0;
}

int CloseFile(File*& f) {
    if (!f) return 6;
    const int flushed = Flush(f);
    const int r = ::close(f->fd);
    Forget(f);
    delete f;
    f = nullptr;
    if (flushed) return flushed;
    return r == 0 ? 0 : kWriteFault;
}

void SetFaultHook(FaultHook hook) { faultHook = std::move(hook); }

std::int64_t DiskSize(int driveNumber) {
    struct statvfs vfs {};
    const Drive* d = nullptr;
    if (!DiskStats(driveNumber, vfs, d)) return -1;
    // f_blocks counts units of f_frsize, not f_bsize.
    return static_cast<std::int64_t>(vfs.f_blocks) * static_cast<std::int64_t>(vfs.f_frsize);
}

std::int64_t DiskFree(int driveNumber) {
    struct statvfs vfs {};
    const Drive* d = nullptr;
    if (!DiskStats(driveNumber, vfs, d)) return -1;
    if (d->kind == DriveKind::CdRom) return 0;
    // f_bavail leaves out the blocks the host reserves for its superuser.
    return static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
}

unsigned SetErrorMode(unsigned mode) {
    const unsigned old = errorMode;
    errorMode = mode;
    return old;
}

unsigned GetErrorMode() { return errorMode; }

}  // namespace dos
