// Forms and the application on the test kit: creation order, modal loops, closing, input
// dispatch to controls, painting order and the default error box.
#include <gtest/gtest.h>

#include "ProbeForms.h"
#include "TestKit.h"

using namespace vcl;
using probe::At;
using probe::Log;
using probe::Logged;

namespace {

// Runs a whole program in the test kit: the test sends input through p, and the forms leave notes
// in probe::Log. What a test wants from the handlers it puts into probe::hooks before the input,
// or the start, that triggers them.
class FormsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Log and the hooks are shared by all tests, so each test starts from a reset and sets its
        // hooks afterwards.
        probe::Reset();
        // Keeps a copy of each message box shown, so a test can read its text and type as well as
        // find its window.
        SetBoxObserver([this](const ShownBox& b) { boxes.push_back(b); });
    }
    // The observer holds this fixture's address, so it is removed before the members are
    // destroyed.
    void TearDown() override { SetBoxObserver(nullptr); }

    // The probe alone, shown by Run.
    void StartProbe() {
        // The creation handler runs inside CreateForm, so a create hook has to be set before this
        // call.
        p.Start([](int, char**) { return probe::Main([] { Application->CreateForm(Probe); }); });
    }
    // Shows a new dialog modally from a handler and notes how it ended.
    static void OpenDialog(int depth) {
        // The pointer is local and the global ProbeDialog stays as it was, which is why these
        // dialogs log "reference unset".
        auto* d = NewForm<TProbeDialog>(Application);
        d->depth = depth;
        // Returns when the showing ends. Nested dialogs are opened from inside this call, so their
        // "returned" notes come before this one.
        const TModalResult r = d->ShowModal();
        probe::Note("returned " + std::to_string(depth) + " with " + std::to_string(r));
        // Closing a dialog ends its showing but does not free it; after this its window is gone
        // from the kit as well.
        delete d;
    }
    // Drops the notes made so far, so that a test can compare the whole log with what its next
    // input causes.
    void Clear() {
        p.Call([] { Log.clear(); });
    }

    // Declared before boxes, so it is destroyed after them; by then TearDown has removed the
    // observer that fills boxes.
    testkit::Program p;
    std::vector<ShownBox> boxes;
};

TEST_F(FormsTest, FormsAreCreatedInOrderAndTheFirstIsTheMainForm) {
    p.Start([](int, char**) {
        return probe::Main([] {
            Application->CreateForm(Probe);
            Application->CreateForm(ProbeDialog);
            // Written after both forms exist, to show that creating the second did not take over
            // the role.
            probe::Note(std::string("main form is ") + (Application->MainForm() == Probe ? "Probe" : "other"));
        });
    });
    // "reference set" means that the global variable already points to the form while its creation
    // handler runs, so handlers may use it.
    EXPECT_EQ(Log, (std::vector<std::string>{"create Probe, reference set", "create ProbeDialog, reference set",
                                             "main form is Probe"}));
    auto probeWindow = p.FindWindow("Probe");
    ASSERT_TRUE(probeWindow);
    EXPECT_TRUE(probeWindow->visible);
    EXPECT_TRUE(probeWindow->active);
    // The form is placed as designed: outer 306 x 224 at 100,50 with a single frame.
    EXPECT_EQ(probeWindow->rect, (gfx::Rect{100, 50, 406, 274}));
    // The frame takes 3 on each side and the caption bar 18: 50 + 3 + 18 = 71 for the top, which
    // leaves a client area of 300 x 200.
    EXPECT_EQ(probeWindow->client, (gfx::Rect{103, 71, 403, 271}));
    auto dialog = p.FindWindow("Dialog");
    ASSERT_TRUE(dialog);
    // Of the two forms created, the main one is shown at the start and the other waits to be
    // shown.
    EXPECT_FALSE(dialog->visible);
}

TEST_F(FormsTest, AFormFollowsItsWindowWhenTheUserDragsIt) {
    StartProbe();
    // Row 60 lies between the frame's top at 50 and the client area at 71, so the press takes hold
    // of the window.
    p.Move(150, 60);  // the caption bar
    p.Press();
    p.Move(180, 80);
    p.Release();
    int left = 0, top = 0;
    p.Call([&] {
        left = Probe->Left();
        top = Probe->Top();
        // Resizing must keep the dragged position. A form that still held its old Left and Top
        // would jump back to 100,50.
        Probe->SetClientWidth(320);
    });
    EXPECT_EQ(left, 130);
    EXPECT_EQ(top, 70);
    // The drag moved it by 30,20 to 130,70. The new width is 320 + 2 * 3 = 326, so right is 456,
    // and bottom is 70 + 224 = 294.
    EXPECT_EQ(p.FindWindow("Probe")->rect, (gfx::Rect{130, 70, 456, 294}));
}

TEST_F(FormsTest, TerminatingInACreationHandlerShowsNothing) {
    // Runs within the first CreateForm, before there is a message loop.
    probe::hooks.create = [](TProbe&) { Application->Terminate(); };
    p.Start([](int, char**) {
        return probe::Main([] {
            Application->CreateForm(Probe);
            // Terminate sets a state but does not leave the caller, so start-up code has to ask
            // before it creates the next form.
            if (!Application->Terminated()) Application->CreateForm(ProbeDialog);
        });
    });
    // No input is sent: the program has to come to its end by itself.
    ASSERT_TRUE(p.WaitFinished());
    EXPECT_EQ(Log, (std::vector<std::string>{"create Probe, reference set"}));
}

TEST_F(FormsTest, ModalLoopsNestThreeDeepAndTerminateEndsThemAll) {
    probe::hooks.openClick = [] { OpenDialog(1); };
    // Each dialog opens the next from its own handler, so three ShowModal calls are on the stack
    // at once.
    probe::hooks.next = [](TProbeDialog& d) { OpenDialog(d.depth + 1); };
    StartProbe();
    // Ends up with four entries: the probe, then dialogs 1, 2 and 3. Each entry should own the
    // window after it.
    std::vector<win::Window*> chain;  // the active window before each showing, then the innermost
    auto noteActive = [&] { p.Call([&] { chain.push_back(win::GetActiveWindow()); }); };
    noteActive();
    // At turns a place in the probe's client area into a place on the screen.
    p.Click(At(250, 170));
    // Each dialog lies centred over the one before: a click on its Next area opens the next one.
    for (int depth = 1; depth <= 2; ++depth) {
        auto top = p.ActiveWindow();
        ASSERT_TRUE(top && top->caption == "Dialog") << depth;
        // Noted before the click, because the window active now is the one that the next dialog
        // should belong to.
        noteActive();
        p.Click(top->ClientPoint(100, 30));
    }
    noteActive();
    // Each modal dialog is owned by the window it was opened from; the probe by none.
    p.Call([&] {
        EXPECT_EQ(win::GetWindowOwner(chain[0]), nullptr);
        for (std::size_t i = 1; i < chain.size(); ++i) EXPECT_EQ(win::GetWindowOwner(chain[i]), chain[i - 1]) << i;
    });
    int shown = 0;
    for (const auto& w : p.Windows()) {
        if (!w.visible) continue;
        ++shown;
        // One comparison covers both sides: the active dialog must be enabled, and the other three
        // windows must be disabled.
        EXPECT_EQ(w.enabled, w.active) << w.caption << ": only the innermost dialog takes input";
    }
    // The probe and three dialogs. Without this count the loop above would also pass if too few
    // windows were showing.
    EXPECT_EQ(shown, 4);
    // One call ends all three loops. They unwind from the inside out, each with 2, the value of
    // mrCancel, so the notes read 3, 2, 1.
    p.Call([] { Application->Terminate(); });
    ASSERT_TRUE(p.WaitFinished());
    EXPECT_EQ(Log, (std::vector<std::string>{"create Probe, reference set", "create ProbeDialog, reference unset",
                                             "create ProbeDialog, reference unset", "create ProbeDialog, reference unset",
                                             "returned 3 with 2", "returned 2 with 2", "returned 1 with 2"}));
}

TEST_F(FormsTest, AQuitMessageEndsTheModalLoopAndIsPostedAgainForTheOuterOnes) {
    probe::hooks.openClick = [] { OpenDialog(1); };
    StartProbe();
    p.Click(At(250, 170));
    // The innermost loop is the one that takes this message. If it kept the message, the program's
    // main loop would never hear of it and the wait below would fail.
    p.Call([] { win::PostQuitMessage(0); });
    ASSERT_TRUE(p.WaitFinished());
    EXPECT_TRUE(Logged("returned 1 with 2"));
    win::Message m;
    // A quit message is still in the queue after the program has ended.
    ASSERT_TRUE(win::PeekMessage(m, false));
    EXPECT_EQ(m.kind, win::MessageKind::Quit);
}

TEST_F(FormsTest, CloseEndsAModalShowingWithCancelAfterOnClose) {
    probe::hooks.openClick = [] { OpenDialog(1); };
    StartProbe();
    p.Click(At(250, 170));
    ASSERT_EQ(p.ActiveWindow()->caption, "Dialog");
    // Alt+F4 asks the active window to close.
    p.Key(win::VK_F4, win::ShiftAlt);
    EXPECT_EQ(Log.back(), "returned 1 with 2");
    EXPECT_TRUE(Logged("close dialog 1"));
    auto probeWindow = p.FindWindow("Probe");
    // The dialog had disabled its owner; the end of the showing must enable and activate it again.
    EXPECT_TRUE(probeWindow->enabled);
    EXPECT_TRUE(probeWindow->active);
    EXPECT_FALSE(p.FindWindow("Dialog"));
}

TEST_F(FormsTest, OnCloseCanRefuseAndAButtonEndsTheShowingWithItsResult) {
    bool refuse = true;
    probe::hooks.openClick = [] { OpenDialog(1); };
    // caNone keeps the dialog open. The flag is captured by reference, so the test can change its
    // mind between two clicks.
    probe::hooks.close = [&refuse](TProbeDialog&, TCloseAction& a) {
        if (refuse) a = caNone;
    };
    StartProbe();
    p.Click(At(250, 170));
    auto dialog = p.ActiveWindow();
    // A button with a modal result asks OnClose too, so its click can be refused like any other
    // close.
    p.Click(dialog->ClientPoint(57, 80));  // OK
    EXPECT_TRUE(Logged("close dialog 1"));
    // ShowModal has not returned: the refusal keeps the loop running with the dialog visible.
    EXPECT_FALSE(Logged("returned 1 with 1"));
    EXPECT_TRUE(p.FindWindow("Dialog")->visible);
    p.Call([&] { refuse = false; });
    // Lets time pass, so that the next click at the same place does not count as the second half
    // of a double click.
    p.Advance(600);
    p.Click(dialog->ClientPoint(57, 80));
    // The second click ends the showing with 1, the value of mrOk; the refused attempt left
    // nothing behind that alters it.
    EXPECT_EQ(Log.back(), "returned 1 with 1");
}

TEST_F(FormsTest, TabMovesTheFocusInTabOrderAndEnterPressesTheFocusedButton) {
    probe::hooks.openClick = [] { OpenDialog(1); };
    StartProbe();
    p.Click(At(250, 170));
    std::string focused;
    auto readFocus = [&] {
        p.Call([&] {
            // While the dialog is showing it is the active form, so this reads the dialog's focus
            // and not the probe's.
            TWinControl* c = Screen->ActiveForm() ? Screen->ActiveForm()->ActiveControl() : nullptr;
            focused = c ? c->Name() : "";
        });
        return focused;
    };
    EXPECT_EQ(readFocus(), "CancelButton");  // first in the tab order, though created second
    p.Key(win::VK_TAB);
    EXPECT_EQ(readFocus(), "OkButton");
    // Shift+Tab goes the other way, back to where the first Tab started.
    p.Key(win::VK_TAB, win::ShiftShift);
    EXPECT_EQ(readFocus(), "CancelButton");
    p.Key(win::VK_TAB);
    // The focus is on OkButton by now, so the result is 1; CancelButton, focused at first, must
    // not be the one pressed.
    p.Key(win::VK_RETURN);
    EXPECT_EQ(Log.back(), "returned 1 with 1");
}

TEST_F(FormsTest, ALeftPressKeepsTheMouseForItsControlUntilTheRelease) {
    StartProbe();
    Clear();
    p.Move(At(20, 20));
    p.Press();
    // The box starts at 10,10, so this is 140,90 in its own coordinates. While the button is held,
    // moves and the release go to the box even there, and the release outside it makes no click.
    p.Move(At(150, 100));  // over the panel, outside the box
    p.Release();
    EXPECT_EQ(Log, (std::vector<std::string>{"move Box 10,10", "down Box L 10,10", "move Box 140,90",
                                             "up Box L 140,90"}));
    Clear();
    p.Advance(600);
    p.Click(At(30, 20));
    // With the release inside, the click is reported before the button-up.
    EXPECT_EQ(Log, (std::vector<std::string>{"move Box 20,10", "down Box L 20,10", "click Box", "up Box L 20,10"}));
}

TEST_F(FormsTest, ARightPressDoesNotCaptureAndMakesNoClick) {
    StartProbe();
    // Moves onto the box before the log is cleared, so the log below starts with the press.
    p.Move(At(20, 20));
    Clear();
    p.Press(win::MouseButton::Right);
    p.Move(At(150, 100));
    p.Release(win::MouseButton::Right);
    // Without capture the control under the pointer gets the rest: the panel starts at 60,40, so
    // 150,100 becomes 90,60.
    EXPECT_EQ(Log, (std::vector<std::string>{"down Box R 10,10", "move Panel1 90,60", "up Panel1 R 90,60"}));
    Clear();
    p.Click(At(20, 20), win::MouseButton::Right);
    // Press and release both fall on the box here, so it is the button and not the place that
    // rules out a click.
    EXPECT_FALSE(Logged("click Box"));
}

TEST_F(FormsTest, ADoubleClickGivesDblClickAndAPressMarkedDouble) {
    StartProbe();
    Clear();
    p.DoubleClick(At(20, 20).x, At(20, 20).y);
    // The first half is a plain click. In the second, OnDblClick comes before the marked press,
    // and no further click follows.
    EXPECT_EQ(Log, (std::vector<std::string>{"move Box 10,10", "down Box L 10,10", "click Box", "up Box L 10,10",
                                             "move Box 10,10", "dblclick Box", "down Box L 10,10 double",
                                             "up Box L 10,10"}));
}

TEST_F(FormsTest, WindowedControlsLieAboveTheGraphicOnesOfTheirParent) {
    StartProbe();
    // (65,45) lies in the box and in the panel, which was created before the box.
    EXPECT_EQ(p.PixelAt(At(65, 45).x, At(65, 45).y), gfx::Rgb(0, 0, 128));
    EXPECT_EQ(p.PixelAt(At(20, 20).x, At(20, 20).y), gfx::Rgb(255, 0, 0));
    Clear();
    // Input must agree with what is seen: the panel gets the click at 65 - 60, 45 - 40 = 5,5 and
    // the box gets nothing.
    p.Click(At(65, 45));
    EXPECT_EQ(Log, (std::vector<std::string>{"move Panel1 5,5", "down Panel1 L 5,5", "click Panel1",
                                             "up Panel1 L 5,5"}));
    // Hidden, the panel shows the box beneath again.
    p.Call([] { Probe->Panel1->Hide(); });
    EXPECT_EQ(p.PixelAt(At(65, 45).x, At(65, 45).y), gfx::Rgb(255, 0, 0));
    Clear();
    // The last click was at this very place, so time has to pass for a new single click.
    p.Advance(600);
    p.Click(At(65, 45));
    EXPECT_TRUE(Logged("click Box"));
}

TEST_F(FormsTest, ChildrenAreClippedToThemselvesAndTheirAncestors) {
    StartProbe();
    // Takes places in the form's client area, as the other tests do.
    auto px = [&](int x, int y) { return p.PixelAt(At(x, y).x, At(x, y).y); };
    const gfx::Pixel navy = gfx::Rgb(0, 0, 128), lime = gfx::Rgb(0, 255, 0), yellow = gfx::Rgb(255, 255, 0),
                     white = gfx::Rgb(255, 255, 255);
    // Inner fills far more than itself: 70..110 x 50..80 in the form.
    EXPECT_EQ(px(70, 50), lime);
    // Right and bottom are exclusive: 109,79 is the last pixel of Inner, and the checks below step
    // one pixel past each edge into the panel's navy.
    EXPECT_EQ(px(109, 79), lime);
    EXPECT_EQ(px(69, 50), navy);
    EXPECT_EQ(px(110, 79), navy);
    EXPECT_EQ(px(70, 80), navy);
    // Spill reaches past the panel's right and bottom edges (180, 120).
    EXPECT_EQ(px(179, 119), yellow);
    // The panel ends at 180 and 120, so these are the first column and row outside it, where the
    // form's white shows.
    EXPECT_EQ(px(180, 110), white);
    EXPECT_EQ(px(170, 120), white);
}

TEST_F(FormsTest, DirectDrawingReachesTheScreenAndARepaintShowsTheControlAgain) {
    StartProbe();
    p.Call([] {
        TCanvas* c = Probe->Box->Canvas();
        // Draws outside any painting, in the box's own coordinates; 100 x 60 covers all of it.
        c->Brush()->SetColor(clBlue);
        c->FillRect({0, 0, 100, 60});  // the part under the panel stays the panel's
    });
    EXPECT_EQ(p.PixelAt(At(20, 20).x, At(20, 20).y), gfx::Rgb(0, 0, 255));
    // In the box this is 55,35, well inside the filled rectangle, yet the panel above it keeps its
    // pixels.
    EXPECT_EQ(p.PixelAt(At(65, 45).x, At(65, 45).y), gfx::Rgb(0, 0, 128));
    // The blue was never part of the control's own painting, so a repaint brings back red.
    p.Call([] { Probe->Box->Invalidate(); });
    EXPECT_EQ(p.PixelAt(At(20, 20).x, At(20, 20).y), gfx::Rgb(255, 0, 0));
}

TEST_F(FormsTest, AnErrorEscapingAHandlerIsShownAndTheProgramGoesOn) {
    // The exception leaves the handler at the throw, so "before" is noted and "after" is not.
    probe::hooks.boxClick = [] {
        probe::Note("before");
        throw Exception("Cannot open file E:\\INSTALL\\LV1.TXT");
        probe::Note("after");
    };
    StartProbe();
    p.Click(At(20, 20));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Probe App");
    // The box adds a full stop to the message, which had none.
    EXPECT_EQ(boxes[0].text, "Cannot open file E:\\INSTALL\\LV1.TXT.");
    EXPECT_EQ(boxes[0].type, mtError);
    auto box = p.ActiveWindow();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->caption, "Probe App");
    // The error box is modal, so the probe takes no input until it is closed.
    EXPECT_FALSE(p.FindWindow("Probe")->enabled);
    // The stop icon: a red disc with a white cross, 12 pixels in from the top left.
    EXPECT_EQ(p.PixelAt(box->client.left + 16, box->client.top + 28), gfx::Rgb(255, 0, 0));
    // 28 is 12 + 16 in both directions, where the arms of the cross meet. The point checked before
    // it lies in the same row, 4 pixels into the icon, on the red of the disc.
    EXPECT_EQ(p.PixelAt(box->client.left + 28, box->client.top + 28), gfx::Rgb(255, 255, 255));
    p.Key(win::VK_RETURN);
    EXPECT_FALSE(p.FindWindow("Probe App"));
    EXPECT_TRUE(p.FindWindow("Probe")->enabled);
    EXPECT_TRUE(Logged("before"));
    EXPECT_FALSE(Logged("after"));
    // The next click runs the handler again.
    Clear();
    p.Advance(600);
    p.Click(At(20, 20));
    EXPECT_TRUE(Logged("before"));
    // The first error did no lasting harm: the handler ran again and showed a second box.
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(FormsTest, AnErrorInACreationHandlerSkipsItsRestAndTheStartGoesOn) {
    // Thrown inside CreateForm, which shows the error itself and does not pass it on, so the
    // second CreateForm below is still reached.
    probe::hooks.create = [](TProbe&) { throw Exception("No MCI device open"); };
    p.Start([](int, char**) {
        return probe::Main([] {
            Application->CreateForm(Probe);
            Application->CreateForm(ProbeDialog);
        });
    });
    // The box waits in its own loop, before the second form exists.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "No MCI device open.");
    // Start-up code is held inside the first CreateForm as long as the box is open.
    EXPECT_FALSE(Logged("create ProbeDialog, reference set"));
    p.Key(win::VK_ESCAPE);
    EXPECT_TRUE(Logged("create ProbeDialog, reference set"));
    // The form whose creation handler failed still exists and is shown as the main form.
    EXPECT_TRUE(p.FindWindow("Probe")->visible);
}

TEST_F(FormsTest, AMessageThatEndsASentenceGetsNoSecondFullStop) {
    probe::hooks.boxClick = [] { throw Exception("Make sure the path and filename are correct."); };
    StartProbe();
    p.Click(At(20, 20));
    ASSERT_EQ(boxes.size(), 1u);
    // The message comes through unchanged, where the tests above had a full stop added.
    EXPECT_EQ(boxes[0].text, "Make sure the path and filename are correct.");
}

TEST_F(FormsTest, MessageDlgShowsAnErrorBoxCentredOnTheScreen) {
    // Not a result the box returns, so the check at the end cannot pass before MessageDlg has come
    // back.
    int result = -1;
    probe::hooks.openClick = [&result] {
        result = MessageDlg("This module cannot be executed - Please run START.EXE", mtError, mbOK, 0);
    };
    StartProbe();
    p.Click(At(250, 170));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    auto box = p.ActiveWindow();
    ASSERT_TRUE(box && box->caption == "Error");
    // The centre of the 800 x 600 screen is 400,300. A box with an odd size cannot be centred
    // exactly, hence the tolerance of 1.
    EXPECT_LE(std::abs((box->rect.left + box->rect.right) / 2 - 400), 1);
    EXPECT_LE(std::abs((box->rect.top + box->rect.bottom) / 2 - 300), 1);
    // Space presses the focused OK button, and MessageDlg returns mrOk to the handler.
    p.Key(win::VK_SPACE);
    EXPECT_EQ(result, mrOk);
    EXPECT_FALSE(p.FindWindow("Error"));
}

// A focusable control that notes its keys.
class KeyLog : public TWinControl {
public:
    using TWinControl::TWinControl;
    bool TakesFocus() const override { return true; }
    // Notes the key and leaves it unchanged, so the character that belongs to it still arrives in
    // KeyPress.
    void KeyDown(int& key, TShiftState) override { probe::Note("key " + std::to_string(key)); }
    void KeyPress(char& c) override { probe::Note(std::string("char ") + c); }
};

TEST_F(FormsTest, KeysGoToTheFocusedControlAndAClosingKeyStaysWithItsBox) {
    probe::hooks.openClick = [] { MessageDlg("Stop", mtError, mbOK, 0); };
    StartProbe();
    p.Call([] {
        // Owned by the probe, which frees it. The parent is set before the focus is asked for,
        // since the control needs a window to lie in.
        auto* k = new KeyLog(Probe);
        k->SetParent(Probe);
        // The strip at the bottom left, clear of the box, the panel and the place that is clicked
        // below.
        k->SetBounds(0, 180, 50, 20);
        k->SetTabStop(true);
        k->SetFocus();
    });
    p.Key('A', win::ShiftShift);
    p.Type("b");
    // A key press gives a key and its character, 65 and "A" with Shift, while typed text arrives
    // as a character alone.
    EXPECT_EQ(Log, (std::vector<std::string>{"create Probe, reference set", "key 65", "char A", "char b"}));
    Clear();
    p.Click(At(250, 170));
    ASSERT_EQ(p.ActiveWindow()->caption, "Error");
    // The box closes on this key and the focus goes back to the KeyLog. Nothing that follows from
    // the same key may reach it there, or the log would not be empty.
    p.Key(win::VK_RETURN);
    EXPECT_FALSE(p.FindWindow("Error"));
    EXPECT_EQ(p.ActiveWindow()->caption, "Probe");
    // The text after << is evaluated on failure alone, when the log has a first entry to show.
    EXPECT_TRUE(Log.empty()) << Log.front();
}

TEST_F(FormsTest, PointerShapes) {
    StartProbe();
    p.Move(At(20, 20));
    EXPECT_EQ(p.CursorShape(), win::SystemCursor::Arrow);  // crDefault over a control
    p.Call([] { Probe->Box->SetCursor(crCross); });
    // One pixel further: the shape of a control is picked up when the pointer moves.
    p.Move(At(21, 20));
    EXPECT_EQ(p.CursorShape(), win::SystemCursor::Cross);
    p.Call([] { Screen->SetCursor(crHourGlass); });
    // The pointer of Screen takes effect at once, with no move, and outranks the cross that the
    // box still has.
    EXPECT_EQ(p.CursorShape(), win::SystemCursor::HourGlass);
    p.Move(At(250, 20));
    EXPECT_EQ(p.CursorShape(), win::SystemCursor::HourGlass);  // over every window of the program
    p.Call([] { Screen->SetCursor(crDefault); });
    // The pointer is at 250,20 now, away from the box, so the arrow returns and not the box's
    // cross.
    EXPECT_EQ(p.CursorShape(), win::SystemCursor::Arrow);
    // A custom number shows its pointer once registered, and the arrow before.
    p.Call([] { Probe->Box->SetCursor(1); });
    p.Move(At(20, 20));
    // Number 1 has no pointer behind it yet, and an unknown number falls back to the arrow.
    EXPECT_EQ(p.CursorShape(), win::SystemCursor::Arrow);
    p.Call([] {
        gfx::CursorImage hand;
        // Mask bits of 1 with XOR bits of 0 leave the screen as it is, so this pointer draws
        // nothing; its being registered is enough for the test.
        hand.andMask.assign(128, 0xFF);
        hand.xorMask.assign(128, 0x00);
        Screen->SetCursors(1, win::CreateCursor(hand));
    });
    p.Move(At(21, 20));
    // No system shape is reported, which tells the custom pointer from the arrow shown before.
    EXPECT_EQ(p.CursorShape(), std::nullopt);
}

}  // namespace
