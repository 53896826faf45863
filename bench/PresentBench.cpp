// The cost of drawing outside the paint cycle: a meter that sets one segment and presents it,
// thousands of times a second, as a long copy does without returning to its loop.
#include <benchmark/benchmark.h>

#include "HeadlessBackend.h"
#include "WinSys.h"

namespace {

class Nothing final : public win::WindowClient {
public:
    void HandleMessage(const win::Message&) override {}
};

void BM_PresentSmallRect(benchmark::State& state) {
    win::InstallBackend(std::make_unique<win::HeadlessBackend>(win::Size{800, 600}));
    Nothing client;
    win::Window* w = win::CreateWindow(&client, {}, {224, 221, 493, 414}, "Copy");
    win::ShowWindow(w, true);
    gfx::Surface& s = win::ClientSurface(w);
    int i = 0;
    for (auto _ : state) {
        const win::Rect r{8 + (i % 40) * 6, 148, 12 + (i % 40) * 6, 159};
        s.FillRect(r, gfx::Rgb(0xFF, 0, 0), r);
        win::Present(w, r);
        ++i;
    }
    win::FlushPresents();
    win::ResetWindowSystem();
}
BENCHMARK(BM_PresentSmallRect);

}  // namespace
