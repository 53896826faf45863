// The drive table of the process: read from the settings, completed with the defaults, and
// handed on to the programs this one starts through the environment.
#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "DosInternal.h"
#include "Gfx.h"

namespace dos {

namespace {

struct Table {
    std::array<Drive, 26> drives{};
    std::array<bool, 26> named{};      // set by the settings or SetDrive, absent ones included
    std::array<std::string, 26> dirs;  // current directory of each drive, "\A\B" or ""
    char current = 'C';
    bool initialised = false;
    // Until the program sets a current directory itself, it follows the host's working folder,
    // looked at anew on each question; `fallback` is the drive of a folder no drive maps.
    bool setByProgram = false;
    char fallback = 'C';
    std::string followedCwd;  // the host folder last followed; "" none yet
};

// Gives the bare table without setting it up, for the functions that fill or reset it; going
// through Ready there would start InitDrives first.
Table& T() {
    static Table t;
    return t;
}

// Gives 0 to 25 for a letter of either case and -1 for anything else, which callers must test
// before indexing.
int IndexOf(char letter) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 32);
    if (letter < 'A' || letter > 'Z') return -1;
    return letter - 'A';
}

std::string SelfExe() {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
}

// A library loaded by a program that never set the table up still sees a working one.
Table& Ready() {
    Table& t = T();
    if (!t.initialised) InitDrives(SelfExe());
    return t;
}

bool SetDir(Table& t, std::string_view dosPath) {
    detail::Location loc;
    if (detail::Locate(dosPath, loc) != PathError::None || !loc.resolved.exists || !loc.resolved.isDirectory)
        return false;
    t.current = loc.resolved.drive;
    t.dirs[static_cast<std::size_t>(loc.resolved.drive - 'A')] = loc.dosDir;
    return true;
}

// The current drive and directory of a program that has not chosen its own: those of the host's
// working folder now, so that a program (or a library's caller) that changes its folder is
// followed. Each drive keeps the directory it was last left in, as under DOS.
Table& Followed() {
    Table& t = Ready();
    if (t.setByProgram) return t;
    char cwd[PATH_MAX];
    if (!::getcwd(cwd, sizeof cwd) || t.followedCwd == cwd) return t;
    t.followedCwd = cwd;
    const auto dosCwd = HostToDos(cwd);
    if (!dosCwd || !SetDir(t, *dosCwd)) t.current = t.fallback;
    return t;
}

std::string HomeFolder() {
    // A relative HOME is passed over, because a drive's host root has to be an absolute path.
    if (const char* h = std::getenv("HOME"); h && *h == '/') return h;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

// The size test keeps "/" itself, which would otherwise become empty.
std::string StripTrailingSlashes(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

std::string Decode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // An escape counts only with two hex digits after it; otherwise the percent sign is kept,
        // so "100%" stays "100%".
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string Encode(std::string_view s) {
    std::string out;
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        // Escapes the characters that carry meaning in the table text, the percent sign included,
        // so that Decode gives back the same string. A colon becomes %3A and cannot be taken for
        // the start of the label.
        if (c == '%' || c == ';' || c == ':' || b < 0x20) {
            // Room for the percent sign, two digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", b);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    return std::string(s.substr(a, s.find_last_not_of(" \t") - a + 1));
}

// A CD-ROM without a label of its own is named after its folder, as a CD's volume is.
std::string LabelOfFolder(const std::string& hostFolder) {
    const auto slash = hostFolder.find_last_of('/');
    const std::string name = slash == std::string::npos ? hostFolder : hostFolder.substr(slash + 1);
    // Cut after conversion, when each character is one byte: "my game disc 1" gives "MY GAME DIS".
    // The root folder has no name and gives an empty label.
    return detail::UpperAnsi(gfx::Utf8ToAnsi(name, AnsiCodePage())).substr(0, 11);
}

// Accepts absent, nomedia, a bare absolute path, or fixed: or cdrom: followed by a path and an
// optional label. Anything else gives nullopt, which ParseTable reports and skips.
std::optional<Drive> ParseEntry(std::string_view spec, char letter) {
    Drive d;
    d.letter = letter;
    // Lower case serves to recognise the keywords; the path is taken from spec, since host names
    // are case-sensitive.
    const std::string lower = Lower(spec);
    if (lower == "absent") return d;
    if (lower == "nomedia") {
        d.kind = DriveKind::NoMedium;
        return d;
    }
    std::string_view rest;
    bool explicitLabel = false;
    std::string label;
    if (!spec.empty() && spec[0] == '/') {
        d.kind = DriveKind::Fixed;
        // The whole text is the path here, so a colon in it does not begin a label.
        d.hostRoot = Decode(spec);
    } else {
        if (lower.rfind("fixed:", 0) == 0) d.kind = DriveKind::Fixed;
        else if (lower.rfind("cdrom:", 0) == 0) d.kind = DriveKind::CdRom;
        else return std::nullopt;
        // Both prefixes are six characters long.
        rest = spec.substr(6);
        // Split before decoding, so an escaped colon stays part of its text. "cdrom:/mnt/cd:GAME"
        // gives the root "/mnt/cd" and the label "GAME".
        const auto colon = rest.rfind(':');
        if (colon != std::string_view::npos) {
            // Remembered apart from the text because "cdrom:/mnt/cd:" asks for an empty label,
            // while "cdrom:/mnt/cd" is named after its folder.
            explicitLabel = true;
            label = Decode(rest.substr(colon + 1));
            rest = rest.substr(0, colon);
        }
        d.hostRoot = Decode(rest);
    }
    if (d.hostRoot.empty() || d.hostRoot[0] != '/') return std::nullopt;
    // Covers compares against a root without a trailing slash.
    d.hostRoot = StripTrailingSlashes(d.hostRoot);
    if (explicitLabel) d.label = gfx::Utf8ToAnsi(label, AnsiCodePage()).substr(0, 11);
    else if (d.kind == DriveKind::CdRom) d.label = LabelOfFolder(d.hostRoot);
    return d;
}

void ParseTable(std::string_view text, Table& t) {
    while (!text.empty()) {
        const auto semi = text.find(';');
        const std::string entry = Trim(text.substr(0, semi));
        text = semi == std::string_view::npos ? std::string_view() : text.substr(semi + 1);
        if (entry.empty()) continue;
        const int i = entry.size() >= 2 && entry[1] == '=' ? IndexOf(entry[0]) : -1;
        std::optional<Drive> d;
        if (i >= 0) d = ParseEntry(Trim(std::string_view(entry).substr(2)), static_cast<char>('A' + i));
        if (!d)
            detail::BadSetting("TWK_DRIVES", entry,
                               "entries L=SPEC separated by ;, L a drive letter and SPEC one of /folder, "
                               "fixed:/folder[:LABEL], cdrom:/folder[:LABEL], absent, nomedia");
        t.drives[static_cast<std::size_t>(i)] = *d;
        t.named[static_cast<std::size_t>(i)] = true;
    }
}

// The match must end at a folder boundary: "/mnt/cd" covers "/mnt/cd/game" but not "/mnt/cdrom".
// "/" is handled first because the character after it in a path is not another slash.
bool Covers(const std::string& root, const std::string& path) {
    if (root == "/") return true;
    return path == root || (path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == '/');
}

std::string FolderOf(const std::string& exeHostPath) {
    std::string p = exeHostPath;
    // Links are followed, so the folder is the one that really holds the program; if that fails,
    // the path is used as given.
    if (char* real = ::realpath(exeHostPath.c_str(), nullptr)) {
        p = real;
        std::free(real);
    }
    const auto slash = p.find_last_of('/');
    if (slash == std::string::npos) return {};
    // A program directly under the root has its only slash at 0, where the plain cut would leave
    // nothing.
    return slash == 0 ? std::string("/") : p.substr(0, slash);
}

}  // namespace

void InitDrives(const std::string& exeHostPath) {
    Table& t = T();
    t = Table{};
    t.initialised = true;
    for (int i = 0; i < 26; ++i) t.drives[static_cast<std::size_t>(i)].letter = static_cast<char>('A' + i);
    if (auto s = GetSetting("TWK_DRIVES")) ParseTable(*s, t);

    // A program run from a folder that no drive of the settings maps is run from a CD: its
    // folder becomes the first free CD-ROM drive. The default C: does not count, so that a CD
    // image under the user's home still gets a drive of its own.
    const std::string exeDir = exeHostPath.empty() ? std::string() : FolderOf(exeHostPath);
    bool mapped = exeDir.empty();
    for (const Drive& d : t.drives)
        if ((d.kind == DriveKind::Fixed || d.kind == DriveKind::CdRom) && Covers(d.hostRoot, exeDir)) mapped = true;
    if (!t.named[2]) {
        Drive& c = t.drives[2];
        c.kind = DriveKind::Fixed;
        c.hostRoot = StripTrailingSlashes(HomeFolder());
        t.named[2] = true;
    }
    if (!mapped) {
        for (int i = 3; i < 26; ++i) {
            if (t.named[static_cast<std::size_t>(i)]) continue;
            Drive& d = t.drives[static_cast<std::size_t>(i)];
            d.kind = DriveKind::CdRom;
            d.hostRoot = exeDir;
            d.label = LabelOfFolder(exeDir);
            t.named[static_cast<std::size_t>(i)] = true;
            break;
        }
    }
    ::setenv("TWK_DRIVES", DriveTableSetting().c_str(), 1);

    // The current directory follows the host's when a drive maps it, else the executable's root.
    if (!exeDir.empty())
        if (auto dosExe = HostToDos(exeDir)) t.fallback = t.current = (*dosExe)[0];
    Followed();
}

// The reference points into the shared table, so a later SetDrive, InitDrives or ResetDrives
// changes what the caller sees; copy the drive to keep it.
const Drive& GetDrive(char letter) {
    static const Drive none;
    const int i = IndexOf(letter);
    if (i < 0) return none;
    return Ready().drives[static_cast<std::size_t>(i)];
}

void SetDrive(const Drive& d) {
    Table& t = T();
    t.initialised = true;
    const int i = IndexOf(d.letter);
    if (i < 0) return;
    Drive& slot = t.drives[static_cast<std::size_t>(i)];
    slot = d;
    slot.letter = static_cast<char>('A' + i);
    slot.hostRoot = StripTrailingSlashes(slot.hostRoot);
    t.named[static_cast<std::size_t>(i)] = true;
    t.dirs[static_cast<std::size_t>(i)].clear();
    t.followedCwd.clear();  // the working folder may lie on another drive now
}

void ResetDrives() {
    Table& t = T();
    t = Table{};
    // Counts as set up, so Ready does not bring the defaults back and the table stays empty.
    t.initialised = true;
    for (int i = 0; i < 26; ++i) t.drives[static_cast<std::size_t>(i)].letter = static_cast<char>('A' + i);
}

std::string DriveTableSetting() {
    Table& t = Ready();
    std::string out;
    for (const Drive& d : t.drives) {
        const auto i = static_cast<std::size_t>(d.letter - 'A');
        // An absent drive is written if it was named, so that a started program does not put a
        // default drive there.
        if (d.kind == DriveKind::Absent && !t.named[i]) continue;
        if (!out.empty()) out += ';';
        out += d.letter;
        out += '=';
        switch (d.kind) {
        case DriveKind::Absent: out += "absent"; break;
        case DriveKind::NoMedium: out += "nomedia"; break;
        case DriveKind::Fixed:
        case DriveKind::CdRom:
            out += d.kind == DriveKind::Fixed ? "fixed:" : "cdrom:";
            // The colon is written even before an empty label; without it, ParseEntry would name a
            // CD-ROM after its folder.
            out += Encode(d.hostRoot) + ":" + Encode(gfx::AnsiToUtf8(d.label, AnsiCodePage()));
            break;
        }
    }
    return out;
}

char CurrentDrive() { return Followed().current; }

std::string GetCurrentDir(char drive) {
    Table& t = Followed();
    int i = drive == 0 ? t.current - 'A' : IndexOf(drive);
    if (i < 0) i = t.current - 'A';
    const std::string& dir = t.dirs[static_cast<std::size_t>(i)];
    return std::string(1, static_cast<char>('A' + i)) + ":" + (dir.empty() ? std::string("\\") : dir);
}

bool SetCurrentDir(std::string_view dosPath) {
    Table& t = Followed();  // a relative path is taken against the directory followed so far
    if (!SetDir(t, dosPath)) return false;
    t.setByProgram = true;
    return true;
}

namespace detail {

std::string CurrentDosDir(char letter) {
    const int i = IndexOf(letter);
    return i < 0 ? std::string() : Followed().dirs[static_cast<std::size_t>(i)];
}

}  // namespace detail

}  // namespace dos
