// Directory searches with DOS wildcards and attributes, over one host folder at a time.
#include <time.h>

#include <memory>

#include "DosInternal.h"

namespace dos {

// Runs DOS directory searches from a snapshot: FindFirst resolves the folder, filters its entries
// by name and attributes and stores every match here, and FindNext then only walks that list.
// Folder changes made after FindFirst therefore do not show up in a running search. A handle
// exists only when FindFirst returned 0; the caller owns it and gives it back through FindClose.
// GetAttributes derives its bits the same way as the search does, while FileExistsNormal is a
// complete search that keeps only the outcome.
class Search {
public:
    std::vector<FindData> entries;
    // Index of the entry FindNext returns next; it starts at 1 after FindFirst, which has already
    // handed out entry 0.
    std::size_t next = 0;
};

namespace {

// '*' takes any run of characters, '?' one character or, once the name part is used up, none.
bool MatchPart(std::string_view n, std::string_view p, const detail::CaseTable& up) {
    while (!p.empty()) {
        if (p[0] == '*') {
            p.remove_prefix(1);
            // The bound includes n.size(), so '*' can also match nothing: "AB" fits "AB*" through
            // the empty tail.
            for (std::size_t i = 0; i <= n.size(); ++i)
                if (MatchPart(n.substr(i), p, up)) return true;
            return false;
        }
        if (n.empty()) {
            if (p[0] != '?') return false;
            p.remove_prefix(1);
            continue;
        }
        // The casts keep bytes above 0x7F from becoming negative indexes where char is signed.
        if (p[0] != '?' && up[static_cast<unsigned char>(p[0])] != up[static_cast<unsigned char>(n[0])]) return false;
        n.remove_prefix(1);
        p.remove_prefix(1);
    }
    return n.empty();
}

bool IsSystemFile(const struct stat& st) {
    auto list = GetSetting("TWK_SYSFILES");
    if (!list) return false;
    std::string_view rest(*list);
    while (!rest.empty()) {
        const auto semi = rest.find(';');
        const std::string path(rest.substr(0, semi));
        rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
        if (!path.empty() && path[0] != '/')
            detail::BadSetting("TWK_SYSFILES", *list, "absolute host paths separated by ;");
        struct stat s {};
        // Device and inode are compared instead of names, so a link to a listed file counts as
        // well; a listed path that cannot be read is passed over.
        if (!path.empty() && ::stat(path.c_str(), &s) == 0 && s.st_dev == st.st_dev && s.st_ino == st.st_ino)
            return true;
    }
    return false;
}

FindData MakeFindData(std::string name, const struct stat& st, DriveKind kind) {
    FindData f;
    // Must come before the name is moved away below, since the hidden bit depends on it.
    f.attr = detail::AttributesOf(name, st, kind);
    f.size = S_ISDIR(st.st_mode) ? 0 : static_cast<std::int64_t>(st.st_size);
    f.time = detail::DosDateTime(st.st_mtime);
    f.name = std::move(name);
    return f;
}

// Hidden, system and folder entries need their bit in the search's attributes; read-only and
// archived ones do not.
bool Wanted(unsigned entryAttr, unsigned searchAttr) {
    // A hidden folder searched with faDirectory alone leaves faHidden over and is refused.
    return (entryAttr & (faHidden | faSysFile | faDirectory) & ~searchAttr) == 0;
}

}  // namespace

namespace detail {

unsigned AttributesOf(std::string_view dosName, const struct stat& st, DriveKind kind) {
    unsigned a = 0;
    if (S_ISDIR(st.st_mode)) {
        a |= faDirectory;
    } else if (kind == DriveKind::CdRom) {
        a |= faReadOnly;  // files on a CD are read-only and never archived
    } else {
        if (!(st.st_mode & S_IWUSR)) a |= faReadOnly;
        a |= faArchive;
    }
    if (!dosName.empty() && dosName[0] == '.' && dosName != "." && dosName != "..") a |= faHidden;
    if (IsSystemFile(st)) a |= faSysFile;
    return a;
}

std::uint32_t DosDateTime(time_t t) {
    struct tm tm {};
    if (!::localtime_r(&t, &tm) || tm.tm_year < 80) return (1u << 5 | 1u) << 16;  // 1980-01-01
    // Seven bits hold the years 1980 to 2107. For 2024-03-15 10:30:45 the date is 44<<9 | 3<<5 |
    // 15 = 22639 and the time 10<<11 | 30<<5 | 22 = 21462; seconds are kept in steps of two, so 45
    // reads back as 44.
    const unsigned year = static_cast<unsigned>(tm.tm_year - 80) & 0x7F;
    const std::uint32_t date = year << 9 | static_cast<unsigned>(tm.tm_mon + 1) << 5 | static_cast<unsigned>(tm.tm_mday);
    const std::uint32_t time = static_cast<unsigned>(tm.tm_hour) << 11 | static_cast<unsigned>(tm.tm_min) << 5 |
                               static_cast<unsigned>(tm.tm_sec / 2);
    return date << 16 | time;
}

}  // namespace detail

bool MatchesPattern(std::string_view name, std::string_view pattern) {
    const detail::CaseTable& up = detail::UpperTable();
    if (name == "." || name == "..") {
        // The folder's own entries answer only patterns made of wildcards.
        return pattern.find('*') != std::string_view::npos && pattern.find_first_not_of("*?.") == std::string_view::npos;
    }
    // Name and pattern are each split at their last dot. "README" has an empty extension and so
    // still fits "*.*", while a pattern without a dot must match the whole name, dot included.
    const auto pdot = pattern.rfind('.');
    if (pdot == std::string_view::npos) return MatchPart(name, pattern, up);
    const auto ndot = name.rfind('.');
    const std::string_view nbase = ndot == std::string_view::npos ? name : name.substr(0, ndot);
    const std::string_view next = ndot == std::string_view::npos ? std::string_view() : name.substr(ndot + 1);
    return MatchPart(nbase, pattern.substr(0, pdot), up) && MatchPart(next, pattern.substr(pdot + 1), up);
}

int FindFirst(std::string_view pattern, unsigned attr, FindData& out, Search*& handle) {
    handle = nullptr;
    auto split = pattern.rfind('\\');
    // "C:*.TXT" has no backslash, so it is split after the colon into "C:" and "*.TXT".
    if (split == std::string_view::npos && pattern.size() >= 2 && pattern[1] == ':') split = 1;
    const std::string_view dirPart = split == std::string_view::npos ? std::string_view() : pattern.substr(0, split + 1);
    const std::string_view namePart = split == std::string_view::npos ? pattern : pattern.substr(split + 1);
    detail::Location dir;
    if (const PathError e = detail::Locate(dirPart, dir); e != PathError::None) return detail::DosErrorOf(e);
    if (!dir.resolved.exists || !dir.resolved.isDirectory) return 3;
    if (namePart.empty()) return 2;
    for (char c : namePart)
        if (c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20) return 2;

    auto search = std::make_unique<Search>();
    if (!dir.isRoot && (attr & faDirectory)) {
        struct stat self {}, parent {};
        ::stat(dir.resolved.host.c_str(), &self);
        ::stat((dir.resolved.host + "/..").c_str(), &parent);
        // n[1] is the terminator for "." and a dot for "..", which picks the folder itself or its
        // parent.
        for (const char* n : {".", ".."})
            if (MatchesPattern(n, namePart)) search->entries.push_back(MakeFindData(n, n[1] ? parent : self, dir.kind));
    }
    for (detail::Entry& e : detail::ListFolder(dir.resolved.host, dir.confine)) {
        if (!MatchesPattern(e.dosName, namePart)) continue;
        FindData f = MakeFindData(std::move(e.dosName), e.st, dir.kind);
        if (Wanted(f.attr, attr)) search->entries.push_back(std::move(f));
    }
    // Without a match the caller gets no handle to close, and `out` stays as it was.
    if (search->entries.empty()) return 18;
    out = search->entries[0];
    search->next = 1;
    handle = search.release();
    return 0;
}

int FindNext(Search* handle, FindData& out) {
    if (!handle) return 18;
    // The end is repeatable: further calls keep returning 18 and leave `out` alone.
    if (handle->next >= handle->entries.size()) return 18;
    out = handle->entries[handle->next++];
    return 0;
}

void FindClose(Search*& handle) {
    delete handle;
    handle = nullptr;
}

unsigned GetAttributes(std::string_view dosPath, bool* ok) {
    detail::Location loc;
    if (detail::Locate(dosPath, loc) != PathError::None || !loc.resolved.exists) {
        if (ok) *ok = false;
        return 0;
    }
    if (ok) *ok = true;
    if (loc.isRoot) return faDirectory;
    struct stat st {};
    ::stat(loc.resolved.host.c_str(), &st);
    const auto slash = loc.dosDir.rfind('\\');
    // If there is no backslash, npos + 1 wraps to 0 and the whole string is taken as the name.
    return detail::AttributesOf(loc.dosDir.substr(slash + 1), st, loc.kind);
}

bool FileExistsNormal(std::string_view dosPath) {
    FindData f;
    Search* h = nullptr;
    // Attribute 0 leaves out hidden, system and folder entries, and a wildcard path succeeds as
    // soon as one plain file fits.
    const int r = FindFirst(dosPath, 0, f, h);
    FindClose(h);
    return r == 0;
}

}  // namespace dos
