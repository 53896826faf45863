// Click to first sample: the time from the click sound's Play to the moment the audio output's
// thread takes the sound's first samples from the queue for its driver. The output is SDL's
// "disk" driver writing to /dev/null (unless SDL_AUDIODRIVER names another), which paces its
// buffers like a sound card; the time covers opening the audio subsystem and the output (a click
// after a quiet while) or the wait for the output's next buffer (a click while it is still open),
// not a sound card's own buffering. The sound's output is the process's only one, so the bench
// finds it among SDL's first device numbers. Needs a backend with a real clock: run it with a
// display (Xvfb will do).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RunLoop.h"
#include "Services.h"
#include "WinSys.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds from Play until the queued sound has begun to drain, or -1.
double Play(win::WaveDevice& sound) {
    if (sound.Position() >= sound.Length()) sound.Seek(0);
    const auto t0 = Clock::now();
    sound.Play();
    SDL_AudioDeviceID device = 0;
    Uint32 full = 0;
    for (SDL_AudioDeviceID id = 1; id < 32 && !device; ++id)
        if (const Uint32 q = SDL_GetQueuedAudioSize(id); q > 0) device = id, full = q;
    if (!device) return -1;
    const auto deadline = t0 + std::chrono::seconds(1);
    while (SDL_GetQueuedAudioSize(device) >= full) {
        if (Clock::now() > deadline) return -1;
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void Report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty() || ms.front() < 0) {
        std::printf("%-40s no output took the sound\n", what);
        return;
    }
    std::printf("%-40s min %6.2f  median %6.2f  max %6.2f ms  (%zu clicks)\n", what, ms.front(), ms[ms.size() / 2],
                ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
    const int cold = argc > 1 ? std::atoi(argv[1]) : 8, warm = argc > 2 ? std::atoi(argv[2]) : 4;
    if (!std::getenv("SDL_AUDIODRIVER")) {
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    }
    ::setenv("TWK_DRIVES", "D=cdrom:" TWK_SAMPLE_CD, 1);
    std::string error;
    std::unique_ptr<win::WaveDevice> sound = win::OpenWaveDevice("D:\\INSTALL\\UP.WAV", error);
    if (!sound) {
        std::printf("no click sound: %s\n", error.c_str());
        return 1;
    }
    std::vector<double> first, again;
    for (int i = 0; i < cold; ++i) {
        RunFor(2.0);  // a quiet while: the output of the last click has closed
        first.push_back(Play(*sound));
        for (int k = 0; k < warm; ++k) {
            RunFor(0.1 + k * 0.013);  // the sound has ended; the output is still open
            again.push_back(Play(*sound));
        }
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    std::printf("audio driver: %s\n", driver ? driver : "none");
    Report("first click after a quiet while", first);
    Report("click while the output is still open", again);
    return 0;
}
