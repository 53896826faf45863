// The run time on top of the DOS-style file services.
#include "SysUtils.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "Dos.h"
#include "Gfx.h"

namespace vcl {

// lrint rounds in the current mode, which no module changes from the default (nearest, halves to
// even); unlike nearbyint it need not save and restore the floating-point state, and the copy
// rounds once a block.
long Round(double x) { return std::lrint(x); }
// Rounds once, from the full precision of the long double; narrowing to double first could turn a
// value just below a half into an exact half.
long Round(long double x) { return std::lrintl(x); }

// Replaces the first %s only and inserts arg as it is, so a %s inside arg stays. In "Cannot open
// file %s" the mark is at 17 and the rest resumes at 19. A pattern without a mark comes back
// unchanged and arg is dropped.
std::string Format(const char* pattern, std::string_view arg) {
    std::string p(pattern);
    auto at = p.find("%s");
    if (at == std::string::npos) return p;
    return p.substr(0, at) + std::string(arg) + p.substr(at + 2);
}

// ---- Command line ---------------------------------------------------------------------------

namespace {

std::string g_programHost;            // argv[0] as the host gave it
std::vector<std::string> g_params;    // the words of the command line, in the code page

std::string SelfExecutable() {
    std::vector<char> buf(PATH_MAX + 1);
    // readlink writes no terminator, so the string is built from the returned length.
    ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
    if (n <= 0) return {};
    return std::string(buf.data(), static_cast<std::size_t>(n));
}

}  // namespace

void SetCommandLine(int argc, char** argv) {
    g_programHost = argc > 0 && argv[0] ? argv[0] : "";
    // The run time saw one command-line string, not a vector: join, then split at blanks
    // and control characters, so an argument holding a blank becomes two words.
    std::string line;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) line += ' ';
        line += argv[i];
    }
    // Converted with the code page in force now: a page declared later does not change the stored
    // words.
    line = gfx::Utf8ToAnsi(line, dos::AnsiCodePage());
    g_params.clear();
    std::size_t i = 0;
    // The casts to unsigned in this loop matter where char is signed: a letter from 0x80 up would
    // otherwise compare as negative and split its word.
    while (i < line.size()) {
        while (i < line.size() && static_cast<unsigned char>(line[i]) <= 32) ++i;
        std::size_t start = i;
        while (i < line.size() && static_cast<unsigned char>(line[i]) > 32) ++i;
        // Trailing blanks leave i equal to start at the end of the line; the test keeps that empty
        // word out.
        if (i > start) g_params.push_back(line.substr(start, i - start));
    }
}

int ParamCount() { return static_cast<int>(g_params.size()); }

// Index 0 asks the running process for its own path first and falls back on argv[0] when that path
// is unreadable or on no mapped drive. The result is empty if neither gives a DOS path.
std::string ParamStr(int index) {
    if (index == 0) {
        std::string host = SelfExecutable();
        if (auto dos = host.empty() ? std::nullopt : dos::HostToDos(host)) return *dos;
        if (!g_programHost.empty()) {
            char* real = realpath(g_programHost.c_str(), nullptr);
            if (real) {
                std::string r(real);
                // Given no buffer, realpath allocates one with malloc, which the caller must free.
                free(real);
                if (auto dos = dos::HostToDos(r)) return *dos;
            }
        }
        return {};
    }
    if (index < 0 || index > ParamCount()) return {};
    return g_params[static_cast<std::size_t>(index - 1)];
}

// ---- Strings --------------------------------------------------------------------------------

std::string IntToStr(long v) { return std::to_string(v); }

std::string UpperCase(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

namespace {

// Unsigned, so that bytes from 0x80 up sort after ASCII in CompareText. Folding goes to lower
// case, which puts '_' (0x5F) before the letters (from 0x61).
unsigned char FoldCase(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'A' && u <= 'Z' ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

// When one text is the start of the other, the shorter comes first: "form" against "FORM1" gives
// -1.
int CompareText(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return FoldCase(a[i]) < FoldCase(b[i]) ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// "E:\INSTALL\LV1.TXT" has its last separator at 10 and gives "LV1.TXT"; a path that ends in a
// separator gives an empty name.
std::string ExtractFileName(std::string_view path) {
    auto at = path.find_last_of("\\:");
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

// Keeps the separator, so this result followed by ExtractFileName's is the whole path again.
std::string ExtractFilePath(std::string_view path) {
    auto at = path.find_last_of("\\:");
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

// ---- Files and searches ---------------------------------------------------------------------

bool FileExists(std::string_view dosPath) { return dos::FileExistsNormal(dosPath); }

long DiskSize(int drive) { return static_cast<long>(dos::DiskSize(drive)); }

void GetDir(int drive, std::string& dir) {
    char letter = drive == 0 ? dos::CurrentDrive() : static_cast<char>('A' + drive - 1);
    dir = dos::GetCurrentDir(letter);
    if (dir.empty()) dir = std::string(1, letter) + ":\\";
}

namespace {
void Fill(TSearchRec& f, const dos::FindData& d) {
    f.Name = d.name;
    f.Attr = d.attr;
    f.Size = static_cast<std::int32_t>(d.size);
    // The DOS date and time bits pass into a signed field: dates from 2044 on set the top bit and
    // read as negative.
    f.Time = static_cast<std::int32_t>(d.time);
}
}  // namespace

TSearchRec::~TSearchRec() { FindClose(*this); }

int FindFirst(std::string_view path, unsigned attr, TSearchRec& f) {
    // Ends the search the record still holds, so a record can be used again without losing its
    // handle.
    FindClose(f);
    dos::FindData d;
    int rc = dos::FindFirst(path, attr, d, f.handle);
    if (rc == 0) Fill(f, d);
    return rc;
}

// Without an open search this answers 18, no more files. On any error the fields keep the previous
// entry, and the handle stays until FindClose or the destructor.
int FindNext(TSearchRec& f) {
    if (!f.handle) return 18;
    dos::FindData d;
    int rc = dos::FindNext(f.handle, d);
    if (rc == 0) Fill(f, d);
    return rc;
}

void FindClose(TSearchRec& f) {
    if (f.handle) dos::FindClose(f.handle);
    f.handle = nullptr;
}

// ---- Untyped files --------------------------------------------------------------------------

namespace {
constexpr int kFileNotOpen = 103;  // the run time's code for an operation on a closed file
}

int FileMode() { return dos::GetFileMode(); }
void SetFileMode(int mode) { dos::SetFileMode(mode); }

TUntypedFile::~TUntypedFile() {
    // The close can meet a write error that waited in the write-behind, and its code is dropped
    // here; a writer that needs it must call CloseFile.
    if (handle) dos::CloseFile(handle);
}

// Stores the name only. A file already open stays open under its handle until Reset, Rewrite or
// CloseFile.
void AssignFile(TUntypedFile& f, std::string_view dosPath) { f.name = std::string(dosPath); }

int Reset(TUntypedFile& f) {
    if (f.handle) dos::CloseFile(f.handle);
    f.handle = nullptr;
    return dos::OpenFile(f.name, f.handle);
}

int Rewrite(TUntypedFile& f) {
    // The old handle must go first: creating a file that this process still holds open fails with
    // 32.
    if (f.handle) dos::CloseFile(f.handle);
    f.handle = nullptr;
    return dos::CreateFile(f.name, f.handle);
}

int FileSize(TUntypedFile& f, std::int32_t& size) {
    size = 0;
    if (!f.handle) return kFileNotOpen;
    std::int64_t s = 0;
    int rc = dos::FileSize(f.handle, s);
    if (rc == 0) size = static_cast<std::int32_t>(s);
    return rc;
}

int BlockRead(TUntypedFile& f, void* buf, std::uint16_t count, std::uint16_t& result) {
    result = 0;
    if (!f.handle) return kFileNotOpen;
    std::size_t moved = 0;
    int rc = dos::ReadBlock(f.handle, buf, count, moved);
    result = static_cast<std::uint16_t>(moved);
    return rc;
}

// A full disk is no error here: the call returns 0 with result below count, so callers must
// compare the two.
int BlockWrite(TUntypedFile& f, const void* buf, std::uint16_t count, std::uint16_t& result) {
    result = 0;
    if (!f.handle) return kFileNotOpen;
    std::size_t moved = 0;
    int rc = dos::WriteBlock(f.handle, buf, count, moved);
    result = static_cast<std::uint16_t>(moved);
    return rc;
}

int CloseFile(TUntypedFile& f) {
    if (!f.handle) return kFileNotOpen;
    // The handle is passed by reference and is cleared even when the close fails with 29 or 39, so
    // a second call returns 103.
    return dos::CloseFile(f.handle);
}

bool IsOpen(const TUntypedFile& f) { return f.handle != nullptr; }

}  // namespace vcl
