// The benchmarks' program loop for a stretch of real time: it runs the window system's timers
// and idles as a program does, and ends by a quit posted from another thread.
#pragma once

#include <chrono>
#include <thread>

#include "WinSys.h"

inline void RunFor(double seconds) {
    std::thread quit([seconds] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        win::PostQuitMessage(0);
    });
    win::Message m;
    while (win::GetMessage(m)) win::DispatchMessage(m);
    quit.join();
}
