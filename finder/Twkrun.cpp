// TWKRUN: tells which drive, among the caller's current drive and D: to Z:, holds a file.
// Only the two names of its header are exported; everything else stays inside the library.
#pragma GCC visibility push(default)
#include "twkrun.h"
#pragma GCC visibility pop

#include <string>

#include "DriveReady.h"
#include "Dos.h"
#include "Forms.h"
#include "SysUtils.h"

namespace twkrun {

namespace {

// Position 1 is the answer that no drive holds the file; then the drives in search order.
constexpr char DriveLetters[] = "*DEFGHIJKLMNOPQRSTUVWXYZ";

// The run time's file-exists test: at most 79 characters, found by a search for normal files.
// DOS took the name in its OEM character set; this system's DOS layer takes it in ANSI, the
// caller's own, so the name goes to it unchanged. A trip through OEM and back would turn the
// characters OEM cannot hold (the euro sign, S and Z with caron, typographic quotes) into others.
bool FileTest(const vcl::ShortString& path) { return dos::FileExistsNormal(path.str().substr(0, 79)); }

char FindDrive(const vcl::ShortString& RelativePath) {
    const std::string current = dos::GetCurrentDir();
    const char letter = current[0];
    if (FileTest(vcl::ShortString(letter) + ":\\" + RelativePath)) return letter;
    for (int i = 2; i <= 24; ++i) {
        const char d = DriveLetters[i - 1];
        if (DriveReady(d) && FileTest(vcl::ShortString(d) + ":\\" + RelativePath)) return d;
    }
    return DriveLetters[0];
}

// Loading the library runs the platform's initialisation, as for every library of the system;
// the finder itself has nothing to set up.
__attribute__((constructor)) void LibraryLoad() {
    try {
        vcl::InitModule();
    } catch (...) {
        // A library load cannot report a failure; the finder works without the application.
    }
}

__attribute__((destructor)) void LibraryUnload() { WEP(0); }

}  // namespace

}  // namespace twkrun

void FINDFILETWK(unsigned char* result, const unsigned char* relativePath) {
    result[0] = 1;
    result[1] = static_cast<unsigned char>(twkrun::DriveLetters[0]);
    try {
        const vcl::ShortString rel(std::string_view(reinterpret_cast<const char*>(relativePath + 1), relativePath[0]));
        result[1] = static_cast<unsigned char>(twkrun::FindDrive(rel));
    } catch (...) {
        // Nothing may cross into the caller's code; the answer stays "*".
    }
}

int WEP(int /*reason*/) {
    try {
        vcl::DoneModule();
    } catch (...) {
    }
    return 1;
}
