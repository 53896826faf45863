// Pieces the DOS services share among their files; not part of the platform's interface.
#pragma once

#include <sys/stat.h>

#include <array>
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
struct Location {
    Resolved resolved;
    std::string dosDir;            // "\A\B" as the host spells it; "" at the root
    bool isRoot = false;           // the path names the drive's root itself
    DriveKind kind = DriveKind::Absent;
};
PathError Locate(std::string_view dosPath, Location& out);
std::string JoinHost(const std::string& dir, const std::string& name);

// A directory entry DOS can see: regular files and folders with a visible name.
struct Entry {
    std::string hostName;
    std::string dosName;
    struct stat st {};
};
std::vector<Entry> ListFolder(const std::string& hostDir);  // readdir order, no "." / ".."
std::optional<Entry> FindEntry(const std::string& hostDir, std::string_view dosName);

// ---- Attributes -----------------------------------------------------------------------------
unsigned AttributesOf(std::string_view dosName, const struct stat& st, DriveKind kind);
std::uint32_t DosDateTime(time_t t);

// ---- Drives ---------------------------------------------------------------------------------
std::string CurrentDosDir(char letter);  // "\A\B" or ""

// ---- Errors ---------------------------------------------------------------------------------
int DosErrorOf(PathError e);  // for opening and searching
int DosErrorOfErrno(int err);

}  // namespace dos::detail
