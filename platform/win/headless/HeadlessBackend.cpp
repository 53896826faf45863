// The in-memory backend with its virtual clock.
#include "HeadlessBackend.h"

#include <charconv>
#include <condition_variable>
#include <mutex>
#include <string>

#include "DosInternal.h"

namespace win {

// Stands in for a host with a clock that moves only through SetNow, counting presents and
// recording shell requests instead of carrying them out. The program's thread blocks in Wait while
// another thread moves the clock, wakes it and uses WaitIdle to learn when it has nothing left to
// do. Both sides share this state under one mutex and sleep on the same condition variable, hence
// notify_all throughout.
struct HeadlessBackend::State {
    mutable std::mutex m;
    mutable std::condition_variable cv;
    std::uint64_t now = 0;
    bool inWait = false;
    bool woken = false;
    bool finished = false;
    std::optional<std::uint64_t> deadline;
    Point cursorPos;
    HCURSOR cursor = nullptr;
    std::uint64_t presents = 0;
    std::vector<ShellRequest> shell;

    // A waiter whose deadline has come is not idle even if its thread has yet to run: with
    // deadline 50, the state is idle at 40 and busy as soon as the clock reads 50.
    bool IdleLocked() const {
        if (finished) return true;
        return inWait && !woken && !(deadline && *deadline <= now);
    }
};

Size HeadlessBackend::ScreenFromSetting() {
    const auto v = dos::GetSetting("TWK_SCREEN");
    if (!v || v->empty()) return {800, 600};
    // Both sides whole numbers from 1 to kMaxSide, nothing else around them.
    constexpr int kMaxSide = 16384;
    auto side = [](std::string_view text, int& out) {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // The number must use up the whole text: in 800x600x2 the second side is "600x2", where
        // parsing stops at the x, so it is refused.
        return !text.empty() && ec == std::errc() && end == text.data() + text.size() && out >= 1 && out <= kMaxSide;
    };
    const std::string_view text(*v);
    const auto x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string_view::npos || !side(text.substr(0, x), w) || !side(text.substr(x + 1), h))
        dos::detail::BadSetting("TWK_SCREEN", *v, "WxH, width and height from 1 to 16384 (as 800x600)");
    return {w, h};
}

HeadlessBackend::HeadlessBackend(Size screen) : s_(std::make_shared<State>()), screen_(screen) {
    // The interceptor can outlast the backend. It then records nothing but still returns the same
    // result.
    std::weak_ptr<State> weak = s_;
    SetShellInterceptor([weak](const ShellRequest& r) -> std::optional<int> {
        if (auto s = weak.lock()) {
            std::lock_guard lock(s->m);
            s->shell.push_back(r);
        }
        return 33;
    });
}

HeadlessBackend::~HeadlessBackend() = default;

std::uint64_t HeadlessBackend::Now() {
    std::lock_guard lock(s_->m);
    return s_->now;
}

void HeadlessBackend::Wait(std::optional<std::uint64_t> deadline) {
    std::shared_ptr<State> s = s_;  // see the member's comment
    std::unique_lock lock(s->m);
    s->inWait = true;
    s->deadline = deadline;
    s->cv.notify_all();
    // A Wake that came before the call ends it at once, as does a deadline already reached.
    // Several wakes count as one, since the flag is cleared on leaving.
    s->cv.wait(lock, [&] { return s->woken || (s->deadline && *s->deadline <= s->now); });
    s->woken = false;
    s->inWait = false;
    s->deadline.reset();
}

void HeadlessBackend::Wake() {
    std::lock_guard lock(s_->m);
    s_->woken = true;
    s_->cv.notify_all();
}

void HeadlessBackend::Present(Window*, const Rect&) {
    std::lock_guard lock(s_->m);
    ++s_->presents;
}

void HeadlessBackend::SetCursor(HCURSOR c) {
    std::lock_guard lock(s_->m);
    s_->cursor = c;
}

Point HeadlessBackend::CursorPos() {
    std::lock_guard lock(s_->m);
    return s_->cursorPos;
}

void HeadlessBackend::SetNow(std::uint64_t ms) {
    std::lock_guard lock(s_->m);
    // Time never runs backwards: at 100, SetNow(80) leaves 100.
    if (ms > s_->now) s_->now = ms;
    s_->cv.notify_all();
}

void HeadlessBackend::SetCursorPos(Point p) {
    std::lock_guard lock(s_->m);
    s_->cursorPos = p;
}

HCURSOR HeadlessBackend::CurrentCursor() const {
    std::lock_guard lock(s_->m);
    return s_->cursor;
}

bool HeadlessBackend::Idle() const {
    std::lock_guard lock(s_->m);
    return s_->IdleLocked();
}

// The timeout runs in real time, not on the virtual clock; false means it passed without the
// program becoming idle.
bool HeadlessBackend::WaitIdle(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(s_->m);
    return s_->cv.wait_for(lock, timeout, [&] { return s_->IdleLocked(); });
}

std::optional<std::uint64_t> HeadlessBackend::WaitDeadline() const {
    std::lock_guard lock(s_->m);
    // An empty result can also mean a wait without a deadline.
    if (!s_->inWait || s_->finished) return std::nullopt;
    return s_->deadline;
}

void HeadlessBackend::MarkFinished() {
    std::lock_guard lock(s_->m);
    s_->finished = true;
    s_->cv.notify_all();
}

std::uint64_t HeadlessBackend::PresentCount() const {
    std::lock_guard lock(s_->m);
    return s_->presents;
}

std::vector<ShellRequest> HeadlessBackend::ShellRequests() const {
    std::lock_guard lock(s_->m);
    return s_->shell;
}

}  // namespace win
