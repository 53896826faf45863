/*
 * Runs a formless host whose message loop carries out posted requests, and counts those that have
 * come back.
 */
#include "AboutHost.h"

#include <atomic>

#include "abouttwk.h"

namespace abouttest {

namespace {

std::atomic<int> returned{0};

int HostMain(int argc, char** argv) {
    vcl::SetCommandLine(argc, argv);
    vcl::InitModule();
    vcl::Application->SetShowHint(true);
    while (!vcl::Application->Terminated()) vcl::Application->HandleMessage();
    vcl::DoneModule();
    return 0;
}

}  // namespace

void StartHost(testkit::Program& p, const testkit::Launch& launch) {
    // The counter outlives a Program, so each start clears it.
    returned = 0;
    p.Start(HostMain, launch);
}

// The request runs from a posted job, like a host's event handler.
void Request(testkit::Program& p, std::int16_t request, std::uint16_t sound) {
    PostToProgram(p, [request, sound] {
        SHOWABOUTTWK(request, 0, sound);
        // Reached only when the call returns: a request still in its modal loop is not counted.
        ++returned;
    });
}

int RequestsReturned(testkit::Program& p) {
    p.WaitIdle();
    return returned;
}

}  // namespace abouttest
