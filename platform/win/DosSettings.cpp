// Settings of this system: the environment first, then the settings file of TWK_SETTINGS.
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "Dos.h"

namespace dos {

namespace {

// Looks up settings by name, with an environment variable taking precedence over the file that
// TWK_SETTINGS names. GetSetting asks the environment first and then FileSettings, which parses
// "name=value" lines into a map. That map is a static cache of one file, and the reference to it
// is good only until the next reload.
std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

// The file is read again only when its name or modification time changes, so that settings
// looked up per character stay cheap.
struct SettingsFile {
    std::string path;
    timespec mtime{};
    off_t size = -1;
    std::map<std::string, std::string, std::less<>> values;
};

const std::map<std::string, std::string, std::less<>>& FileSettings(const std::string& path) {
    static SettingsFile cache;
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (cache.path == path && exists && cache.size == st.st_size &&
        cache.mtime.tv_sec == st.st_mtim.tv_sec && cache.mtime.tv_nsec == st.st_mtim.tv_nsec)
        return cache.values;
    // Cleared before the existence test, so a deleted file leaves no old values behind.
    cache = {};
    cache.path = path;
    if (!exists) return cache.values;
    cache.mtime = st.st_mtim;
    cache.size = st.st_size;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        const auto eq = t.find('=');
        if (eq == std::string::npos) continue;
        // emplace keeps the first of duplicate names. The split is at the first '=', so "A=b=c"
        // stores "b=c" under A.
        cache.values.emplace(Trim(std::string_view(t).substr(0, eq)), Trim(std::string_view(t).substr(eq + 1)));
    }
    return cache.values;
}

}  // namespace

std::optional<std::string> GetSetting(std::string_view name) {
    const std::string n(name);
    // A variable set to an empty string still counts as found and hides the file's value.
    if (const char* v = std::getenv(n.c_str())) return std::string(v);
    const char* file = std::getenv("TWK_SETTINGS");
    if (!file || !*file) return std::nullopt;
    const auto& values = FileSettings(file);
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

}  // namespace dos
