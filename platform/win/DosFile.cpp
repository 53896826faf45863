// Raw byte files, drive sizes and the error mode.
#include <errno.h>
#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "DosInternal.h"

namespace dos {

class File {
public:
    int fd = -1;
    std::string host;
    std::int64_t offset = 0;
    bool canRead = false, canWrite = false;
};

namespace {

int fileMode = 2;  // the run time's start value: read and write
unsigned errorMode = 0;

// For end-to-end tests only: TWK_TEST_READ_STALL_MS makes every read after a file's first block
// wait that long, as a slow CD does, so that a test can look at the screen meanwhile. Read from
// the environment alone; unset, nothing is hooked.
FaultHook StallFromEnvironment() {
    const char* v = std::getenv("TWK_TEST_READ_STALL_MS");
    const long ms = v ? std::strtol(v, nullptr, 10) : 0;
    if (ms <= 0) return nullptr;
    return [ms](IoOp op, const std::string&, std::int64_t offset) {
        if (op == IoOp::Read && offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return 0;
    };
}
FaultHook faultHook = StallFromEnvironment();

// A CD refuses every change with "access denied", as the CD-ROM extensions report it.
constexpr int kCdRomRefusal = 5;

int Fault(IoOp op, const File* f) { return faultHook ? faultHook(op, f->host, f->offset) : 0; }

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

bool DiskFull(int err) { return err == ENOSPC || err == EFBIG || err == EDQUOT; }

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
    const int flags = (access == 0 ? O_RDONLY : access == 1 ? O_WRONLY : O_RDWR) | O_CLOEXEC;
    const int fd = ::open(loc.resolved.host.c_str(), flags);
    if (fd < 0) return detail::DosErrorOfErrno(errno);
    auto* f = new File;
    f->fd = fd;
    f->host = loc.resolved.host;
    f->canRead = access != 1;
    f->canWrite = wantsWrite;
    out = f;
    return 0;
}

int CreateFile(std::string_view dosPath, File*& out) {
    out = nullptr;
    detail::Location loc;
    if (const PathError e = detail::Locate(dosPath, loc); e != PathError::None) return detail::DosErrorOf(e);
    if (loc.kind == DriveKind::CdRom) return kCdRomRefusal;
    if (loc.isRoot || loc.resolved.isDirectory) return 5;
    if (loc.resolved.exists) {
        // Checked here because the host lets its superuser write read-only files.
        struct stat st {};
        if (::stat(loc.resolved.host.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR)) return 5;
    }
    const int fd = ::open(loc.resolved.host.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int err = errno;
        return err == ENOENT ? 3 : detail::DosErrorOfErrno(err);
    }
    auto* f = new File;
    f->fd = fd;
    f->host = loc.resolved.host;
    f->canRead = f->canWrite = true;
    out = f;
    return 0;
}

int FileSize(File* f, std::int64_t& size) {
    size = 0;
    if (!f) return 6;
    if (const int e = Fault(IoOp::Size, f)) return e;
    struct stat st {};
    if (::fstat(f->fd, &st) != 0) return 30;
    size = st.st_size;
    return 0;
}

int ReadBlock(File* f, void* buf, std::size_t count, std::size_t& moved) {
    moved = 0;
    if (!f) return 6;
    if (!f->canRead) return 5;
    if (const int e = Fault(IoOp::Read, f)) return e;
    auto* p = static_cast<char*>(buf);
    while (moved < count) {
        const ssize_t n = ::read(f->fd, p + moved, count - moved);
        if (n < 0) {
            if (errno == EINTR) continue;
            return 30;
        }
        if (n == 0) break;
        moved += static_cast<std::size_t>(n);
        f->offset += n;
    }
    return 0;
}

int WriteBlock(File* f, const void* buf, std::size_t count, std::size_t& moved) {
    moved = 0;
    if (!f) return 6;
    if (!f->canWrite) return 5;
    if (const int e = Fault(IoOp::Write, f)) return e;
    const auto* p = static_cast<const char*>(buf);
    while (moved < count) {
        const ssize_t n = ::write(f->fd, p + moved, count - moved);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A full disk takes what fits; the caller sees the short count and decides.
            if (DiskFull(errno)) return 0;
            return 29;
        }
        moved += static_cast<std::size_t>(n);
        f->offset += n;
    }
    return 0;
}

int CloseFile(File*& f) {
    if (!f) return 6;
    const int r = ::close(f->fd);
    delete f;
    f = nullptr;
    return r == 0 ? 0 : 29;
}

void SetFaultHook(FaultHook hook) { faultHook = std::move(hook); }

std::int64_t DiskSize(int driveNumber) {
    struct statvfs vfs {};
    const Drive* d = nullptr;
    if (!DiskStats(driveNumber, vfs, d)) return -1;
    return static_cast<std::int64_t>(vfs.f_blocks) * static_cast<std::int64_t>(vfs.f_frsize);
}

std::int64_t DiskFree(int driveNumber) {
    struct statvfs vfs {};
    const Drive* d = nullptr;
    if (!DiskStats(driveNumber, vfs, d)) return -1;
    if (d->kind == DriveKind::CdRom) return 0;
    return static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
}

unsigned SetErrorMode(unsigned mode) {
    const unsigned old = errorMode;
    errorMode = mode;
    return old;
}

unsigned GetErrorMode() { return errorMode; }

}  // namespace dos
