// DOS names and host names: which host names DOS can see, and how they are spelled in ANSI.
#include <dirent.h>

#include <memory>

#include "DosInternal.h"
#include "Gfx.h"

namespace dos::detail {

namespace {

// Characters no DOS name holds: separators, wildcards and controls (C1 controls included,
// which is where the code pages put their undefined bytes).
bool ForbiddenInName(unsigned char b, int cp) {
    if (b < 0x20 || b == 0x7F) return true;
    if (b == '\\' || b == ':' || b == '/' || b == '*' || b == '?') return true;
    if (b >= 0x80) {
        const char32_t u = gfx::AnsiToUnicode(b, cp);
        if (u >= 0x80 && u <= 0x9F) return true;
    }
    return false;
}

bool Visible(const struct stat& st) { return S_ISREG(st.st_mode) || S_ISDIR(st.st_mode); }

}  // namespace

bool IsValidDosName(std::string_view dosName) {
    if (dosName.empty() || dosName == "." || dosName == "..") return false;
    const int cp = AnsiCodePage();
    for (char c : dosName)
        if (ForbiddenInName(static_cast<unsigned char>(c), cp)) return false;
    return true;
}

std::optional<std::string> HostNameToDos(std::string_view hostName) {
    const int cp = AnsiCodePage();
    bool lossless = true;
    std::string ansi = gfx::Utf8ToAnsi(hostName, cp, &lossless);
    if (!lossless || !IsValidDosName(ansi)) return std::nullopt;
    return ansi;
}

std::string DosNameToHost(std::string_view dosName) { return gfx::AnsiToUtf8(dosName, AnsiCodePage()); }

std::string JoinHost(const std::string& dir, const std::string& name) {
    if (!dir.empty() && dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

std::vector<Entry> ListFolder(const std::string& hostDir) {
    std::vector<Entry> out;
    std::unique_ptr<DIR, int (*)(DIR*)> d(::opendir(hostDir.c_str()), ::closedir);
    if (!d) return out;
    while (const dirent* e = ::readdir(d.get())) {
        const std::string_view name(e->d_name);
        if (name == "." || name == "..") continue;
        auto dosName = HostNameToDos(name);
        if (!dosName) continue;
        Entry entry;
        entry.hostName = std::string(name);
        entry.dosName = std::move(*dosName);
        if (::stat(JoinHost(hostDir, entry.hostName).c_str(), &entry.st) != 0 || !Visible(entry.st)) continue;
        out.push_back(std::move(entry));
    }
    return out;
}

std::optional<Entry> FindEntry(const std::string& hostDir, std::string_view dosName) {
    if (!IsValidDosName(dosName)) return std::nullopt;
    // The exact spelling is the common case and needs no listing.
    Entry exact;
    exact.hostName = DosNameToHost(dosName);
    exact.dosName = std::string(dosName);
    if (::stat(JoinHost(hostDir, exact.hostName).c_str(), &exact.st) == 0 && Visible(exact.st)) return exact;
    for (Entry& e : ListFolder(hostDir))
        if (EqualNoCase(e.dosName, dosName)) return std::move(e);
    return std::nullopt;
}

}  // namespace dos::detail
