// DOS paths on host folders: resolved one component at a time, so that the case of a name
// does not matter and nothing but a visible name of a drive's own tree can be reached.
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "DosInternal.h"

namespace dos {

namespace {

// Translates DOS paths to host paths and back. Locate puts the drive's current folder in front of
// a relative path, then walks the components with a stack and looks each one up on the host;
// Resolve passes on part of its result. HostToDos goes the other way and picks the drive whose
// root covers the host path. FullDosPath joins and cleans a path in the same way but does not
// check that its names exist. Relative DOS paths depend on the current drive and folder at the
// time of the call.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char UpperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// Empty pieces are kept, so "\A\B" gives "", "A" and "B". The callers skip them, but Locate needs
// a trailing one to tell "A\" from "A".
std::vector<std::string> SplitBackslash(std::string_view s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == '\\') {
            parts.emplace_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Lexical clean-up of an absolute host path: no ".", "..", or doubled slashes.
std::string NormaliseHost(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            const std::string p = path.substr(start, i - start);
            start = i + 1;
            if (p.empty() || p == ".") continue;
            // ".." drops the part before it and does nothing at the root: "/a/./b/../c" becomes
            // "/a/c" and "/../x" becomes "/x".
            if (p == "..") {
                if (!parts.empty()) parts.pop_back();
                continue;
            }
            parts.push_back(p);
        }
    }
    std::string out;
    for (const auto& p : parts) out += "/" + p;
    return out.empty() ? "/" : out;
}

// With real set, symbolic links in the root are followed; if that fails, the cleaned spelling is
// used. realpath allocates its result, so it is freed after copying.
std::string RootOf(const Drive& d, bool real) {
    const std::string root = d.hostRoot.empty() ? "/" : NormaliseHost(d.hostRoot);
    if (!real) return root;
    char* r = ::realpath(root.c_str(), nullptr);
    if (!r) return root;
    std::string out = r;
    std::free(r);
    return out;
}

// abs must be absolute and clean, and realRoots must say whether its links were followed, because
// roots and path are compared as text.
std::optional<std::string> DosOfHost(const std::string& abs, bool realRoots) {
    // Only a longer root replaces the best one, so of two drives with the same root the earlier
    // letter wins.
    const Drive* best = nullptr;
    std::string root;
    for (char l = 'A'; l <= 'Z'; ++l) {
        const Drive& d = GetDrive(l);
        if (d.kind != DriveKind::Fixed && d.kind != DriveKind::CdRom) continue;
        const std::string r = RootOf(d, realRoots);
        // The character after the root must be a slash: "/home/a" covers "/home/a/x" but not
        // "/home/ab".
        const bool covers = r == "/" || abs == r ||
                            (abs.size() > r.size() && abs.compare(0, r.size(), r) == 0 && abs[r.size()] == '/');
        // The innermost mapping wins: a CD image inside the home folder is its own drive.
        if (covers && (!best || r.size() > root.size())) {
            best = &d;
            root = r;
        }
    }
    if (!best) return std::nullopt;
    std::string rest = root == "/" ? abs.substr(1) : abs.substr(root.size());
    std::string out(1, best->letter);
    out += ":";
    std::size_t start = rest.empty() || rest[0] != '/' ? 0 : 1;
    if (start >= rest.size()) return out + "\\";
    while (start < rest.size()) {
        auto slash = rest.find('/', start);
        if (slash == std::string::npos) slash = rest.size();
        auto name = detail::HostNameToDos(std::string_view(rest).substr(start, slash - start));
        // One component DOS cannot see leaves the whole path without a DOS name.
        if (!name) return std::nullopt;
        out += "\\" + *name;
        start = slash + 1;
    }
    return out;
}

}  // namespace

namespace detail {

PathError Locate(std::string_view dosPath, Location& out) {
    out = {};
    for (char c : dosPath)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20) return PathError::InvalidName;
    char letter;
    std::string_view rest;
    if (dosPath.size() >= 2 && dosPath[1] == ':') {
        if (!IsAsciiLetter(dosPath[0])) return PathError::InvalidDrive;
        letter = UpperLetter(dosPath[0]);
        rest = dosPath.substr(2);
    } else {
        letter = CurrentDrive();
        rest = dosPath;
    }
    const Drive& drive = GetDrive(letter);
    if (drive.kind == DriveKind::Absent) return PathError::InvalidDrive;
    if (drive.kind == DriveKind::NoMedium) return PathError::DriveNotReady;
    struct stat rootSt {};
    const std::string root = drive.hostRoot.empty() ? "/" : drive.hostRoot;
    if (::stat(root.c_str(), &rootSt) != 0 || !S_ISDIR(rootSt.st_mode)) return PathError::DriveNotReady;

    std::vector<std::string> parts;
    if (rest.empty() || rest[0] != '\\') parts = SplitBackslash(CurrentDosDir(letter));
    for (auto& p : SplitBackslash(rest)) parts.push_back(std::move(p));

    // Each step keeps the host path it stands for; a link that a CD admits is replaced by its
    // real path, so that what is opened afterwards is the path that was checked.
    const Confinement confine = drive.kind == DriveKind::CdRom ? Confinement(root) : Confinement();
    struct Step {
        std::string host, dos;
    };
    std::vector<Step> stack;
    bool lastExists = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (!stack.empty()) stack.pop_back();  // never above the root
            continue;
        }
        if (!IsValidDosName(part)) return PathError::InvalidName;
        const std::string& hostDir = stack.empty() ? root : stack.back().host;
        auto entry = FindEntry(hostDir, part, confine);
        const bool final = i + 1 == parts.size();
        if (!final && (!entry || !S_ISDIR(entry->st.st_mode))) return PathError::PathNotFound;
        if (entry) {
            std::string host = entry->realPath.empty() ? JoinHost(hostDir, entry->hostName) : std::move(entry->realPath);
            stack.push_back({std::move(host), std::move(entry->dosName)});
        } else {
            stack.push_back({JoinHost(hostDir, DosNameToHost(part)), part});
            lastExists = false;
        }
    }

    out.kind = drive.kind;
    out.confine = confine;
    out.isRoot = stack.empty();
    out.resolved.drive = letter;
    out.resolved.host = stack.empty() ? root : stack.back().host;
    for (const Step& s : stack) out.dosDir += "\\" + s.dos;
    if (stack.empty() || lastExists) {
        struct stat st {};
        out.resolved.exists = ::stat(out.resolved.host.c_str(), &st) == 0;
        out.resolved.isDirectory = out.resolved.exists && S_ISDIR(st.st_mode);
    }
    return PathError::None;
}

int DosErrorOf(PathError e) {
    switch (e) {
    case PathError::None: return 0;
    case PathError::InvalidDrive: return 15;
    case PathError::DriveNotReady: return 21;
    case PathError::InvalidName:
    case PathError::PathNotFound: return 3;
    }
    return 3;
}

}  // namespace detail

PathError Resolve(std::string_view dosPath, Resolved& out) {
    detail::Location loc;
    const PathError e = detail::Locate(dosPath, loc);
    out = loc.resolved;
    return e;
}

std::optional<std::string> HostToDos(const std::string& hostPath) {
    std::string abs = hostPath;
    if (abs.empty() || abs[0] != '/') {
        char cwd[PATH_MAX];
        if (!::getcwd(cwd, sizeof cwd)) return std::nullopt;
        abs = std::string(cwd) + "/" + abs;
    }
    // The path as written is tried first, so a link inside a drive keeps its own name instead of
    // its target's.
    if (auto dos = DosOfHost(NormaliseHost(abs), false)) return dos;
    // A path through a symbolic link may still lie on a drive once the link is followed.
    if (char* real = ::realpath(abs.c_str(), nullptr)) {
        const std::string r = real;
        std::free(real);
        // The links in this path were followed, so the roots must have theirs followed too, or
        // their prefixes would not compare.
        return DosOfHost(r, true);
    }
    return std::nullopt;
}

// With \A current on C, "c:x\..\y" gives "C:\A\y": the drive letter is raised and the names keep
// their case. A prefix that is not a letter returns the text unchanged.
std::string FullDosPath(std::string_view dosPath) {
    char letter;
    std::string_view rest;
    if (dosPath.size() >= 2 && dosPath[1] == ':') {
        if (!IsAsciiLetter(dosPath[0])) return std::string(dosPath);
        letter = UpperLetter(dosPath[0]);
        rest = dosPath.substr(2);
    } else {
        letter = CurrentDrive();
        rest = dosPath;
    }
    std::vector<std::string> parts;
    if (rest.empty() || rest[0] != '\\') parts = SplitBackslash(detail::CurrentDosDir(letter));
    for (auto& p : SplitBackslash(rest)) parts.push_back(std::move(p));
    std::vector<std::string> clean;
    for (auto& p : parts) {
        if (p.empty() || p == ".") continue;
        if (p == "..") {
            if (!clean.empty()) clean.pop_back();
            continue;
        }
        clean.push_back(std::move(p));
    }
    std::string out(1, letter);
    out += ":";
    if (clean.empty()) return out + "\\";
    for (const auto& p : clean) out += "\\" + p;
    return out;
}

}  // namespace dos
