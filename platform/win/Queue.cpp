// The message queue: input and posted messages in arrival order, then the quit request, then one
// paint per invalid window, then timers, synthesised only when nothing else waits. Waiting blocks
// in the backend until input, a wake-up or the next timer's deadline.
#include <algorithm>

#include "WinSysState.h"

namespace win {

namespace {

// Hands the program one message at a time. DeliverInput, PostMessage and PostQuitMessage store
// their data under the mutex and then wake the backend. PeekMessage moves entries from incoming to
// ready, turning raw input into messages on the way, and looks at quit, paints and timers only
// when ready stays empty. GetMessage alternates between peeking and waiting, and DispatchMessage
// delivers what it returned. The ready list, windows, timers and idle handlers are used without
// the lock, so the calls that touch them must stay on one thread.
constexpr unsigned kMinTimerInterval = 10;  // the desktop's shortest timer

void WakeBackend() {
    // Any thread: only wake a backend that exists; nobody waits on one that does not.
    if (auto* b = Sys().backend.get()) b->Wake();
}

// Empty when there are no timers; the wait then has no deadline.
std::optional<std::uint64_t> NextDeadline() {
    std::optional<std::uint64_t> d;
    for (const Timer& t : Sys().timers)
        if (!d || t.due < *d) d = t.due;
    return d;
}

void WaitForMessage() {
    NotifyIdle();
    Message m;
    // Idle handlers may have posted messages or invalidated a window, so the queue is checked
    // again before blocking. Peeking without removal leaves the message for the caller.
    if (PeekMessage(m, false)) return;
    Be().Wait(NextDeadline());
}

bool TimerExists(TimerId id) {
    const auto& ts = Sys().timers;
    return std::any_of(ts.begin(), ts.end(), [id](const Timer& t) { return t.id == id; });
}

}  // namespace

void DeliverInput(const InputEvent& e) {
    System& s = Sys();
    Backend* b = s.backend.get();
    // The time is taken on arrival, not when the program fetches the event, so a busy program does
    // not stretch the gap between two clicks. Without a backend it is 0.
    const std::uint64_t time = b ? b->Now() : 0;
    {
        std::lock_guard lock(s.mutex);
        // Moves that the program has not taken yet are merged, as the desktop does.
        if (e.kind == InputEvent::Kind::MouseMove && !s.incoming.empty()) {
            Incoming& last = s.incoming.back();
            // Only the newest entry can be replaced, and only with the same shift state, so a move
            // never jumps over a press or a posted message. Moves to (10,10) and (12,10) in a row
            // leave one at (12,10).
            if (last.isInput && last.event.kind == InputEvent::Kind::MouseMove && last.event.shift == e.shift) {
                last.event = e;
                last.time = time;
                return;
            }
        }
        Incoming in;
        in.isInput = true;
        in.event = e;
        in.time = time;
        s.incoming.push_back(in);
    }
    WakeBackend();
}

void PostMessage(WindowClient* client, Window* w, int code, std::intptr_t wParam, std::intptr_t lParam) {
    System& s = Sys();
    Incoming in;
    in.message.kind = MessageKind::Posted;
    in.message.client = client;
    in.message.window = w;
    in.message.code = code;
    in.message.wParam = wParam;
    in.message.lParam = lParam;
    {
        std::lock_guard lock(s.mutex);
        s.incoming.push_back(in);
    }
    WakeBackend();
}

void PostQuitMessage(int exitCode) {
    System& s = Sys();
    {
        std::lock_guard lock(s.mutex);
        // Quit is a flag, not a queue entry: messages posted after it are still delivered first,
        // and a second call merely replaces the exit code.
        s.quit = true;
        s.quitCode = exitCode;
    }
    WakeBackend();
}

void RemoveClientMessages(WindowClient* client) {
    System& s = Sys();
    {
        std::lock_guard lock(s.mutex);
        // Raw input stays, because it belongs to no client until it is translated.
        std::erase_if(s.incoming, [client](const Incoming& in) { return !in.isInput && in.message.client == client; });
    }
    std::erase_if(s.ready, [client](const Message& m) { return m.client == client; });
    std::erase_if(s.timers, [client](const Timer& t) { return t.client == client; });
}

// Drops what still names the window, so that no later message carries a pointer to it. Timers
// belong to clients and are left alone.
void ForgetWindowInQueue(Window* w) {
    System& s = Sys();
    {
        std::lock_guard lock(s.mutex);
        std::erase_if(s.incoming, [w](const Incoming& in) {
            return in.isInput ? in.event.window == w : in.message.window == w;
        });
    }
    std::erase_if(s.ready, [w](const Message& m) { return m.window == w; });
}

bool PeekMessage(Message& m, bool remove) {
    System& s = Sys();
    FlushPresents();
    // Stops as soon as one message is ready. Later input stays raw and is translated against the
    // windows as they are after the program has handled the earlier message. An event that yields
    // no message just lets the loop go on.
    while (s.ready.empty()) {
        Incoming in;
        {
            // The lock covers only the removal of the entry; translation runs without it, so other
            // threads can go on posting.
            std::lock_guard lock(s.mutex);
            if (s.incoming.empty()) break;
            in = s.incoming.front();
            s.incoming.pop_front();
        }
        if (in.isInput)
            TranslateInput(in.event, in.time);
        else
            s.ready.push_back(in.message);
    }
    if (!s.ready.empty()) {
        m = s.ready.front();
        if (remove) s.ready.pop_front();
        return true;
    }
    {
        std::lock_guard lock(s.mutex);
        if (s.quit) {
            m = Message{};
            m.kind = MessageKind::Quit;
            m.code = s.quitCode;
            if (remove) s.quit = false;
            return true;
        }
    }
    for (const auto& p : s.windows) {
        Window* w = p.get();
        if (!w->visible || w->minimized || w->invalid.Empty()) continue;
        m = Message{};
        m.kind = MessageKind::Paint;
        m.window = w;
        m.client = w->client;
        m.paintRect = w->invalid;
        // Cleared when the message is taken, before the program paints, so an area invalidated
        // during painting leads to a new paint message.
        if (remove) w->invalid = {};
        return true;
    }
    if (!s.timers.empty()) {
        const std::uint64_t now = Be().Now();
        Timer* due = nullptr;
        for (Timer& t : s.timers)
            if (t.due <= now && (!due || t.due < due->due)) due = &t;
        // The longest overdue timer is chosen. With an interval of 100, one due at 1000 and taken
        // at 1350 is next due at 1450; the missed rounds are not made up.
        if (due) {
            m = Message{};
            m.kind = MessageKind::Timer;
            m.client = due->client;
            m.timerId = due->id;
            // A late timer fires once and then keeps its interval from now.
            if (remove) due->due = now + due->interval;
            return true;
        }
    }
    return false;
}

bool GetMessage(Message& m) {
    for (;;) {
        // Quit ends the program's loop by returning false; the exit code is then in m.code.
        if (PeekMessage(m, true)) return m.kind != MessageKind::Quit;
        WaitForMessage();
    }
}

void WaitMessage() {
    Message m;
    while (!PeekMessage(m, false)) WaitForMessage();
}

void DispatchMessage(const Message& m) {
    // The window may have been destroyed, or the timer killed, between fetching the message and
    // dispatching it.
    if (m.window && !IsAlive(m.window)) return;
    if (m.kind == MessageKind::Timer && !TimerExists(m.timerId)) return;
    DispatchNow(m);
    // The paint handler may itself have destroyed the window, so it is checked again before its
    // pixels are presented.
    if (m.kind == MessageKind::Paint && IsAlive(m.window)) Present(m.window, m.paintRect);
}

// ---- Idle -----------------------------------------------------------------------------------

int AddIdleHandler(IdleHandler h) {
    System& s = Sys();
    const int id = s.nextIdleId++;
    s.idleHandlers.emplace(id, std::move(h));
    return id;
}

void RemoveIdleHandler(int id) { Sys().idleHandlers.erase(id); }

void NotifyIdle() {
    System& s = Sys();
    // A handler that waits for messages comes back here; the flag keeps the handlers from starting
    // inside each other.
    if (s.inIdle || s.idleHandlers.empty()) return;
    s.inIdle = true;
    // The destructor clears the flag even when a handler throws; otherwise idle work would stop
    // for good.
    struct Reset {
        ~Reset() { Sys().inIdle = false; }
    } reset;
    // By id, so that a handler may add or remove handlers while we go.
    int last = 0;
    for (;;) {
        // Finds the next id above the last one run, so an erased entry leaves no stale iterator.
        // Ids must be above 0 to be reached.
        auto it = s.idleHandlers.upper_bound(last);
        if (it == s.idleHandlers.end()) break;
        last = it->first;
        // A copy is called, so a handler can remove itself while it runs.
        IdleHandler h = it->second;
        h();
    }
}

// ---- Timers ---------------------------------------------------------------------------------

TimerId SetTimer(WindowClient* client, unsigned intervalMs) {
    System& s = Sys();
    Timer t;
    t.id = s.nextTimerId++;
    t.client = client;
    // Shorter intervals are raised: 0 becomes 10.
    t.interval = std::max(intervalMs, kMinTimerInterval);
    t.due = Be().Now() + t.interval;
    s.timers.push_back(t);
    return t.id;
}

// A message already fetched for this timer is dropped by DispatchMessage, which looks the id up
// again.
void KillTimer(TimerId id) {
    std::erase_if(Sys().timers, [id](const Timer& t) { return t.id == id; });
}

std::uint64_t TickCount() { return Be().Now(); }

}  // namespace win
