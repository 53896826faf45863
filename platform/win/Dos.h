// The file system and system services of a DOS-style machine, on a Linux host.
// Paths are 8-bit DOS paths in the program's ANSI code page ("E:\INSTALL\LV1.TXT").
// Every call reports its own failure as a return value; nothing here throws.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "WinApi.h"

namespace dos {

enum class DriveKind { Absent, Fixed, CdRom, NoMedium };

struct Drive {
    char letter = 0;       // 'A'..'Z'
    DriveKind kind = DriveKind::Absent;
    std::string hostRoot;  // host folder, UTF-8
    std::string label;     // volume label (ANSI)
};

// The drive table of this process. Read once from the settings (environment TWK_DRIVES, or the
// file named by TWK_SETTINGS), completed with the defaults: C: the user's home, and the folder of
// the executable as a CD-ROM under the first free letter from D: when no drive maps it.
// Exported back into the environment so that programs this one starts inherit it.
TWKWIN_API void InitDrives(const std::string& exeHostPath);
TWKWIN_API const Drive& GetDrive(char letter);  // any case; Absent for a non-letter
TWKWIN_API void SetDrive(const Drive& d);        // tests and settings
TWKWIN_API void ResetDrives();                   // forget every drive (tests)
TWKWIN_API std::string DriveTableSetting();      // the table in TWK_DRIVES form

// A setting of this system: the environment variable of that name, else its line NAME=VALUE in
// the settings file named by TWK_SETTINGS; nullopt when neither holds it.
TWKWIN_API std::optional<std::string> GetSetting(std::string_view name);

// DOS path <-> host path. Resolution is case-insensitive component by component (an exact match
// first), ".." never climbs above the drive's root, and host names that cannot be DOS names
// (holding '\', ':', a control character, or a character the code page cannot hold) are invisible,
// and so, on a CD-ROM drive, is a symbolic link whose real path lies outside the drive's folder.
struct Resolved {
    std::string host;        // UTF-8 host path (the last component may not exist yet)
    bool exists = false;
    bool isDirectory = false;
    char drive = 0;
};
enum class PathError { None, InvalidName, PathNotFound, DriveNotReady, InvalidDrive };
// Relative paths are taken against the current directory of their drive (or the current drive).
TWKWIN_API PathError Resolve(std::string_view dosPath, Resolved& out);
TWKWIN_API std::optional<std::string> HostToDos(const std::string& hostPath);  // nullopt: unmapped
TWKWIN_API std::string FullDosPath(std::string_view dosPath);  // "E:\A\B", normalised, upper-case drive

// Current drive and directory ("E:\INSTALL", a drive's root as "E:\"). Until the program sets
// one with SetCurrentDir, they are those of the host's working folder at each call (a folder no
// drive maps: the root of the executable's drive, else C:); each drive keeps its own directory.
TWKWIN_API char CurrentDrive();
TWKWIN_API std::string GetCurrentDir(char drive = 0);  // 0: the current drive
TWKWIN_API bool SetCurrentDir(std::string_view dosPath);

// Directory search with DOS wildcards ("*.*", "NAME.*" also finds NAME, "?") over one folder,
// in the order in which the host lists it; "." and ".." are returned in a subfolder.
enum Attr : unsigned {
    faReadOnly = 0x01, faHidden = 0x02, faSysFile = 0x04, faVolumeID = 0x08,
    faDirectory = 0x10, faArchive = 0x20, faAnyFile = 0x3F
};
struct FindData {
    std::string name;  // ANSI, as the host spells it
    unsigned attr = 0;
    std::int64_t size = 0;
    std::uint32_t time = 0;  // DOS date and time
};
class Search;
// Returns 0 and the first entry, or a DOS error code (2 file not found, 3 path not found, 18 no
// more files). With attr, hidden, system and directory entries are returned only when asked for.
TWKWIN_API int FindFirst(std::string_view pattern, unsigned attr, FindData& out, Search*& handle);
TWKWIN_API int FindNext(Search* handle, FindData& out);
TWKWIN_API void FindClose(Search*& handle);
TWKWIN_API bool MatchesPattern(std::string_view name, std::string_view pattern);  // DOS rules

// Hidden/system/read-only come from the host: a name beginning with '.' is hidden, a file
// without write permission is read-only; system files are those the settings name (tests).
TWKWIN_API unsigned GetAttributes(std::string_view dosPath, bool* ok = nullptr);

// Raw byte files. The open mode for reading is program-wide: 0 read-only, 1 write-only, 2 both.
// Each file reads ahead and writes behind in larger host I/O than its callers' blocks: a write
// failure that the write-behind meets is reported by the block call during which it happens, or
// by the close, which hands the rest to the host.
TWKWIN_API int GetFileMode();
TWKWIN_API void SetFileMode(int mode);
class File;
// DOS error codes: 2 file not found, 3 path not found, 4 too many files, 5 access denied,
// 15 invalid drive, 19 write-protected, 21 drive not ready, 29 write fault, 30 read fault,
// 32 sharing violation, 39 disk full.
TWKWIN_API int OpenFile(std::string_view dosPath, File*& out);  // with the program-wide mode
// New and empty, replacing a regular file of that name. Fails without touching anything when
// the entry at that name is no regular file (5), or is a file this process holds open (32).
TWKWIN_API int CreateFile(std::string_view dosPath, File*& out);
TWKWIN_API int FileSize(File* f, std::int64_t& size);
TWKWIN_API int ReadBlock(File* f, void* buf, std::size_t count, std::size_t& moved);
// A full disk is a short write with no error: moved tells what was taken (nothing, when the
// write-behind of earlier blocks met it).
TWKWIN_API int WriteBlock(File* f, const void* buf, std::size_t count, std::size_t& moved);
// 29 or 39 when what waited in the write-behind cannot be written; the handle is gone either way.
TWKWIN_API int CloseFile(File*& f);
TWKWIN_API bool FileExistsNormal(std::string_view dosPath);  // find-first for normal files

// Test fault injection: the hook sees each block read, block write and size query as the caller
// makes it, at the caller's position, and may fail it with an error code or, for a write, let the
// disk take only part of the block.
enum class IoOp { Read, Write, Size };
struct Fault {
    static constexpr std::size_t kAll = static_cast<std::size_t>(-1);
    int error = 0;           // 0: the step goes on
    std::size_t room = kAll;  // a write takes at most this many bytes, as on a full disk
    Fault(int err = 0) : error(err) {}  // not explicit: a hook may answer with an error code alone
    static Fault FullDisk(std::size_t room) {
        Fault f;
        f.room = room;
        return f;
    }
};
using FaultHook = std::function<Fault(IoOp, const std::string& hostPath, std::int64_t offset)>;
TWKWIN_API void SetFaultHook(FaultHook hook);

// Size of a drive in bytes, -1 for an absent drive or one without a medium (drive 0 current, 1 A:).
TWKWIN_API std::int64_t DiskSize(int driveNumber);
TWKWIN_API std::int64_t DiskFree(int driveNumber);

// The error mode (1: fail critical errors instead of asking the user). Returns the previous mode.
TWKWIN_API unsigned SetErrorMode(unsigned mode);
TWKWIN_API unsigned GetErrorMode();

// The program's ANSI code page: TWK_CODEPAGE, or the module's declaration, or from the locale
// (Polish and other Central European locales 1250, else 1252).
TWKWIN_API int AnsiCodePage();
TWKWIN_API void DeclareCodePage(int codePage);

// Private profile strings. A bare file name means the Windows directory (TWK_WINDIR, or a folder
// of the user's configuration whose SYSTEM.INI is created on first use with [mci] WaveAudio).
TWKWIN_API std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                               std::string_view defaultValue, std::string_view file);
TWKWIN_API std::string WindowsDirectoryHost();

}  // namespace dos
