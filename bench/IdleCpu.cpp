// Idle CPU of a program with a window open and nothing happening: it waits in GetMessage for
// the given seconds (2 by default) and prints the CPU time it used meanwhile and its wake-ups
// (context switches of all its threads). Runs on the process's backend (SDL when a display is
// set, else headless); zero CPU and no wake-ups beyond the measurement's own are the goal.
//
// With the click sound on: the sample CD's UP.WAV opened as the level menu opens it, measured
// before any click, while the output is still open after a click, and once it has closed again.
// The audio driver is SDL's choice from SDL_AUDIODRIVER; unset, the bench takes SDL's "disk"
// driver writing to /dev/null, an output that streams like a sound card's.
#include <dirent.h>
#include <sys/resource.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "RunLoop.h"
#include "Services.h"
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

// Context switches of every thread the process has now: each is a wake-up of that thread.
long WakeUps() {
    long sum = 0;
    DIR* d = ::opendir("/proc/self/task");
    if (!d) return -1;
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream in(std::string("/proc/self/task/") + e->d_name + "/status");
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                sum += std::atol(line.c_str() + line.find(':') + 1);
    }
    ::closedir(d);
    return sum;
}

struct Usage {
    double cpuMs;
    long wakeUps;
};

Usage MeasureLoop(double seconds) {
    const double cpu = CpuMs();
    const long wakes = WakeUps();
    RunFor(seconds);
    // The threads that ended meanwhile take their counts with them; those left count.
    return {CpuMs() - cpu, WakeUps() - wakes};
}

void Print(const char* what, double seconds, Usage u) {
    std::printf("%-58s %7.2f ms CPU, %5ld wake-ups (%.1f/s)\n", what, u.cpuMs, u.wakeUps, u.wakeUps / seconds);
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 2.0;
    if (!std::getenv("SDL_AUDIODRIVER")) {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    }
    ::setenv("TWK_DRIVES", "D=cdrom:" TWK_SAMPLE_CD, 1);

    Idle client;
    win::WindowStyle style;
    style.systemMenu = true;
    win::Window* w = win::CreateWindow(&client, style, {100, 100, 738, 577}, "Idle");
    win::ShowWindow(w, true);
    // The first paint and the host's events about the new window are not idle time.
    RunFor(0.5);
    std::printf("over %.1f s each, window open, nothing happening:\n", seconds);
    Print("sound off", seconds, MeasureLoop(seconds));

    std::string error;
    std::unique_ptr<win::WaveDevice> sound = win::OpenWaveDevice("D:\\INSTALL\\UP.WAV", error);
    if (!sound) {
        std::printf("no click sound: %s\n", error.c_str());
        return 1;
    }
    Print("sound on, UP.WAV open, no click yet", seconds, MeasureLoop(seconds));
    sound->Play();
    RunFor(sound->Length() / 1000.0 + 0.1);
    const char* driver = SDL_GetCurrentAudioDriver();
    const std::string after = std::string("sound on, just after a click (output open, ") + (driver ? driver : "none") + ")";
    Print(after.c_str(), 1.0, MeasureLoop(1.0));
    RunFor(2.0);  // the output closes a while after the sound has ended
    Print("sound on, the click's output closed again", seconds, MeasureLoop(seconds));

    win::SetTimer(&client, 1000);
    Print("sound on, with a 1000 ms timer", seconds, MeasureLoop(seconds));
    sound.reset();
    win::DestroyWindow(w);
    return 0;
}
