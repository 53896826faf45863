// The test kit against small program blocks of the window system alone: idleness, the virtual
// clock, nested loops, calls on the program's thread, records and several programs in a row.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "TestKit.h"

namespace {

using win::MessageKind;

// A window whose messages go to a handler; the block's loop ends on quit.
class Handler final : public win::WindowClient {
public:
    // Empty until a test assigns it. Messages dispatched before that are dropped, since calling an
    // empty std::function would throw.
    std::function<void(const win::Message&)> on;
    void HandleMessage(const win::Message& m) override {
        if (on) on(m);
    }
};

// GetMessage returns false on quit but still fills m, so the code given to PostQuitMessage becomes
// the program's exit code.
int RunLoop() {
    win::Message m;
    while (win::GetMessage(m)) win::DispatchMessage(m);
    return m.code;
}

// The rectangle covers the whole window with its frame: 206 by 124, so by default x 100 to 306 and
// y 100 to 224 on the screen. The client area is smaller. Tests pick points inside or outside the
// window by these numbers.
win::Window* OpenWindow(Handler& h, const char* caption, int x = 100, int y = 100) {
    win::WindowStyle s;
    s.systemMenu = true;
    win::Window* w = win::CreateWindow(&h, s, {x, y, x + 206, y + 124}, caption);
    win::ShowWindow(w, true);
    win::SetActiveWindow(w);
    return w;
}

TEST(KitTest, AdvanceStepsThroughEveryTimerAtItsOwnTime) {
    // Declared before p, so they outlive the program whose handlers write to them by reference.
    std::vector<std::uint64_t> periodic, once;
    testkit::Program p;
    p.Start([&](int, char**) {
        Handler periodicClient, onceClient;
        const win::TimerId single = win::SetTimer(&onceClient, 5000);
        win::SetTimer(&periodicClient, 300);
        periodicClient.on = [&](const win::Message&) { periodic.push_back(win::TickCount()); };
        onceClient.on = [&](const win::Message&) {
            once.push_back(win::TickCount());
            // A timer repeats until it is killed, so this is what makes the client a one-shot.
            win::KillTimer(single);
        };
        return RunLoop();
    });
    // One millisecond short of the single timer. The 300 ms timer has fired 4999 / 300 = 16 times
    // by now, last at 4800.
    p.Advance(4999);
    // Reading on the program's thread keeps the vectors from being read while a handler writes
    // them. A failed ASSERT in here leaves only the lambda, not the test.
    p.Call([&] {
        EXPECT_TRUE(once.empty());
        ASSERT_EQ(periodic.size(), 16u);
        // Each tick must see its own due time, 300, 600 and so on. A clock that jumped straight to
        // 4999 would give one late tick instead.
        for (std::size_t i = 0; i < periodic.size(); ++i) EXPECT_EQ(periodic[i], 300 * (i + 1));
    });
    p.Advance(1);
    p.Call([&] { EXPECT_EQ(once, (std::vector<std::uint64_t>{5000})); });
    EXPECT_EQ(p.Now(), 5000u);
}

TEST(KitTest, ANestedLoopInAHandlerIsIdleToo) {
    bool inModal = false;
    testkit::Program p;
    p.Start([&](int, char**) {
        Handler h;
        win::Window* w = OpenWindow(h, "Host");
        h.on = [&](const win::Message& m) {
            if (m.kind == MessageKind::MouseDown) {
                inModal = true;
                win::Message n;
                // Runs inside the MouseDown handler, so the outer loop is suspended until Escape
                // clears inModal. The Escape key itself is still dispatched before the condition
                // is tested again.
                while (inModal && win::GetMessage(n)) {
                    if (n.kind == MessageKind::KeyDown && n.key == win::VK_ESCAPE) inModal = false;
                    win::DispatchMessage(n);
                }
            }
            if (m.kind == MessageKind::Close) win::PostQuitMessage(4);
        };
        const int rc = RunLoop();
        win::DestroyWindow(w);
        return rc;
    });
    const auto host = p.FindWindow("Host");
    ASSERT_TRUE(host);
    // The handler for this click does not return until Escape arrives, so Click can only come back
    // if waiting in the nested GetMessage counts as idle.
    p.Click(host->ClientPoint(10, 10));
    p.Call([&] { EXPECT_TRUE(inModal); });
    p.Key(win::VK_ESCAPE);
    p.Call([&] { EXPECT_FALSE(inModal); });
    // Alt+F4 reaches the window as Close. The outer loop is running again by now, takes the quit
    // and returns 4.
    p.Key(win::VK_F4, win::ShiftAlt);
    EXPECT_TRUE(p.WaitFinished());
    EXPECT_EQ(p.ExitCode(), 4);
}

TEST(KitTest, CallRunsOnTheProgramsThread) {
    // Atomic because the program's thread writes it and the test's thread reads it.
    std::atomic<std::thread::id> programThread;
    testkit::Program p;
    p.Start([&](int, char**) {
        programThread = std::this_thread::get_id();
        return RunLoop();
    });
    std::thread::id ran;
    p.Call([&] { ran = std::this_thread::get_id(); });
    EXPECT_EQ(ran, programThread.load());
    // Without this, a kit that ran everything on the test's own thread would pass.
    EXPECT_NE(ran, std::this_thread::get_id());
}

TEST(KitTest, KeysAndTypingArriveAsTheDesktopSendsThem) {
    std::vector<win::Message> got;
    testkit::Program p;
    p.Start([&](int, char**) {
        Handler h;
        OpenWindow(h, "Keys");
        h.on = [&](const win::Message& m) {
            if (m.kind == MessageKind::KeyDown || m.kind == MessageKind::KeyUp || m.kind == MessageKind::Char)
                got.push_back(m);
        };
        return RunLoop();
    });
    // One key gives three messages: KeyDown, Char and KeyUp. With no shift state the character is
    // the lower-case 'a'.
    p.Key('A');
    // Typing sends only a Char for each byte, which makes five messages with the three above. The
    // hex escape ends before z, as z is no hex digit.
    p.Type("\xB1z");
    p.Call([&] {
        ASSERT_EQ(got.size(), 5u);
        EXPECT_EQ(got[0].kind, MessageKind::KeyDown);
        EXPECT_EQ(got[1].ch, 'a');
        EXPECT_EQ(got[2].kind, MessageKind::KeyUp);
        // The byte must arrive as 177. Sign-extended from a signed char it would be -79.
        EXPECT_EQ(got[3].ch, 0xB1);
        EXPECT_EQ(got[4].ch, 'z');
    });
}

TEST(KitTest, IdleHandlersSeeWhatIsUnderThePointer) {
    std::vector<win::Window*> under;
    win::Window* mine = nullptr;
    testkit::Program p;
    p.Start([&](int, char**) {
        Handler h;
        mine = OpenWindow(h, "Hints");
        win::AddIdleHandler([&] {
            win::Window* w = win::WindowFromPoint(win::GetCursorPos());
            // Idle handlers can run many times for one pointer position, so only changes are kept.
            if (under.empty() || under.back() != w) under.push_back(w);
        });
        return RunLoop();
    });
    p.Move(150, 150);
    p.Move(600, 500);
    // The pointer starts off the window, enters it at (150, 150) and leaves it at (600, 500),
    // which gives three entries.
    p.Call([&] { EXPECT_EQ(under, (std::vector<win::Window*>{nullptr, mine, nullptr})); });
}

TEST(KitTest, ProgramsRunOneAfterAnotherWithTheirOwnEnvironment) {
    ASSERT_EQ(std::getenv("TWK_KIT_PROBE"), nullptr);
    for (int run = 0; run < 3; ++run) {
        std::string seen;
        // Built anew in each pass, so one program is torn down before the next starts.
        testkit::Program p;
        const std::string caption = "Run " + std::to_string(run);
        p.Start(
            [&](int argc, char** argv) {
                if (const char* v = std::getenv("TWK_KIT_PROBE")) seen = v;
                // argv[0] is the program's name, so a single argument makes argc 2. Appended to
                // the variable's value it gives "valuearg".
                if (argc == 2) seen += argv[1];
                Handler h;
                h.on = [](const win::Message& m) {
                    if (m.kind == MessageKind::Close) win::PostQuitMessage(9);
                };
                win::Window* w = OpenWindow(h, caption.c_str());
                const int rc = RunLoop();
                win::DestroyWindow(w);
                return rc;
            },
            {"arg"}, {{"TWK_KIT_PROBE", "value"}});
        ASSERT_EQ(p.Windows().size(), 1u);  // nothing left of the run before
        const auto info = p.FindWindow(caption);
        ASSERT_TRUE(info);
        EXPECT_TRUE(info->visible && info->enabled && info->active);
        // The close box, at the right end of the caption bar.
        p.Click(info->rect.right - 12, info->rect.top + 12);
        // The program's thread writes seen, so the test reads it only after the program has
        // finished.
        EXPECT_TRUE(p.WaitFinished());
        EXPECT_EQ(p.ExitCode(), 9);
        EXPECT_EQ(seen, "valuearg");
    }
    // The variable was set for the runs alone and must be gone from the test's process again.
    EXPECT_EQ(std::getenv("TWK_KIT_PROBE"), nullptr);
}

TEST(KitTest, ADestroyedKitEndsAProgramStillRunning) {
    std::atomic<bool> ended{false};
    {
        testkit::Program p;
        p.Start([&](int, char**) {
            const int rc = RunLoop();
            ended = true;
            return rc;
        });
    }
    // The destructor of p has to make GetMessage return false and wait for the program's function
    // to return, or this would still be unset.
    EXPECT_TRUE(ended);
}

TEST(KitTest, ShellRequestsAreRecordedAndAnswered) {
    int result = 0;
    testkit::Program p;
    p.Start([&](int, char**) {
        win::ShellRequest r;
        r.file = "www.example.com";
        result = win::ShellExecute(r);
        return 0;
    });
    // This program has no message loop and returns at once, so Start comes back with it already
    // finished.
    EXPECT_TRUE(p.Finished());
    // By the Windows convention a ShellExecute result above 32 means success.
    EXPECT_EQ(result, 33);
    ASSERT_EQ(p.ShellRequests().size(), 1u);
    EXPECT_EQ(p.ShellRequests()[0].file, "www.example.com");
}

TEST(KitTest, SoundsPlayedAndThePointerShapeAreSeen) {
    // A tiny wave file on a drive of the program's own.
    const std::string dir = ::testing::TempDir() + "kit_sound";
    std::filesystem::create_directories(dir);
    {
        std::ofstream f(dir + "/UP.WAV", std::ios::binary);
        const std::uint32_t samples = 800;
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f << "RIFF";
        // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk, 8
        // for the data header and the 800 samples, 836 in all.
        u32(36 + samples);
        f << "WAVEfmt ";
        // A 16-byte format chunk: PCM, one channel, 8000 samples and 8000 bytes a second, 1 byte a
        // frame, 8 bits a sample.
        u32(16);
        u16(1);
        u16(1);
        u32(8000);
        u32(8000);
        u16(1);
        u16(8);
        f << "data";
        u32(samples);
        // Unsigned 8-bit samples rest at 0x80, so the sound is a tenth of a second of silence.
        f << std::string(samples, '\x80');
    }
    gfx::CursorImage hand;
    hand.hotSpot = {5, 1};
    hand.andMask.assign(128, 0xFF);
    hand.xorMask.assign(128, 0x00);
    testkit::Program p;
    p.Start(
        [&](int, char**) {
            std::string error;
            auto device = win::OpenWaveDevice("E:\\UP.WAV", error);
            EXPECT_TRUE(device) << error;
            if (device) device->Play();
            win::SetCursor(win::LoadSystemCursor(win::SystemCursor::HourGlass));
            Handler h;
            h.on = [&](const win::Message& m) {
                if (m.kind == MessageKind::Posted) win::SetCursor(win::CreateCursor(hand));
            };
            // Handled only once the loop runs, so the hand replaces the hourglass set above.
            win::PostMessage(&h, nullptr, 1);
            return RunLoop();
        },
        {}, {{"TWK_DRIVES", "E=" + dir}});
    EXPECT_EQ(p.Plays(), (std::vector<std::string>{"E:\\UP.WAV"}));
    // A cursor made from an image has no system shape, so the result is empty until the hourglass
    // is set again below.
    EXPECT_FALSE(p.CursorShape());
    ASSERT_NE(win::CursorImageOf(p.Cursor()), nullptr);
    EXPECT_EQ(win::CursorImageOf(p.Cursor())->hotSpot, (gfx::Point{5, 1}));
    p.Call([] { win::SetCursor(win::LoadSystemCursor(win::SystemCursor::HourGlass)); });
    EXPECT_EQ(p.CursorShape(), win::SystemCursor::HourGlass);
    std::filesystem::remove_all(dir);
}

TEST(KitTest, ScreenshotsAndPngFiles) {
    testkit::Program p;
    p.Start([&](int, char**) {
        Handler h;
        win::Window* w = OpenWindow(h, "Shot");
        h.on = [&](const win::Message& m) {
            if (m.kind == MessageKind::Paint) win::ClientSurface(w).FillRect(m.paintRect, gfx::Rgb(1, 2, 3), m.paintRect);
        };
        return RunLoop();
    }, testkit::Launch{"PROGRAM.EXE", {}, {}, 640, 480});
    const gfx::Surface s = p.Screenshot();
    EXPECT_EQ(s.Width(), 640);
    EXPECT_EQ(s.Height(), 480);
    const auto info = p.FindWindow("Shot");
    ASSERT_TRUE(info);
    EXPECT_EQ(p.PixelAt(info->client.left, info->client.top), gfx::Rgb(1, 2, 3));
    EXPECT_EQ(p.WindowImage(info->window).Width(), 206);

    gfx::Surface tiny(3, 2, gfx::Rgb(10, 20, 30));
    const auto png = testkit::EncodePng(tiny);
    // Two rows, each with one filter byte and three pixels of 3 bytes: 20 bytes.
    const std::size_t raw = 2 * (1 + 3 * 3);
    // Signature 8, IHDR 25, IDAT 12 around a zlib stream of 2 header, 5 stored-block header, 20
    // data and 4 checksum bytes, IEND 12: 88 in all. The sum holds only while the data is stored
    // uncompressed.
    ASSERT_EQ(png.size(), 8 + 25 + (12 + 2 + 5 + raw + 4) + 12);
    EXPECT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ(std::memcmp(png.data() + png.size() - 4, "\xAE\x42\x60\x82", 4), 0);  // IEND's CRC
    const std::string path = ::testing::TempDir() + "kit_shot.png";
    ASSERT_TRUE(testkit::SavePng(s, path));
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    // Opened at its end, so tellg gives the file's size, which exceeds the 921600 bytes of raw
    // pixels.
    EXPECT_GT(static_cast<long>(f.tellg()), 640 * 480 * 3);
}

}  // namespace
