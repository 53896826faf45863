// ABOUTTWK: the library frame. Loading the library makes its own application and screen objects,
// as the platform's initialisation does for every module; no form exists until request 1.
#pragma GCC visibility push(default)
#include "abouttwk.h"
#pragma GCC visibility pop

#include "Forms.h"

namespace {

__attribute__((constructor)) void LibraryLoad() {
    try {
        vcl::InitModule();
        // The library's application shows the hints of its forms (the panel's hint areas).
        vcl::Application->SetShowHint(true);
    } catch (...) {
        // A library load cannot report a failure; the host would not start at all.
    }
}

__attribute__((destructor)) void LibraryUnload() { WEP(0); }

}  // namespace

int WEP(int /*reason*/) {
    try {
        vcl::DoneModule();
    } catch (...) {
        // Nothing may cross into the caller's code while it unloads the library.
    }
    return 1;
}
