// Frames: metrics, their look, and what they do themselves (drag, close box, system menu, Alt+F4,
// minimise box).
#include "WinFixture.h"

namespace wintest {
namespace {

using win::BorderKind;
using win::MessageKind;

constexpr gfx::Pixel kNavy = gfx::Rgb(0, 0, 0x80);
constexpr gfx::Pixel kGrey = gfx::Rgb(0x80, 0x80, 0x80);
constexpr gfx::Pixel kWhite = gfx::Rgb(0xFF, 0xFF, 0xFF);

class FrameTest : public WinFixture {};

// Needs no fixture, because the metrics depend on the style alone. The values run left, top,
// right, bottom; a caption adds 18 rows to the top edge, so 3 becomes 21 and 4 becomes 22. Without
// a border the caption flag counts for nothing.
TEST(FrameMetricsTest, FixedPerBorderKind) {
    struct Case {
        BorderKind border;
        bool caption;
        win::FrameMetrics m;
    } cases[] = {
        {BorderKind::Single, true, {3, 21, 3, 3}},
        {BorderKind::Single, false, {3, 3, 3, 3}},
        {BorderKind::Dialog, true, {4, 22, 4, 4}},
        {BorderKind::None, true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        win::WindowStyle s;
        s.border = c.border;
        s.caption = c.caption;
        const win::FrameMetrics m = win::GetFrameMetrics(s);
        EXPECT_EQ(m.left, c.m.left);
        EXPECT_EQ(m.top, c.m.top);
        EXPECT_EQ(m.right, c.m.right);
        EXPECT_EQ(m.bottom, c.m.bottom);
    }
}

TEST_F(FrameTest, ClientAreaAndStyleChangeKeepTheClientRectangle) {
    Recorder r;
    // Make takes the client rectangle, and the frame is added outside it: 100 - 3 = 97, 100 - 21 =
    // 79, 732 + 3 = 735 and 553 + 3 = 556.
    win::Window* w = Make(r, 100, 100, 632, 453);
    EXPECT_EQ(win::GetBounds(w), (win::Rect{97, 79, 735, 556}));
    EXPECT_EQ(win::GetBounds(w).Height(), 453 + 24);
    EXPECT_EQ(win::ClientSurface(w).Width(), 632);
    EXPECT_EQ(win::ClientToScreen(w, {0, 0}), (win::Point{100, 100}));
    win::WindowStyle dialog;
    dialog.border = BorderKind::Dialog;
    // The dialog frame is one pixel thicker on each side. The outer bounds grow by that pixel and
    // the client area stays where it was, so the client's drawing coordinates remain valid.
    win::SetWindowStyle(w, dialog);
    EXPECT_EQ(win::GetClientRectOnScreen(w), (win::Rect{100, 100, 732, 553}));
    EXPECT_EQ(win::GetBounds(w), (win::Rect{96, 78, 736, 557}));
}

TEST_F(FrameTest, ActiveCaptionIsNavyWithWhiteTextInactiveIsGrey) {
    Recorder a, b;
    win::Window* wa = Make(a, 100, 100, 200, 100);
    win::SetCaption(wa, "Gloomfall");
    // Counts colours in a strip of 95 by 17 pixels, 1615 in all, given in window coordinates. It
    // starts below the 3-pixel edge and keeps clear of the boxes at both ends, so that only the
    // bar and its text are counted. The limits are loose because the exact number depends on the
    // glyphs.
    auto captionPixels = [&](win::Window* w) {
        gfx::Surface s = win::ComposeWindow(w);
        int navy = 0, grey = 0, white = 0;
        for (int y = 3; y < 20; ++y)
            for (int x = 25; x < 120; ++x) {
                const gfx::Pixel p = s.GetPixel(x, y);
                navy += p == kNavy;
                grey += p == kGrey;
                white += p == kWhite;
            }
        return std::tuple{navy, grey, white};
    };
    auto [navy, grey, white] = captionPixels(wa);
    EXPECT_GT(navy, 500);
    EXPECT_EQ(grey, 0);
    EXPECT_GT(white, 20);  // the caption text
    Make(b, 400, 300, 100, 100);  // takes the activation
    // The white count has to drop to zero as well, so the text of an inactive caption is drawn in
    // another colour, not just on another ground.
    std::tie(navy, grey, white) = captionPixels(wa);
    EXPECT_EQ(navy, 0);
    EXPECT_GT(grey, 500);
    EXPECT_EQ(white, 0);
    // The frame around the client area is grey 3D: light outer edge, white inner edge.
    gfx::Surface s = win::ComposeWindow(wa);
    EXPECT_EQ(s.GetPixel(1, 50), kWhite);
    // The rightmost column is the dark outer edge; row 50 is well below the caption.
    EXPECT_EQ(s.GetPixel(s.Width() - 1, 50), gfx::Rgb(0, 0, 0));
}

TEST_F(FrameTest, DraggingTheCaptionMovesTheWindow) {
    Recorder r;
    win::Window* w = Make(r, 100, 100, 200, 100);
    const win::Rect before = win::GetBounds(w);
    // The point is in the caption, which spans y 79 to 100 outside the client area.
    Press(150, 90);
    Move(170, 100);
    Drain();
    EXPECT_EQ(win::GetBounds(w), before.Offset(20, 10));
    // The offset is taken from the press point, not added up from move to move: (200, 120) - (150,
    // 90) gives (50, 30), whatever moves came between.
    Release(200, 120);  // a last move the host merged away: the window goes where the button came up
    Move(300, 300);
    Drain();
    EXPECT_EQ(win::GetBounds(w), before.Offset(50, 30));
    // The frame handles the drag itself, so the client hears of neither the press, the moves nor
    // the release.
    EXPECT_EQ(r.Count(MessageKind::MouseMove) + r.Count(MessageKind::MouseDown) + r.Count(MessageKind::MouseUp), 0);
    // The screen shows it at its new place.
    const gfx::Surface screen = win::ComposeScreen();
    // The window now starts at (147, 109). The first point, (207, 119), is in its caption; the
    // second, (107, 89), was covered before the drag and shows the desktop again.
    EXPECT_EQ(screen.GetPixel(before.left + 110, before.top + 40), kNavy);
    EXPECT_EQ(screen.GetPixel(before.left + 10, before.top + 10), gfx::Rgb(0, 0x80, 0x80));
}

TEST_F(FrameTest, CloseBoxSendsCloseOnlyWhenReleasedOnIt) {
    Recorder r;
    win::Window* w = Make(r, 100, 100, 200, 100);
    const win::Rect b = win::GetBounds(w);
    // With bounds of (97, 79, 303, 203) this is (290, 91).
    const int cx = b.right - 3 - 2 - 8, cy = b.top + 3 + 2 + 7;  // the middle of the close box
    Press(cx, cy);
    // Sliding 40 pixels to the left before the release leaves the box, which cancels the press.
    Move(cx - 40, cy);
    Release(cx - 40, cy);
    Drain();
    EXPECT_EQ(r.Count(MessageKind::Close), 0);
    Press(cx, cy);
    Release(cx, cy);
    Drain();
    EXPECT_EQ(r.Kinds(), (std::vector<MessageKind>{MessageKind::Close}));
    EXPECT_TRUE(win::IsVisible(w));  // the client decides
}

TEST_F(FrameTest, AltF4SendsCloseToTheActiveWindow) {
    Recorder a, b;
    Make(a, 100, 100, 100, 100);
    win::Window* wb = Make(b, 300, 100, 100, 100);
    // Creating the second window took the activation from the first, which was told so; that
    // message is dropped here.
    a.got.clear();
    Key(win::InputEvent::Kind::KeyDown, win::VK_F4, win::ShiftAlt);
    Drain();
    EXPECT_TRUE(a.got.empty());
    // The key turns into Close and does not reach the client as a KeyDown as well. The assertion
    // also guards the index in the next line.
    ASSERT_EQ(b.Kinds(), (std::vector<MessageKind>{MessageKind::Close}));
    EXPECT_EQ(b.got[0].window, wb);
}

TEST_F(FrameTest, DoubleClickOnTheSystemMenuBoxCloses) {
    Recorder r;
    win::Window* w = Make(r, 100, 100, 200, 100);
    const win::Rect b = win::GetBounds(w);
    Click(b.left + 10, b.top + 10);
    Click(b.left + 10, b.top + 10);
    Drain();
    // The client area under the menu that went away is painted again.
    EXPECT_EQ(r.Kinds(), (std::vector<MessageKind>{MessageKind::Close, MessageKind::Paint}));
}

TEST_F(FrameTest, SystemMenuClickOpensTheMenuWhoseItemCloses) {
    Recorder r;
    win::Window* w = Make(r, 100, 100, 200, 100);
    const win::Rect b = win::GetBounds(w);
    Click(b.left + 10, b.top + 10);
    Drain();
    // The menu lies under the box, over the client area, with a grey face.
    EXPECT_EQ(win::ComposeWindow(w).GetPixel(10, 30), gfx::Rgb(0xC0, 0xC0, 0xC0));
    backend->SetNow(1000);
    Click(b.left + 300, b.top + 300);  // elsewhere: only takes the menu away, the click is eaten
    Drain();
    // Only the part of the client area that the menu covered is painted again.
    ASSERT_EQ(r.Kinds(), (std::vector<MessageKind>{MessageKind::Paint}));
    EXPECT_EQ(r.got[0].paintRect.top, 0);
    EXPECT_LT(r.got[0].paintRect.Width(), 200);
    r.got.clear();
    EXPECT_EQ(win::ComposeWindow(w).GetPixel(10, 30), gfx::Rgb(0xFF, 0xFF, 0xFF));
    backend->SetNow(2000);
    Click(b.left + 10, b.top + 10);
    backend->SetNow(3000);
    Move(b.left + 30, b.top + 33);
    Drain();
    EXPECT_EQ(win::ComposeWindow(w).GetPixel(10, 30), kNavy);  // the item under the pointer
    Click(b.left + 30, b.top + 33);
    Drain();
    EXPECT_EQ(r.Kinds(), (std::vector<MessageKind>{MessageKind::Close, MessageKind::Paint}));
}

TEST_F(FrameTest, MinimizeBoxTakesTheWindowOffTheScreen) {
    Recorder r;
    win::WindowStyle s = Captioned();
    s.minimizeBox = true;
    win::Window* w = Make(r, 100, 100, 200, 100, s);
    const win::Rect b = win::GetBounds(w);
    // With the same bounds as for the close box this is (272, 91), 18 pixels to the left of that
    // box's middle.
    const int mx = b.right - 3 - 2 - 16 - 2 - 8, my = b.top + 3 + 9;
    Click(mx, my);
    Drain();
    EXPECT_TRUE(win::IsMinimized(w));
    // Minimised and visible are separate states: the window keeps its visible flag although it can
    // be neither seen nor hit.
    EXPECT_TRUE(win::IsVisible(w));
    EXPECT_EQ(win::WindowFromPoint({150, 150}), nullptr);
    // No other window is there to take the activation, so none is active until the restore gives
    // it back.
    EXPECT_EQ(win::GetActiveWindow(), nullptr);
    EXPECT_EQ(win::ComposeScreen().GetPixel(150, 150), gfx::Rgb(0, 0x80, 0x80));
    win::RestoreWindow(w);
    EXPECT_FALSE(win::IsMinimized(w));
    EXPECT_EQ(win::GetActiveWindow(), w);
}

TEST_F(FrameTest, WindowWithoutSystemMenuHasNoBoxes) {
    Recorder r;
    win::WindowStyle s;  // caption, no system menu
    win::Window* w = Make(r, 100, 100, 200, 100, s);
    const win::Rect b = win::GetBounds(w);
    // The same spot as the middle of the close box, (290, 91). The two clicks after it are 100 ms
    // apart, near enough for a double-click on the system menu box if there were one.
    Click(b.right - 13, b.top + 12);
    Click(b.left + 10, b.top + 10);
    backend->SetNow(100);
    Click(b.left + 10, b.top + 10);
    Drain();
    EXPECT_TRUE(r.got.empty());
    // No box is drawn there either: the plain caption colour runs through.
    EXPECT_EQ(win::ComposeWindow(w).GetPixel(b.Width() - 13, 12), kNavy);
}

}  // namespace
}  // namespace wintest
