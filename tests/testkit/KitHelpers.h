// Helpers for tests that run the class library's programs on the test kit: controls on the screen,
// screenshot comparisons, the module's pictures, jobs posted to the program's message loop and
// the message boxes it shows. Header only, for the test programs that link the class library.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "Gfx.h"
#include "TestKit.h"
#include "Vcl.h"

namespace testkit {

// The rectangle of a control on the screen (read on the program's thread).
inline gfx::Rect ScreenRect(Program& p, vcl::TControl* control) {
    gfx::Rect r;
    p.Call([&] {
        const gfx::Rect client = win::GetClientRectOnScreen(control->ParentForm()->Handle());
        const gfx::Point origin = control->BoundsOriginInForm();
        r = {client.left + origin.x, client.top + origin.y, client.left + origin.x + control->Width(),
             client.top + origin.y + control->Height()};
    });
    return r;
}

// Screen point of a point given in a control's client coordinates.
inline gfx::Point ScreenPoint(Program& p, vcl::TControl* control, int x, int y) {
    const gfx::Rect r = ScreenRect(p, control);
    vcl::TPoint off;
    p.Call([&] { off = control->ClientOffset(); });
    return {r.left + off.x + x, r.top + off.y + y};
}

// The centre of a control on the screen.
inline gfx::Point CentreOf(Program& p, vcl::TControl* control) {
    const gfx::Rect r = ScreenRect(p, control);
    return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

// The part of a surface inside a rectangle.
inline gfx::Surface Crop(const gfx::Surface& s, const gfx::Rect& r) {
    gfx::Surface out(r.Width(), r.Height());
    out.Blit(s, r, {0, 0}, out.Bounds());
    return out;
}

inline bool SamePixels(const gfx::Surface& a, const gfx::Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

// A picture from the module's resources, as 32-bit pixels.
inline gfx::Surface ResourcePicture(const std::string& name) {
    auto bmp = gfx::LoadBmp(vcl::FindResource(name));
    if (!bmp) throw std::runtime_error("no picture " + name);
    return bmp->pixels;
}

namespace detail {

// Runs the job a posted message carries, on the program's thread.
class FunctionPoster final : public win::WindowClient {
public:
    void HandleMessage(const win::Message& m) override {
        std::unique_ptr<std::function<void()>> f(reinterpret_cast<std::function<void()>*>(m.wParam));
        (*f)();
    }
};

inline FunctionPoster poster;

}  // namespace detail

// Runs f on the program's thread from its message loop and returns once the program is idle
// again, also when f is still running a modal showing (which Call would not allow).
inline void PostToProgram(Program& p, std::function<void()> f) {
    p.WaitIdle();
    auto* job = new std::function<void()>(std::move(f));
    win::PostMessage(&detail::poster, nullptr, 0, reinterpret_cast<std::intptr_t>(job));
    p.WaitIdle();
}

// Every message box the program shows while it lives, as the class library reports it.
class BoxLog {
public:
    BoxLog() {
        vcl::SetBoxObserver([this](const vcl::ShownBox& b) {
            std::lock_guard lock(mutex_);
            boxes_.push_back(b);
        });
    }
    ~BoxLog() { vcl::SetBoxObserver({}); }
    BoxLog(const BoxLog&) = delete;
    BoxLog& operator=(const BoxLog&) = delete;

    std::vector<vcl::ShownBox> Boxes() const {
        std::lock_guard lock(mutex_);
        return boxes_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<vcl::ShownBox> boxes_;
};

}  // namespace testkit
