// Idle CPU of a program with a window open and nothing happening: it waits in GetMessage for
// the given seconds (2 by default) and prints the CPU time it used meanwhile. Runs on the
// process's backend (SDL when a display is set, else headless); zero is the goal.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "WinSys.h"

namespace {

class Idle final : public win::WindowClient {
public:
    void HandleMessage(const win::Message& m) override {
        if (m.kind == win::MessageKind::Paint)
            win::ClientSurface(m.window).FillRect(m.paintRect, gfx::Rgb(0xC0, 0xC0, 0xC0), m.paintRect);
        if (m.kind == win::MessageKind::Timer) ++ticks;
    }
    int ticks = 0;
};

double CpuMs() {
    rusage u{};
    ::getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// The program's loop, for that many seconds of real time.
void RunFor(double seconds) {
    std::thread quit([seconds] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        win::PostQuitMessage(0);
    });
    win::Message m;
    while (win::GetMessage(m)) win::DispatchMessage(m);
    quit.join();
}

double Measure(double seconds, bool withTimer) {
    Idle client;
    win::WindowStyle style;
    style.systemMenu = true;
    win::Window* w = win::CreateWindow(&client, style, {100, 100, 738, 577}, "Idle");
    win::ShowWindow(w, true);
    // The first paint and the host's events about the new window are not idle time.
    RunFor(0.5);
    if (withTimer) win::SetTimer(&client, 1000);
    const double before = CpuMs();
    RunFor(seconds);
    const double used = CpuMs() - before;
    win::DestroyWindow(w);
    return used;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    const double idle = Measure(seconds, false);
    const double timer = Measure(seconds, true);
    std::printf("idle CPU over %.1f s, window open, nothing happening: %.2f ms\n", seconds, idle);
    std::printf("idle CPU over %.1f s, with a 1000 ms timer: %.2f ms\n", seconds, timer);
    return 0;
}
