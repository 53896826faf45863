// DOS names and host names: which host names DOS can see, and how they are spelled in ANSI.
#include <dirent.h>
#include <stdlib.h>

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

namespace {

// What a name in a folder leads to, on a confined drive: a symbolic link counts only when its
// real path lies inside. typeHint is the listing's d_type (DT_UNKNOWN when there is none).
bool Inspect(const std::string& hostDir, Entry& entry, const Confinement& confine, unsigned char typeHint) {
    const std::string path = JoinHost(hostDir, entry.hostName);
    if (!confine.Active()) return ::stat(path.c_str(), &entry.st) == 0 && Visible(entry.st);
    // lstat costs what stat costs, and for anything but a link it is the same answer.
    if (typeHint != DT_LNK) {
        if (::lstat(path.c_str(), &entry.st) != 0) return false;
        if (!S_ISLNK(entry.st.st_mode)) return Visible(entry.st);
    }
    auto real = confine.Admit(path);
    if (!real || ::stat(real->c_str(), &entry.st) != 0 || !Visible(entry.st)) return false;
    entry.realPath = std::move(*real);
    return true;
}

}  // namespace

std::optional<std::string> Confinement::Admit(const std::string& hostPath) const {
    char* r = ::realpath(hostPath.c_str(), nullptr);
    if (!r) return std::nullopt;
    std::string real = r;
    std::free(r);
    if (!active_) return real;
    if (!realRoot_) {
        char* rr = ::realpath(root_.c_str(), nullptr);
        if (!rr) return std::nullopt;
        realRoot_ = rr;
        std::free(rr);
    }
    const std::string& root = *realRoot_;
    const bool inside = root == "/" || real == root ||
                        (real.size() > root.size() && real.compare(0, root.size(), root) == 0 && real[root.size()] == '/');
    if (!inside) return std::nullopt;
    return real;
}

std::vector<Entry> ListFolder(const std::string& hostDir, const Confinement& confine) {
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
        if (!Inspect(hostDir, entry, confine, e->d_type)) continue;
        out.push_back(std::move(entry));
    }
    return out;
}

std::optional<Entry> FindEntry(const std::string& hostDir, std::string_view dosName, const Confinement& confine) {
    if (!IsValidDosName(dosName)) return std::nullopt;
    // The exact spelling is the common case and needs no listing.
    Entry exact;
    exact.hostName = DosNameToHost(dosName);
    exact.dosName = std::string(dosName);
    if (Inspect(hostDir, exact, confine, DT_UNKNOWN)) return exact;
    for (Entry& e : ListFolder(hostDir, confine))
        if (EqualNoCase(e.dosName, dosName)) return std::move(e);
    return std::nullopt;
}

}  // namespace dos::detail
