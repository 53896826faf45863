#include "AboutHost.h"

#include <atomic>
#include <memory>
#include <stdexcept>

#include "abouttwk.h"

namespace abouttest {

namespace {

std::atomic<int> returned{0};

// Runs what the test posts; a request runs from here like a host's event handler.
class FunctionPoster final : public win::WindowClient {
public:
    void HandleMessage(const win::Message& m) override {
        std::unique_ptr<std::function<void()>> f(reinterpret_cast<std::function<void()>*>(m.wParam));
        (*f)();
    }
};

FunctionPoster poster;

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
    returned = 0;
    p.Start(HostMain, launch);
}

void PostToProgram(testkit::Program& p, std::function<void()> f) {
    p.WaitIdle();
    auto* job = new std::function<void()>(std::move(f));
    win::PostMessage(&poster, nullptr, 0, reinterpret_cast<std::intptr_t>(job));
    p.WaitIdle();
}

void Request(testkit::Program& p, std::int16_t request, std::uint16_t sound) {
    PostToProgram(p, [request, sound] {
        SHOWABOUTTWK(request, 0, sound);
        ++returned;
    });
}

int RequestsReturned(testkit::Program& p) {
    p.WaitIdle();
    return returned;
}

gfx::Point ScreenPoint(testkit::Program& p, vcl::TControl* control, int x, int y) {
    gfx::Point out;
    p.Call([&] {
        const vcl::TPoint origin = control->ClientOriginInForm();
        out = win::ClientToScreen(control->ParentForm()->Handle(), {origin.x + x, origin.y + y});
    });
    return out;
}

gfx::Point CentreOf(testkit::Program& p, vcl::TControl* control) {
    int w = 0, h = 0;
    p.Call([&] {
        w = control->Width();
        h = control->Height();
    });
    return ScreenPoint(p, control, w / 2, h / 2);
}

gfx::Surface Crop(const gfx::Surface& s, const gfx::Rect& r) {
    gfx::Surface out(r.Width(), r.Height());
    out.Blit(s, r, {0, 0}, out.Bounds());
    return out;
}

bool SamePixels(const gfx::Surface& a, const gfx::Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

gfx::Surface ResourcePicture(const std::string& name) {
    auto bmp = gfx::LoadBmp(vcl::FindResource(name));
    if (!bmp) throw std::runtime_error("no picture " + name);
    return bmp->pixels;
}

}  // namespace abouttest
