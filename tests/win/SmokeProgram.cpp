// A program of the window system alone, for the smoke test of a real backend: one window whose
// client area is red and turns green when clicked. Each click, key press and character is written
// to the result file; the second click, or closing the window, ends the program.
#include <cstdio>
#include <cstring>
#include <string>

#include "WinSys.h"

// After the window system's header: X11's macros would clash with its names.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

class SmokeClient final : public win::WindowClient {
public:
    explicit SmokeClient(std::string resultPath) : resultPath_(std::move(resultPath)) {}
    win::Window* window = nullptr;

    void HandleMessage(const win::Message& m) override {
        switch (m.kind) {
            case win::MessageKind::Paint: {
                gfx::Surface& s = win::ClientSurface(window);
                s.FillRect(m.paintRect, clicks_ ? gfx::Rgb(0, 0xC0, 0) : gfx::Rgb(0xC0, 0, 0), s.Bounds());
                break;
            }
            case win::MessageKind::MouseDown:
            case win::MessageKind::MouseDoubleClick: {
                ++clicks_;
                Log("click " + std::to_string(m.pos.x) + " " + std::to_string(m.pos.y));
                win::InvalidateRect(window);
                if (clicks_ >= 2) win::PostQuitMessage(0);
                break;
            }
            case win::MessageKind::KeyDown: Log("key " + std::to_string(m.key) + " " + std::to_string(m.shift)); break;
            case win::MessageKind::Char: Log("char " + std::to_string(m.ch)); break;
            case win::MessageKind::Close: win::PostQuitMessage(0); break;
            default: break;
        }
    }

private:
    void Log(const std::string& line) const {
        if (FILE* f = std::fopen(resultPath_.c_str(), "a")) {
            std::fprintf(f, "%s\n", line.c_str());
            std::fclose(f);
        }
    }

    std::string resultPath_;
    int clicks_ = 0;
};

// The program's connection to the display, found through its window while that is there.
Display* ProgramDisplay() {
    static Display* display = nullptr;
    for (Uint32 id = 1; id < 16 && !display; ++id) {
        SDL_Window* sdl = SDL_GetWindowFromID(id);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (sdl && SDL_GetWindowWMInfo(sdl, &info) && info.subsystem == SDL_SYSWM_X11) display = info.info.x11.display;
    }
    return display;
}

// What SDL does to wake a thread that waits: a message to a window, here one that is already
// gone, on the program's own connection. The error that comes back must not end the program,
// neither at once (sync) nor when it arrives while the program closes its connections.
void SendToAGoneWindow(bool sync) {
    Display* d = ProgramDisplay();
    if (!d) return;
    const ::Window gone = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XDestroyWindow(d, gone);
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = gone;
    e.xclient.format = 32;
    XSendEvent(d, gone, False, NoEventMask, &e);
    if (sync) XSync(d, False);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CAPTION RESULT-FILE [send-to-gone-window]\n", argv[0]);
        return 2;
    }
    SmokeClient client(argv[2]);
    win::WindowStyle style;
    style.systemMenu = true;
    const win::FrameMetrics fm = win::GetFrameMetrics(style);
    client.window = win::CreateWindow(&client, style, {100, 100, 100 + 200 + fm.left + fm.right, 100 + 150 + fm.top + fm.bottom}, argv[1]);
    win::ShowWindow(client.window, true);
    win::SetActiveWindow(client.window);
    const bool goneWindow = argc > 3 && std::strcmp(argv[3], "send-to-gone-window") == 0;
    if (goneWindow) SendToAGoneWindow(true);
    win::Message m;
    while (win::GetMessage(m)) win::DispatchMessage(m);
    win::DestroyWindow(client.window);
    if (goneWindow) SendToAGoneWindow(false);
    return m.code;
}
