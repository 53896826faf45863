// A program of the window system alone, for the smoke test of a real backend: one window whose
// client area is red and turns green when clicked. Each click, key press and character is written
// to the result file; the second click, or closing the window, ends the program.
#include <cstdio>
#include <string>

#include "WinSys.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CAPTION RESULT-FILE\n", argv[0]);
        return 2;
    }
    SmokeClient client(argv[2]);
    win::WindowStyle style;
    style.systemMenu = true;
    const win::FrameMetrics fm = win::GetFrameMetrics(style);
    client.window = win::CreateWindow(&client, style, {100, 100, 100 + 200 + fm.left + fm.right, 100 + 150 + fm.top + fm.bottom}, argv[1]);
    win::ShowWindow(client.window, true);
    win::SetActiveWindow(client.window);
    win::Message m;
    while (win::GetMessage(m)) win::DispatchMessage(m);
    win::DestroyWindow(client.window);
    return m.code;
}
