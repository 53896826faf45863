// Settings of this system: the environment first, then the settings file of TWK_SETTINGS. Every
// TWK_ setting is read here, and a value the system cannot use ends the program with a message.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "DosInternal.h"
#include "Gfx.h"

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

constexpr std::string_view kSettingsFileForm = "a readable file of lines NAME=VALUE (# begins a comment line)";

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
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) detail::BadSetting("TWK_SETTINGS", path, kSettingsFileForm);
    if (cache.path == path && cache.size == st.st_size && cache.mtime.tv_sec == st.st_mtim.tv_sec &&
        cache.mtime.tv_nsec == st.st_mtim.tv_nsec)
        return cache.values;
    std::ifstream in(path, std::ios::binary);
    if (!in) detail::BadSetting("TWK_SETTINGS", path, kSettingsFileForm);
    SettingsFile fresh;
    fresh.path = path;
    fresh.mtime = st.st_mtim;
    fresh.size = st.st_size;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        const auto eq = t.find('=');
        if (eq == std::string::npos || Trim(std::string_view(t).substr(0, eq)).empty())
            detail::BadSetting("TWK_SETTINGS", path + ", line " + std::to_string(number) + ": " + t, kSettingsFileForm);
        fresh.values.emplace(Trim(std::string_view(t).substr(0, eq)), Trim(std::string_view(t).substr(eq + 1)));
    }
    cache = std::move(fresh);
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

namespace detail {

void BadSetting(std::string_view name, std::string_view value, std::string_view accepted) {
    const std::string n(name);
    const char* file = std::getenv("TWK_SETTINGS");
    const std::string from = std::getenv(n.c_str()) || !file ? std::string("the environment")
                                                             : "the settings file " + std::string(file);
    std::fprintf(stderr, "twkwin: bad value \"%.*s\" of the setting %s in %s; accepted: %.*s\n",
                 static_cast<int>(value.size()), value.data(), n.c_str(), from.c_str(),
                 static_cast<int>(accepted.size()), accepted.data());
    std::fflush(stdout);
    std::fflush(stderr);
    // No exit handlers: the setting may be read on any thread, with windows and files open.
    std::_Exit(1);
}

std::optional<std::string> ChoiceSetting(std::string_view name, std::initializer_list<std::string_view> accepted) {
    auto v = GetSetting(name);
    if (!v || v->empty()) return std::nullopt;
    for (std::string_view a : accepted)
        if (*v == a) return v;
    std::string list;
    for (std::string_view a : accepted) list += (list.empty() ? "" : ", ") + std::string(a);
    BadSetting(name, *v, list);
}

}  // namespace detail

}  // namespace dos

// The font folder is the drawing layer's one setting; it is read here with all the others.
std::string gfx::FontDirectory() {
    const auto dir = dos::GetSetting("TWK_FONTDIR");
    if (!dir || dir->empty()) return "/usr/share/wine/fonts";
    // Fonts are looked up for every text drawn: the folder is looked at once per value.
    static std::mutex lock;
    static std::string checked;
    std::lock_guard guard(lock);
    if (*dir != checked) {
        struct stat st {};
        if (::stat(dir->c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            dos::detail::BadSetting("TWK_FONTDIR", *dir, "an existing folder holding the bitmap fonts");
        checked = *dir;
    }
    return *dir;
}
