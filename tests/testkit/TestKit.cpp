// The test kit: a program block on its own thread over the headless backend, driven from the
// test's thread, which only ever acts while the program waits in its message loop.
#include "TestKit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "Dos.h"
#include "HeadlessBackend.h"

namespace testkit {

// Runs a program block on an SDL thread and feeds it input and virtual time from the test's
// thread. Start saves the environment, sets up drives, backend and observers, and launches the
// thread; Stop ends the thread and then takes the rest down. Input goes through Deliver, which
// waits for idle after each event, so the two threads take turns. Call reaches the program's state
// by posting a job that Poster runs. The exit state and the recorded requests sit behind one mutex
// in a block both threads co-own, so a thread left behind can still write to it.
struct Program::Shared {
    std::mutex m;
    std::condition_variable cv;
    bool finished = false;
    int exitCode = -1;
    std::vector<win::ShellRequest> shell;
    std::vector<std::string> plays;
};

// Runs the functions that Call hands to the program's thread.
class Program::Poster final : public win::WindowClient {
public:
    // wParam carries the address of a Job on the stack of Call, which waits for it. Exceptions
    // stop here and become test failures; otherwise they would unwind through the program's
    // message loop.
    void HandleMessage(const win::Message& m) override {
        if (m.kind != win::MessageKind::Posted) return;
        auto* job = reinterpret_cast<Job*>(m.wParam);
        try {
            (*job->f)();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "testkit::Call: the function threw: " << e.what();
        } catch (...) {
            ADD_FAILURE() << "testkit::Call: the function threw";
        }
        // Set after a throw as well, so that Call does not report the same job a second time as
        // not run.
        job->done = true;
    }
    struct Job {
        const std::function<void()>* f = nullptr;
        bool done = false;
    };
};

namespace {

// The character the desktop makes of a key press.
unsigned char CharOfKey(int vk, unsigned shift) {
    // Alt is tested first and suppresses the character. Ctrl with a letter gives 1 to 26, so
    // Ctrl+C is 67 - 65 + 1 = 3, and Ctrl with another key gives none. The result 0 tells Key to
    // send no Char event.
    if (shift & win::ShiftAlt) return 0;
    if ((shift & win::ShiftCtrl) && vk >= 'A' && vk <= 'Z') return static_cast<unsigned char>(vk - 'A' + 1);
    if (shift & win::ShiftCtrl) return 0;
    switch (vk) {
        case win::VK_BACK: return 8;
        case win::VK_TAB: return 9;
        case win::VK_RETURN: return 13;
        case win::VK_ESCAPE: return 27;
        case win::VK_SPACE: return ' ';
        default: break;
    }
    if (vk >= '0' && vk <= '9') return static_cast<unsigned char>(vk);
    if (vk >= 'A' && vk <= 'Z') return static_cast<unsigned char>((shift & win::ShiftShift) ? vk : vk - 'A' + 'a');
    return 0;
}

// A snapshot: the fields do not follow later changes, so a test must ask again after further
// input.
WindowInfo InfoOf(win::Window* w) {
    WindowInfo i;
    i.window = w;
    i.captionAnsi = win::GetCaption(w);
    i.caption = gfx::AnsiToUtf8(i.captionAnsi, dos::AnsiCodePage());
    i.rect = win::GetBounds(w);
    i.client = win::GetClientRectOnScreen(w);
    i.visible = win::IsVisible(w);
    i.enabled = win::IsEnabled(w);
    i.active = win::GetActiveWindow() == w;
    i.minimized = win::IsMinimized(w);
    return i;
}

}  // namespace

Program::Program() : shared_(std::make_shared<Shared>()), poster_(std::make_unique<Poster>()) {}

Program::~Program() { Stop(); }

void Program::Start(ProgramMain main, std::vector<std::string> args, Env env) {
    Launch l;
    l.args = std::move(args);
    l.env = std::move(env);
    Start(std::move(main), l);
}

void Program::Start(ProgramMain main, const Launch& launch) {
    if (started_) {
        ADD_FAILURE() << "testkit::Program::Start called twice; use a new Program";
        return;
    }
    // Set before the steps that can fail, because Stop uses it to decide whether observers and
    // window system need taking down. It is not cleared again, hence one start per object.
    started_ = true;
    // The drive table is exported into the environment when it is set up: restore it as well.
    auto save = [this](const std::string& name) {
        // The first value saved wins. A name listed twice would otherwise be saved again after
        // this run had already changed it.
        for (const auto& [n, v] : savedEnv_)
            if (n == name) return;
        const char* old = std::getenv(name.c_str());
        savedEnv_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    };
    save("TWK_DRIVES");
    for (const auto& [name, value] : launch.env) {
        save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    // The program's drive table as if it had been started from its executable.
    const bool hasFolder = launch.exe.find('/') != std::string::npos;
    // Runs after the variables are set, so the run's own TWK_DRIVES is in place. The default
    // PROGRAM.EXE has no '/' and so supplies no folder.
    dos::InitDrives(hasFolder ? std::filesystem::absolute(launch.exe).string() : std::string());

    auto backend = std::make_unique<win::HeadlessBackend>(win::Size{launch.screenWidth, launch.screenHeight});
    // Taken before the move, which hands the backend to the window system; from here on this is a
    // borrowed pointer.
    backend_ = backend.get();
    win::InstallBackend(std::move(backend));
    // The two observers hold only a weak reference, so they do not keep the records alive; once
    // those are gone, a call records nothing.
    std::weak_ptr<Shared> weak = shared_;
    win::SetShellInterceptor([weak](const win::ShellRequest& r) -> std::optional<int> {
        if (auto s = weak.lock()) {
            std::lock_guard lock(s->m);
            s->shell.push_back(r);
        }
        return 33;
    });
    win::SetPlayObserver([weak](const std::string& path) {
        if (auto s = weak.lock()) {
            std::lock_guard lock(s->m);
            s->plays.push_back(path);
        }
    });

    struct Run {
        ProgramMain main;
        std::vector<std::string> argv;
        win::HeadlessBackend* backend;
        std::shared_ptr<Shared> shared;
        static int Body(void* data) {
            // Takes ownership from Start and frees the bundle when the thread's function ends. The
            // argument strings live in it, so the pointers given to main stay valid throughout.
            std::unique_ptr<Run> run(static_cast<Run*>(data));
            std::vector<char*> ptrs;
            for (auto& a : run->argv) ptrs.push_back(a.data());
            ptrs.push_back(nullptr);
            int rc = -1;
            try {
                rc = run->main(static_cast<int>(run->argv.size()), ptrs.data());
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the program's block threw: " << e.what();
            } catch (...) {
                ADD_FAILURE() << "the program's block threw";
            }
            {
                // The result is stored before MarkFinished is called, so a test that goes on after
                // that call already sees Finished as true.
                std::lock_guard lock(run->shared->m);
                run->shared->finished = true;
                run->shared->exitCode = rc;
            }
            run->shared->cv.notify_all();
            run->backend->MarkFinished();
            return rc;
        }
    };
    auto run = std::make_unique<Run>();
    run->main = std::move(main);
    run->argv.push_back(launch.exe);
    run->argv.insert(run->argv.end(), launch.args.begin(), launch.args.end());
    run->backend = backend_;
    run->shared = shared_;
    // The thread gets a plain pointer, and ownership is given up only once it exists; if creation
    // fails, run still frees the bundle. The thread may be done with it before release runs, which
    // is harmless because release does not touch the object.
    thread_ = SDL_CreateThread(&Run::Body, "program", run.get());
    if (!thread_) {
        ADD_FAILURE() << "no thread for the program: " << SDL_GetError();
        return;
    }
    (void)run.release();  // the thread owns it now
    WaitIdle();
}

bool Program::Finished() const {
    std::lock_guard lock(shared_->m);
    return shared_->finished;
}

int Program::ExitCode() const {
    std::lock_guard lock(shared_->m);
    return shared_->finished ? shared_->exitCode : -1;
}

bool Program::WaitFinished(std::chrono::milliseconds timeout) {
    std::unique_lock lock(shared_->m);
    // The condition is checked before waiting and at each wake-up, so a program that has already
    // ended returns true at once; a timeout gives false.
    return shared_->cv.wait_for(lock, timeout, [&] { return shared_->finished; });
}

void Program::WaitIdle() {
    if (!backend_) return;
    if (!backend_->WaitIdle(idleTimeout_))
        ADD_FAILURE() << "the program did not become idle within " << idleTimeout_.count() << " ms";
}

void Program::Deliver(const win::InputEvent& e) {
    if (!backend_) return;
    win::DeliverInput(e);
    WaitIdle();
}

void Program::Move(int x, int y) {
    // Kept because Press and Release take their position from here, not from arguments.
    mouse_ = {x, y};
    if (backend_) backend_->SetCursorPos(mouse_);
    win::InputEvent e{win::InputEvent::Kind::MouseMove};
    e.pos = mouse_;
    Deliver(e);
}

void Program::Press(win::MouseButton b, unsigned shift) {
    win::InputEvent e{win::InputEvent::Kind::MouseDown};
    e.pos = mouse_;
    e.button = b;
    e.shift = shift;
    Deliver(e);
}

void Program::Release(win::MouseButton b, unsigned shift) {
    win::InputEvent e{win::InputEvent::Kind::MouseUp};
    e.pos = mouse_;
    e.button = b;
    e.shift = shift;
    Deliver(e);
}

void Program::Click(int x, int y, win::MouseButton b, unsigned shift) {
    Move(x, y);
    Press(b, shift);
    Release(b, shift);
}

// The virtual clock moves only in Advance, so both clicks carry the same time.
void Program::DoubleClick(int x, int y) {
    Click(x, y);
    Click(x, y);
}

void Program::KeyDown(int vk, unsigned shift) {
    win::InputEvent e{win::InputEvent::Kind::KeyDown};
    e.key = vk;
    e.shift = shift;
    Deliver(e);
}

void Program::KeyUp(int vk, unsigned shift) {
    win::InputEvent e{win::InputEvent::Kind::KeyUp};
    e.key = vk;
    e.shift = shift;
    Deliver(e);
}

void Program::Key(int vk, unsigned shift) {
    KeyDown(vk, shift);
    // The character goes between key down and key up. A key without one, such as VK_DOWN, sends
    // just those two events.
    if (unsigned char ch = CharOfKey(vk, shift)) {
        win::InputEvent c{win::InputEvent::Kind::Char};
        c.ch = ch;
        c.shift = shift;
        Deliver(c);
    }
    KeyUp(vk, shift);
}

void Program::Type(std::string_view ansi) {
    for (char ch : ansi) {
        win::InputEvent c{win::InputEvent::Kind::Char};
        // The cast keeps bytes above 127 positive: 0xE4 arrives as 228.
        c.ch = static_cast<unsigned char>(ch);
        Deliver(c);
    }
}

std::uint64_t Program::Now() const { return backend_ ? backend_->Now() : 0; }

void Program::Advance(unsigned ms) {
    if (!backend_) return;
    WaitIdle();
    const std::uint64_t target = backend_->Now() + ms;
    // One timer at a time, so that each is handled at its own moment before the next is due.
    while (!Finished()) {
        const auto deadline = backend_->WaitDeadline();
        // A timer due exactly at the target still runs. With one repeating every 1000 ms from time
        // 0, Advance(5000) stops at 1000, 2000, 3000, 4000 and 5000, then leaves the loop at the
        // deadline 6000.
        if (!deadline || *deadline > target) break;
        backend_->SetNow(*deadline);
        WaitIdle();
    }
    backend_->SetNow(target);
    WaitIdle();
}

void Program::Call(const std::function<void()>& f) {
    // Without a running program f runs on the caller's thread, where an exception reaches the
    // caller instead of becoming a failure report.
    if (!backend_ || Finished()) {
        f();
        return;
    }
    WaitIdle();
    Poster::Job job;
    job.f = &f;
    win::PostMessage(poster_.get(), nullptr, 0, reinterpret_cast<std::intptr_t>(&job));
    WaitIdle();
    if (!job.done) {
        // The program ended (or never took the message): the job must not outlive this frame.
        win::RemoveClientMessages(poster_.get());
        // The program may have ended between the check at the top and the message; f then still
        // runs once, here.
        if (Finished())
            f();
        else
            ADD_FAILURE() << "testkit::Call: the program did not run the function";
    }
}

std::vector<WindowInfo> Program::Windows() const {
    std::vector<WindowInfo> out;
    for (win::Window* w : win::WindowsInZOrder()) out.push_back(InfoOf(w));
    return out;
}

std::vector<WindowInfo> Program::VisibleWindows() const {
    std::vector<WindowInfo> out;
    for (win::Window* w : win::WindowsInZOrder())
        if (win::IsVisible(w)) out.push_back(InfoOf(w));
    return out;
}

// Compares the whole caption, hidden windows included, and returns the first match from the top.
std::optional<WindowInfo> Program::FindWindow(std::string_view captionUtf8) const {
    for (win::Window* w : win::WindowsInZOrder()) {
        WindowInfo i = InfoOf(w);
        if (i.caption == captionUtf8) return i;
    }
    return std::nullopt;
}

std::optional<WindowInfo> Program::ActiveWindow() const {
    if (win::Window* w = win::GetActiveWindow()) return InfoOf(w);
    return std::nullopt;
}

gfx::Surface Program::Screenshot() const { return win::ComposeScreen(); }

gfx::Pixel Program::PixelAt(int x, int y) const { return Screenshot().GetPixel(x, y); }

gfx::Surface Program::WindowImage(win::Window* w) const { return win::ComposeWindow(w); }

win::HCURSOR Program::Cursor() const {
    win::HCURSOR c = backend_ ? backend_->CurrentCursor() : nullptr;
    return c ? c : win::LoadSystemCursor(win::SystemCursor::Arrow);
}

std::optional<win::SystemCursor> Program::CursorShape() const { return win::SystemCursorOf(Cursor()); }

std::vector<win::ShellRequest> Program::ShellRequests() const {
    std::lock_guard lock(shared_->m);
    return shared_->shell;
}

std::vector<std::string> Program::Plays() const {
    std::lock_guard lock(shared_->m);
    return shared_->plays;
}

// Forgets requests and sounds only; the exit state in the same block stays.
void Program::ClearRecords() {
    std::lock_guard lock(shared_->m);
    shared_->shell.clear();
    shared_->plays.clear();
}

void Program::Stop() {
    bool abandoned = false;
    if (thread_) {
        // A nested loop may take one quit for itself; ask again a few times.
        for (int i = 0; i < 5 && !Finished(); ++i) {
            // Each round waits up to one second, so a program that ignores quit holds the test for
            // about five seconds.
            win::PostQuitMessage(0);
            WaitFinished(std::chrono::seconds(1));
        }
        if (Finished()) {
            SDL_WaitThread(thread_, nullptr);
        } else {
            ADD_FAILURE() << "the program did not end after quit; it is left waiting";
            SDL_DetachThread(thread_);
            abandoned = true;
        }
        thread_ = nullptr;
    }
    // Tests started_ and not the thread, so that a start whose thread could not be created is
    // cleaned up too.
    if (started_) {
        win::SetShellInterceptor(nullptr);
        win::SetPlayObserver(nullptr);
        if (abandoned) {
            // The abandoned thread may still hold the poster's address in a message.
            (void)poster_.release();
        } else {
            // Messages that name the poster go first, since the poster is destroyed with this
            // object.
            win::RemoveClientMessages(poster_.get());
            win::ResetWindowSystem();
        }
    }
    // Comes after the thread has been dealt with, so a program that ends normally keeps its own
    // environment to the last. A variable that did not exist before is removed, not set to empty.
    for (const auto& [name, value] : savedEnv_) {
        if (value)
            ::setenv(name.c_str(), value->c_str(), 1);
        else
            ::unsetenv(name.c_str());
    }
    savedEnv_.clear();
    backend_ = nullptr;
}

}  // namespace testkit
