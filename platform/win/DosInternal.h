// Pieces the DOS services share among their files; not part of the platform's interface.
#pragma once

#include <sys/stat.h>

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Dos.h"

namespace dos::detail {

// ---- Code page ------------------------------------------------------------------------------
// Upper case of an ANSI byte in the program's code page (letters of both halves).
using CaseTable = std::array<unsigned char, 256>;
const CaseTable& UpperTable();
bool EqualNoCase(std::string_view a, std::string_view b);
std::string UpperAnsi(std::string_view s);

// A host name (UTF-8) as a DOS name, or nullopt when DOS cannot see it: it holds '\', ':', a
// wildcard, a control character, or a character the code page cannot hold.
std::optional<std::string> HostNameToDos(std::string_view hostName);
std::string DosNameToHost(std::string_view dosName);
bool IsValidDosName(std::string_view dosName);  // a component DOS could create

// ---- Paths ----------------------------------------------------------------------------------
// What a drive lets DOS reach. A CD is someone else's medium: a symbolic link on it whose target
// resolves outside the drive's folder is invisible, as a name DOS cannot hold is, while links
// that stay inside work as ordinary entries. Fixed drives are the user's own disks and follow
// links as the user made them.
class Confinement {
public:
    Confinement() = default;  // no limit
    explicit Confinement(std::string hostRoot) : root_(std::move(hostRoot)), active_(true) {}
    bool Active() const { return active_; }
    // The real path of a host path reached through a symbolic link: nullopt when the link is
    // broken or, under a limit, when its real path lies outside the drive's folder.
    std::optional<std::string> Admit(const std::string& hostPath) const;

private:
    std::string root_;
    bool active_ = false;
    mutable std::optional<std::string> realRoot_;  // found when the first link needs it
};

struct Location {
    Resolved resolved;
    std::string dosDir;            // "\A\B" as the host spells it; "" at the root
    bool isRoot = false;           // the path names the drive's root itself
    DriveKind kind = DriveKind::Absent;
    Confinement confine;           // of the drive, for listing the folder found
};
PathError Locate(std::string_view dosPath, Location& out);
std::string JoinHost(const std::string& dir, const std::string& name);

// A directory entry DOS can see: regular files and folders with a visible name, and on a
// confined drive no link that leads outside it.
struct Entry {
    std::string hostName;
    std::string dosName;
    struct stat st {};           // of what the name leads to
    std::string realPath;        // on a confined drive, where a symbolic link leads
};
// readdir order, no "." / "..".
std::vector<Entry> ListFolder(const std::string& hostDir, const Confinement& confine = {});
std::optional<Entry> FindEntry(const std::string& hostDir, std::string_view dosName,
                               const Confinement& confine = {});

// ---- Attributes -----------------------------------------------------------------------------
unsigned AttributesOf(std::string_view dosName, const struct stat& st, DriveKind kind);
std::uint32_t DosDateTime(time_t t);

// ---- Drives ---------------------------------------------------------------------------------
std::string CurrentDosDir(char letter);  // "\A\B" or ""

// ---- Errors ---------------------------------------------------------------------------------
int DosErrorOf(PathError e);  // for opening and searching
int DosErrorOfErrno(int err);

// ---- Settings -------------------------------------------------------------------------------
// A value of a setting that the system cannot use ends the program, with a message naming the
// setting, where it came from and what it accepts: running on with a default would hide the
// mistake (a misspelt backend once ran headless, with no window at all). Exit code 1.
[[noreturn]] void BadSetting(std::string_view name, std::string_view value, std::string_view accepted);
// A setting that takes one of a few words, spelt exactly: nullopt when unset or empty.
std::optional<std::string> ChoiceSetting(std::string_view name, std::initializer_list<std::string_view> accepted);

}  // namespace dos::detail
