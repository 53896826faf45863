// Private profile strings, read only, and the Windows directory that holds SYSTEM.INI.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "DosInternal.h"

namespace dos {

namespace {

// Answers one lookup in an INI file and falls back to the caller's default when the file, the
// section or the key is not found. The file name is first mapped to a host path, and a bare name
// is sought in the Windows directory. Finding that directory can also create it with a small
// SYSTEM.INI. Nothing is cached, so each lookup reads the file again and sees later edits.
constexpr const char* kDefaultSystemIni = "[mci]\nWaveAudio=mciwave.drv\n";

// Also drops a trailing carriage return, so files with CR LF line ends read like those with LF.
// The result is a view into the caller's text and must not outlive it.
std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

bool MakeFolders(const std::string& path) {
    for (std::size_t i = 1; i <= path.size(); ++i) {
        // Each prefix that ends before a slash is made in turn: "/a/b" makes "/a", then "/a/b".
        // Starting at 1 skips the leading slash, and a folder that exists already is no failure.
        if (i == path.size() || path[i] == '/') {
            const std::string p = path.substr(0, i);
            if (::mkdir(p.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
    }
    return true;
}

// A bare name lies in the Windows directory, spelled in any case.
std::optional<std::string> HostOfProfile(std::string_view file) {
    if (file.find_first_of("\\:") == std::string_view::npos) {
        const std::string dir = WindowsDirectoryHost();
        if (auto e = detail::FindEntry(dir, file); e && S_ISREG(e->st.st_mode)) return detail::JoinHost(dir, e->hostName);
        return std::nullopt;
    }
    Resolved r;
    if (Resolve(file, r) != PathError::None || !r.exists || r.isDirectory) return std::nullopt;
    return r.host;
}

}  // namespace

std::string WindowsDirectoryHost() {
    if (auto dir = GetSetting("TWK_WINDIR"); dir && !dir->empty()) {
        struct stat st {};
        if (::stat(dir->c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            detail::BadSetting("TWK_WINDIR", *dir, "an existing folder (the Windows directory, holding SYSTEM.INI)");
        return *dir;
    }
    std::string base;
    if (const char* x = std::getenv("XDG_CONFIG_HOME"); x && *x == '/') {
        base = x;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "") + "/.config";
    }
    const std::string dir = base + "/tarnwick/windows";
    // The desktop always has a SYSTEM.INI; a fresh one names the wave-audio driver.
    if (MakeFolders(dir) && !detail::FindEntry(dir, "SYSTEM.INI")) {
        std::ofstream out(dir + "/SYSTEM.INI", std::ios::binary);
        out << kDefaultSystemIni;
    }
    return dir;
}

std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, std::string_view file) {
    const auto host = HostOfProfile(file);
    if (!host) return std::string(defaultValue);
    std::ifstream in(*host, std::ios::binary);
    if (!in) return std::string(defaultValue);
    const std::string text((std::istreambuf_iterator<char>(in)), {});

    bool inSection = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto end = text.find('\n', pos);
        // The last line may lack a newline; pos then moves past the end and the loop stops.
        if (end == std::string::npos) end = text.size();
        const std::string_view line = TrimBlanks(std::string_view(text).substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            const auto close = line.find(']');
            // A header without its closing bracket is skipped and leaves the current section in
            // force.
            if (close == std::string_view::npos) continue;
            const bool match = detail::EqualNoCase(TrimBlanks(line.substr(1, close - 1)), section);
            // Only the first section of that name counts, as on the desktop.
            if (inSection && !match) break;
            inSection = match;
            continue;
        }
        if (!inSection) continue;
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // The first matching key wins, and the line is split at its first equals sign, so "a =
        // b=c" gives "b=c". A key with nothing after the sign returns an empty string, not the
        // default.
        if (detail::EqualNoCase(TrimBlanks(line.substr(0, eq)), key)) return std::string(TrimBlanks(line.substr(eq + 1)));
    }
    return std::string(defaultValue);
}

}  // namespace dos
