// Forms: top-level windows, their input dispatch to controls, painting, closing and modal loops.
#include "Forms.h"

#include <algorithm>
#include <climits>

#include "FlagScope.h"
#include "PropValues.h"
#include "StdCtrls.h"

namespace vcl {

namespace {

// Each bit is tested on its own, so combinations survive: ShiftCtrl with ShiftLeft gives ssCtrl |
// ssLeft. Bits without a line here are dropped.
TShiftState ShiftOf(unsigned s) {
    TShiftState r = 0;
    if (s & win::ShiftShift) r |= ssShift;
    if (s & win::ShiftCtrl) r |= ssCtrl;
    if (s & win::ShiftAlt) r |= ssAlt;
    if (s & win::ShiftLeft) r |= ssLeft;
    if (s & win::ShiftRight) r |= ssRight;
    if (s & win::ShiftMiddle) r |= ssMiddle;
    if (s & win::ShiftDouble) r |= ssDouble;
    return r;
}

// Everything but right and middle comes out as mbLeft, so the result only means something for
// presses and releases; MouseMessage does not use it for moves.
TMouseButton ButtonOf(win::MouseButton b) {
    switch (b) {
        case win::MouseButton::Right: return mbRight;
        case win::MouseButton::Middle: return mbMiddle;
        default: return mbLeft;
    }
}

// The form that took the last key press whose character has not come yet. Input is taken from
// the queue one event at a time, so the character of a key that closed a box would otherwise
// reach the window that is active afterwards.
const void* g_keyForm = nullptr;
// Set by a key press in one form and cleared by the next character or key release in whichever
// form gets it. While it is set, KeyMessage drops a character that reaches a form other than
// g_keyForm.
bool g_charPending = false;

// A control counts as within itself, and a null c is within nothing. ControlRemoved relies on
// both: removing a container also matches its descendants, and pointers that are already null need
// no check.
bool Within(const TControl* c, const TControl* ancestor) {
    for (; c; c = c->Parent())
        if (c == ancestor) return true;
    return false;
}

// Windowed descendants in tab order, depth first: a container is followed by its own children.
void TabList(const TWinControl* parent, std::vector<TWinControl*>& out) {
    std::vector<std::pair<long, TWinControl*>> kids;
    int index = 0;
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        if (!c->IsWindowed()) continue;
        auto* w = static_cast<TWinControl*>(c);
        // The sort key puts the tab order first and the position among the windowed siblings
        // second. TabOrder 2 at index 5 gives 2 * 1024 + 5 = 2053, which follows every sibling of
        // order 1 as long as indexes stay below 1024. A negative TabOrder falls back to the index.
        const long order = w->TabOrder() >= 0 ? w->TabOrder() : index;
        kids.push_back({order * 1024L + index, w});
        ++index;
    }
    std::stable_sort(kids.begin(), kids.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (auto& [key, w] : kids) {
        out.push_back(w);
        TabList(w, out);
    }
}

// Searches depth first in child order, not tab order, and returns the first match or null.
template <class Pred>
TButton* FindButton(const TWinControl* parent, Pred pred) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
        TControl* c = parent->Controls(i);
        // Skipping a hidden or disabled container skips its whole subtree, so a button inside it
        // cannot answer Enter or Escape. The IsWindowed test is also what makes the static_cast
        // below valid.
        if (!c->Visible() || !c->Enabled() || !c->IsWindowed()) continue;
        if (auto* b = dynamic_cast<TButton*>(c); b && pred(b)) return b;
        if (TButton* inner = FindButton(static_cast<TWinControl*>(c), pred)) return inner;
    }
    return nullptr;
}

}  // namespace

// The window is created here, before a resource is read, so property setters can act on it at
// once. It counts as hidden until SetVisible shows it.
TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    visible_ = false;
    parentFont_ = false;
    CreateHandle();
    if (Application) Application->RegisterForm(this);
}

TForm::~TForm() {
    // The address of the variable itself can never be a form's address. A pending character
    // therefore still counts as belonging elsewhere, even if a new form is later allocated where
    // this one was.
    if (g_keyForm == this) g_keyForm = &g_keyForm;  // still not any other form
    // The handler runs first, while the controls and the window still exist.
    if (OnDestroy && Application) Application->Dispatch([&] { OnDestroy(this); });
    // The controls reach their form while they go, so they go first.
    DestroyComponents();
    if (Application) Application->UnregisterForm(this);
    if (window_) {
        // The window was created with this form as its client, so messages still queued for the
        // form must go before the object does.
        win::RemoveClientMessages(this);
        win::DestroyWindow(window_);
        window_ = nullptr;
    }
}

// Both the window and the frame metrics are derived from this result, so every size calculation
// has to use it for the client area to come out right. Sizeable and tool window styles get the
// same single border as bsSingle.
win::WindowStyle TForm::StyleFor() const {
    win::WindowStyle st;
    switch (borderStyle_) {
        case bsNone:
            st.border = win::BorderKind::None;
            st.caption = false;
            break;
        case bsDialog: st.border = win::BorderKind::Dialog; break;
        default: st.border = win::BorderKind::Single; break;
    }
    st.systemMenu = borderStyle_ != bsNone && (borderIcons_ & biSystemMenu) != 0;
    // A minimize box needs the system menu as well as its own flag, and only bsSingle and
    // bsSizeable may have one: a bsDialog form with biMinimize gets none.
    st.minimizeBox = st.systemMenu && (borderIcons_ & biMinimize) != 0 &&
                     (borderStyle_ == bsSingle || borderStyle_ == bsSizeable);
    return st;
}

void TForm::CreateHandle() {
    const win::WindowStyle st = StyleFor();
    const win::FrameMetrics fm = win::GetFrameMetrics(st);
    // Outer size is client size plus frame: a client width of 400 with 3 pixels of frame on each
    // side makes a window 406 wide.
    width_ = clientWidth_ + fm.left + fm.right;
    height_ = clientHeight_ + fm.top + fm.bottom;
    window_ = win::CreateWindow(this, st, {left_, top_, left_ + width_, top_ + height_}, caption_);
}

// The client size is what a form is designed by, so a new frame keeps it and grows the outside.
void TForm::ApplyStyle() {
    if (!window_) return;
    // The user may have dragged the window since left_ and top_ were stored; without this the
    // SetBounds call below would throw it back to the old place.
    SyncPosition();
    const win::WindowStyle st = StyleFor();
    win::SetWindowStyle(window_, st);
    const win::FrameMetrics fm = win::GetFrameMetrics(st);
    width_ = clientWidth_ + fm.left + fm.right;
    height_ = clientHeight_ + fm.top + fm.bottom;
    win::SetBounds(window_, {left_, top_, left_ + width_, top_ + height_});
    Invalidate();
}

void TForm::SetBorderStyle(TFormBorderStyle s) {
    if (s == borderStyle_) return;
    borderStyle_ = s;
    ApplyStyle();
}

void TForm::SetBorderIcons(TBorderIcons i) {
    if (i == borderIcons_) return;
    borderIcons_ = i;
    ApplyStyle();
}

TRect TForm::ClientRect() const { return {0, 0, clientWidth_, clientHeight_}; }

// The window is asked because dragging it does not update left_, which can be stale until
// SyncPosition runs.
int TForm::Left() const { return window_ ? win::GetBounds(window_).left : left_; }
int TForm::Top() const { return window_ ? win::GetBounds(window_).top : top_; }

void TForm::SyncPosition() {
    if (!window_) return;
    const win::Rect r = win::GetBounds(window_);
    left_ = r.left;
    top_ = r.top;
}

void TForm::SetBounds(int left, int top, int width, int height) {
    // The place as last known means the place the window has, wherever the user dragged it.
    if (window_ && left == left_ && top == top_) {
        // For example, a form stored at 100,100 was dragged to 300,200. A call with 100,100 and a
        // new size then resizes it where it stands, at 300,200.
        const win::Rect r = win::GetBounds(window_);
        left = r.left;
        top = r.top;
    }
    const win::FrameMetrics fm = win::GetFrameMetrics(StyleFor());
    // Has to be worked out before the fields are overwritten. A mere move then skips aligning and
    // repainting.
    const bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // An outer size smaller than the frame gives an empty client area, not a negative one.
    clientWidth_ = std::max(0, width - fm.left - fm.right);
    clientHeight_ = std::max(0, height - fm.top - fm.bottom);
    if (window_) win::SetBounds(window_, {left, top, left + width, top + height});
    if (resized) {
        AlignControls();
        Invalidate();
    }
}

// Goes through SetBounds, which takes outer sizes: a width of 640 with a frame of 3 + 3 is passed
// as 646, and SetBounds takes the 6 off again. The position is synchronised first so that the
// window stays where it is.
void TForm::SetClientWidth(int w) {
    SyncPosition();
    const win::FrameMetrics fm = win::GetFrameMetrics(StyleFor());
    SetBounds(left_, top_, w + fm.left + fm.right, height_);
}

void TForm::SetClientHeight(int h) {
    SyncPosition();
    const win::FrameMetrics fm = win::GetFrameMetrics(StyleFor());
    SetBounds(left_, top_, width_, h + fm.top + fm.bottom);
}

void TForm::SetCaption(const std::string& c) {
    caption_ = c;
    if (window_) win::SetCaption(window_, c);
}

void TForm::SetVisible(bool v) {
    if (Loading()) {
        visible_ = v;  // shown once the whole form is read
        return;
    }
    if (v) {
        // Centring and OnShow belong to the change from hidden to visible. A call on a visible
        // form only shows and activates the window again.
        if (!visible_) {
            if (position_ == poScreenCenter) {
                const win::Size sz = win::ScreenSize();
                // Uses the outer size: a 400 x 300 form on an 800 x 600 screen goes to 200,150. A
                // form the user dragged is centred again when it is shown after being hidden.
                SetBounds((sz.width - width_) / 2, (sz.height - height_) / 2, width_, height_);
            }
            // Set before OnShow, so a handler that calls Show does not trigger OnShow again. The
            // handler runs before the window appears.
            visible_ = true;
            if (OnShow && Application) Application->Dispatch([&] { OnShow(this); });
        }
        win::ShowWindow(window_, true);
        // A disabled window, such as one behind a modal form, may be shown but must not become
        // active.
        if (activateOnShow_ && win::IsEnabled(window_)) win::SetActiveWindow(window_);
    } else {
        // Both the flag and the window are checked: a window that is visible while the flag is
        // false is still hidden, but without OnHide.
        if (!visible_ && !win::IsVisible(window_)) return;
        if (visible_ && OnHide && Application) Application->Dispatch([&] { OnHide(this); });
        visible_ = false;
        // A hidden form must not keep the mouse or a half-finished click.
        CancelMode();
        win::ShowWindow(window_, false);
    }
}

void TForm::Show() {
    SetVisible(true);
    win::BringToFront(window_);
}

void TForm::Hide() { SetVisible(false); }

bool TForm::Active() const { return window_ && win::GetActiveWindow() == window_; }

void TForm::Invalidate() {
    if (window_) win::InvalidateRect(window_, nullptr);
}

void TForm::Repaint() {
    Invalidate();
    Update();
}

void TForm::Update() {
    if (window_) win::UpdateWindow(window_);
}

TCanvas* TForm::Canvas() { return TWinControl::Canvas(); }

void TForm::SetActiveControl(TWinControl* c) {
    if (c == activeControl_) return;
    TWinControl* old = activeControl_;
    // Stored before the notifications, so code run by DoExit and DoEnter already sees the new
    // control. Null is allowed and leaves the form without an active control.
    activeControl_ = c;
    if (old) old->DoExit();
    if (c) c->DoEnter();
}

win::Window* TForm::Handle() { return window_; }

void TForm::DoCreate() {
    if (OnCreate && Application) Application->Dispatch([&] { OnCreate(this); });
}

TControl* TForm::ControlAtClientPos(TPoint p) const { return ControlAtPos(p, false); }

// Clears every pointer the form holds to c or to anything inside it, so input never reaches a
// removed control. No DoExit is sent to a departing active control. MouseMessage also relies on
// watched_ becoming null here.
void TForm::ControlRemoved(TControl* c) {
    if (Within(captured_, c)) captured_ = nullptr;
    if (Within(clicked_, c)) clicked_ = nullptr;
    if (Within(lastMouseControl_, c)) lastMouseControl_ = nullptr;
    if (Within(activeControl_, c)) activeControl_ = nullptr;
    if (Within(watched_, c)) watched_ = nullptr;
}

void TForm::CancelMode() {
    captured_ = nullptr;
    clicked_ = nullptr;
    // The capture is released only if this window holds it; another window's capture is left
    // alone.
    if (window_ && win::GetCapture() == window_) win::ReleaseCapture();
}

// Only controls that can take the focus now count as stops, yet the children of a control that is
// no stop are still considered. Returns null when there are none.
TWinControl* TForm::FindNextControl(TWinControl* from, bool forward) const {
    std::vector<TWinControl*> all, list;
    TabList(this, all);
    for (TWinControl* w : all)
        if (w->TakesFocus() && w->TabStop() && w->CanFocus()) list.push_back(w);
    if (list.empty()) return nullptr;
    auto it = std::find(list.begin(), list.end(), from);
    // A null or non-stop starting point enters the ring at its first or last stop.
    if (it == list.end()) return forward ? list.front() : list.back();
    const std::size_t i = static_cast<std::size_t>(it - list.begin()), n = list.size();
    // Wraps at both ends. With 4 stops, forward from 3 is (3 + 1) % 4 = 0 and backward from 0 is
    // (0 + 4 - 1) % 4 = 3; adding n keeps the unsigned index from going below zero.
    return list[forward ? (i + 1) % n : (i + n - 1) % n];
}

// ---- Messages -------------------------------------------------------------------------------

void TForm::HandleMessage(const win::Message& m) {
    if (!Application) return;
    // The whole message is handled inside one Dispatch, which is why handlers such as OnActivate
    // and OnPaint are called directly from here on.
    Application->Dispatch([&] {
        switch (m.kind) {
            case win::MessageKind::Paint: PaintRect(m.paintRect); break;
            case win::MessageKind::MouseMove:
            case win::MessageKind::MouseDown:
            case win::MessageKind::MouseUp:
            case win::MessageKind::MouseDoubleClick: MouseMessage(m); break;
            case win::MessageKind::KeyDown:
            case win::MessageKind::Char: KeyMessage(m); break;
            // A key that produces no character stops waiting for one at its release, so it cannot
            // make another form lose a later character.
            case win::MessageKind::KeyUp: g_charPending = false; break;
            case win::MessageKind::Close: Close(); break;
            case win::MessageKind::Activate:
                // An active control that can still take the focus keeps it across activation;
                // otherwise the first tab stop gets it.
                if (!activeControl_ || !activeControl_->CanFocus())
                    if (TWinControl* first = FindNextControl(nullptr, true)) SetActiveControl(first);
                if (OnActivate) OnActivate(this);
                break;
            case win::MessageKind::Deactivate:
                if (OnDeactivate) OnDeactivate(this);
                break;
            case win::MessageKind::CaptureLost:
                // With the press forgotten, a later release makes no Click.
                captured_ = nullptr;
                clicked_ = nullptr;
                break;
            default: break;
        }
    });
}

void TForm::MouseMessage(const win::Message& m) {
    const TShiftState shift = ShiftOf(m.shift);
    const TMouseButton button = ButtonOf(m.button);
    TControl* under = ControlAtClientPos(m.pos);
    TControl* hit = under ? under : this;
    // While a control holds the mouse it gets all mouse messages, wherever the pointer is.
    TControl* target = captured_ ? captured_ : hit;
    const TPoint o = target->ClientOriginInForm();
    // Converts to the target's own coordinates: 120,80 in the form is 20,30 for a control whose
    // origin is 100,50. During a capture the values can be negative or beyond the control.
    const int x = m.pos.x - o.x, y = m.pos.y - o.y;
    switch (m.kind) {
        case win::MessageKind::MouseMove:
            // Records what is really under the pointer, even when a captured control receives the
            // move.
            lastMouseControl_ = hit;
            target->MouseMove(shift, x, y);
            if (Screen) Screen->UpdatePointer(target);
            break;
        case win::MessageKind::MouseDown:
            Application->CancelHint();
            // A left press keeps the mouse for its control until the release; a right one does not.
            if (button == mbLeft && !captured_) {
                // Set before the control's MouseDown, so that ControlRemoved can clear both
                // pointers if the handler removes the control.
                captured_ = target;
                clicked_ = target->ClickEvents() ? target : nullptr;
            }
            target->MouseDown(button, shift, x, y);
            break;
        case win::MessageKind::MouseDoubleClick:
            Application->CancelHint();
            if (button == mbLeft && !captured_) {
                captured_ = target;
                clicked_ = nullptr;  // the second press of a double click makes no Click
            }
            target->DblClick();
            target->MouseDown(button, shift | ssDouble, x, y);
            break;
        case win::MessageKind::MouseUp: {
            bool click = false;
            if (button == mbLeft) {
                // A click needs the release on the control that took the press and inside its
                // client area. Pressing a button, dragging off it and letting go does nothing.
                click = clicked_ == target && target->ClientRect().Contains({x, y});
                // The press is over before Click runs, so a handler that opens another form leaves
                // no capture behind here.
                captured_ = nullptr;
                clicked_ = nullptr;
            }
            // The click's handler may free the control; its release then goes nowhere.
            watched_ = target;
            if (click) target->Click();
            // ControlRemoved has set watched_ to null if the click handler removed the target or a
            // container of it.
            if (watched_) target->MouseUp(button, shift, x, y);
            watched_ = nullptr;
            break;
        }
        default: break;
    }
}

void TForm::KeyMessage(const win::Message& m) {
    // A hidden or disabled active control gets no keys; they go to the form itself.
    TWinControl* focus = activeControl_ && activeControl_->CanFocus() ? activeControl_ : nullptr;
    TControl* target = focus ? static_cast<TControl*>(focus) : this;
    if (m.kind == win::MessageKind::KeyDown) {
        g_keyForm = this;
        g_charPending = true;
        swallowChar_ = false;
        int key = m.key;
        const TShiftState shift = ShiftOf(m.shift);
        target->KeyDown(key, shift);
        // A key that comes back as 0 counts as used up and skips the dialog handling. When
        // DialogKey uses the key, its character is swallowed too; otherwise a Tab that moved the
        // focus would also be typed into the control.
        if (key != 0 && DialogKey(key, shift)) swallowChar_ = true;
    } else {
        // If Enter closes a box, its character arrives at the form behind it, where g_keyForm
        // differs and the character is dropped. The flag is cleared either way, so only that one
        // character is lost. A character with no pending key press passes.
        const bool elsewhere = g_charPending && g_keyForm != this;
        g_charPending = false;
        if (elsewhere) return;
        if (swallowChar_) {
            swallowChar_ = false;
            return;
        }
        char ch = static_cast<char>(m.ch);
        target->KeyPress(ch);
    }
}

// Returns true when the key was used, which makes KeyMessage swallow its character.
bool TForm::DialogKey(int key, TShiftState shift) {
    if (key == win::VK_TAB && !(shift & (ssAlt | ssCtrl))) {
        // Shift reverses the direction. Tab counts as used even when there is no stop to go to.
        if (TWinControl* next = FindNextControl(activeControl_, !(shift & ssShift))) next->SetFocus();
        return true;
    }
    // A focused button keeps Enter for itself. With no active control the cast gives null and the
    // default button is clicked. If no usable default button exists, false lets the character
    // through to the control.
    if (key == win::VK_RETURN && !dynamic_cast<TButton*>(activeControl_)) {
        if (TButton* b = FindButton(this, [](TButton* b) { return b->Default(); })) {
            b->Click();
            return true;
        }
    }
    // Unlike Enter, Escape reaches the cancel button even while another button has the focus.
    if (key == win::VK_ESCAPE) {
        if (TButton* b = FindButton(this, [](TButton* b) { return b->Cancel(); })) {
            b->Click();
            return true;
        }
    }
    return false;
}

// ---- Painting -------------------------------------------------------------------------------

void TForm::PaintRect(const TRect& clientRect) {
    if (!window_) return;
    // Drawing and presenting are both limited to the part of the request inside the client area,
    // and an empty part costs nothing.
    const TRect clip = clientRect.Intersect(ClientRect());
    if (clip.Empty()) return;
    TCanvas canvas;
    canvas.SetTarget({&win::ClientSurface(window_), {0, 0}, clip, nullptr});
    PaintControl(canvas);
    win::Present(window_, clip);
}

void TForm::PaintWindow(TCanvas& canvas) {
    TWinControl::PaintWindow(canvas);
    if (OnPaint) {
        // OnPaint receives only the form, not the canvas, so the current target has to be handed
        // over before the handler runs.
        PaintCanvas(canvas.Target());
        FlagScope scope(inPaint_);
        OnPaint(this);
    }
}

// ---- Closing and modal showing --------------------------------------------------------------

bool TForm::DoClose(TCloseAction& action) {
    // The caller sets the default action and the handler may change it. caNone refuses the close.
    if (OnClose) OnClose(this, action);
    return action != caNone;
}

// Asks OnClose first, and a refusal stops everything. The action chosen matters only for a form
// that is neither modal nor the main form.
void TForm::Close() {
    TCloseAction action = caHide;
    if (!DoClose(action)) return;
    if (modal_) {
        modalResult_ = mrCancel;
        // Tells the loop in ShowModal that OnClose has already agreed, so it is not asked twice.
        // The loop does the hiding.
        closeHandled_ = true;
        return;
    }
    if (Application && Application->MainForm() == this) {
        Application->Terminate();  // closing the main form ends the program
        return;
    }
    switch (action) {
        case caMinimize: win::MinimizeWindow(window_); break;
        case caFree:
            // The form is handed to ReleaseForm, not deleted here, because this method and
            // possibly one of the form's own handlers are still running.
            Hide();
            if (Application) Application->ReleaseForm(this);
            break;
        default: Hide(); break;
    }
}

// Disables the program's other windows, then handles messages until a result is set and OnClose
// accepts it, or the program terminates. Without an Application nothing is shown and the result is
// mrCancel.
TModalResult TForm::ShowModal() {
    if (!Application) return mrCancel;
    // A press begun in another form would never see its release once that form is disabled.
    for (TForm* f : Application->Forms()) f->CancelMode();
    if (win::GetCapture()) win::ReleaseCapture();
    Application->CancelHint();

    // Restores the program's windows however the loop ends.
    struct Restore {
        TForm& form;
        win::Window* active = win::GetActiveWindow();
        std::vector<win::Window*> disabled;
        ~Restore() {
            form.Hide();
            win::SetWindowOwner(form.window_, nullptr);
            form.modal_ = false;
            // Windows can be destroyed while the loop runs, so each stored pointer is looked up
            // among the existing windows before it is used.
            const std::vector<win::Window*> alive = win::WindowsInZOrder();
            auto exists = [&](win::Window* w) { return std::find(alive.begin(), alive.end(), w) != alive.end(); };
            for (win::Window* w : disabled)
                if (exists(w)) win::EnableWindow(w, true);
            if (active && active != form.window_ && exists(active) && win::IsVisible(active))
                win::SetActiveWindow(active);
        }
    } restore{*this, win::GetActiveWindow(), {}};
    for (win::Window* w : win::WindowsInZOrder()) {
        // Only windows disabled by this call are recorded, which makes nesting work. If the main
        // form opens A and A opens B, B disables only A. When B ends A is enabled again, while the
        // main form stays disabled until A ends.
        if (w == window_ || !win::IsVisible(w) || !win::IsEnabled(w)) continue;
        win::EnableWindow(w, false);
        restore.disabled.push_back(w);
    }
    // An outer ShowModal may have disabled this window. It must be enabled before Show, since
    // SetVisible activates only enabled windows.
    win::EnableWindow(window_, true);
    // Owned by the window it was opened from, else by the topmost one it disables.
    const auto from = std::find(restore.disabled.begin(), restore.disabled.end(), restore.active);
    win::SetWindowOwner(window_, from != restore.disabled.end() ? *from
                                 : restore.disabled.empty() ? nullptr
                                                            : restore.disabled.front());
    modal_ = true;
    // Reset before Show, because OnShow may already set a result or call Close; the loop then ends
    // without waiting for a message.
    modalResult_ = mrNone;
    closeHandled_ = false;
    Show();
    for (;;) {
        // Checked first, so termination ends the loop without asking OnClose.
        if (Application->Terminated()) {
            modalResult_ = mrCancel;
            break;
        }
        if (modalResult_ != mrNone) {
            if (closeHandled_) break;
            TCloseAction action = caHide;
            bool close = false;
            // A result set by a handler still needs OnClose's consent. If a button sets mrOk and
            // OnClose answers caNone, the result goes back to mrNone and the form stays open.
            // Other actions, caFree included, just end the loop.
            Application->Dispatch([&] { close = DoClose(action); });
            if (close) break;
            modalResult_ = mrNone;
        }
        Application->HandleMessage();
    }
    closeHandled_ = false;
    // The result is copied before restore's destructor hides the form, so an OnHide handler can no
    // longer change what the caller gets.
    return modalResult_;
}

// ---- Resources ------------------------------------------------------------------------------

bool TForm::SetProperty(const std::string& name, const PropValue& v, LoadContext& ctx) {
    // One table serves all forms, so its entries take the form as an argument and hold none
    // themselves.
    static const PropertyTable<TForm> published{
        {"ClientWidth", prop::Int, &TForm::SetClientWidth},
        {"ClientHeight", prop::Int, &TForm::SetClientHeight},
        {"BorderStyle",
         prop::EnumNames<TFormBorderStyle>{{"bsNone", bsNone}, {"bsSingle", bsSingle}, {"bsSizeable", bsSizeable},
                                           {"bsDialog", bsDialog}, {"bsToolWindow", bsToolWindow},
                                           {"bsSizeToolWin", bsSizeToolWin}},
         &TForm::SetBorderStyle},
        {"BorderIcons",
         prop::FlagNames<TBorderIcons>{"border icons",
                                       {{"biSystemMenu", biSystemMenu}, {"biMinimize", biMinimize},
                                        {"biMaximize", biMaximize}, {"biHelp", biHelp}}},
         &TForm::SetBorderIcons},
        {"Position",
         prop::EnumNames<TPosition>{{"poDesigned", poDesigned}, {"poDefault", poDefault},
                                    {"poDefaultPosOnly", poDefaultPosOnly}, {"poDefaultSizeOnly", poDefaultSizeOnly},
                                    {"poScreenCenter", poScreenCenter}},
         &TForm::SetPosition},
        {"Icon", prop::String,
         [](TForm& f, const std::string& file) {
             f.icon_.LoadFromResourceName(file);
             if (f.window_) win::SetIcon(f.window_, &f.icon_.Surface());
         }},
        {"ActiveControl",
         [](TForm& f, const PropValue& value, LoadContext& context) {
             // The control named here is usually created after this property is read, so the focus
             // is set only when references are resolved. The lambda holds f and context by
             // reference; both must live until then.
             context.Reference(value, [&f, &context](TComponent* c) {
                 auto* w = dynamic_cast<TWinControl*>(c);
                 if (!w) context.Fail(c->Name() + " cannot take the focus");
                 f.SetActiveControl(w);
             });
         }},
        {"OnCreate", &TForm::OnCreate},
        {"OnActivate", &TForm::OnActivate},
        {"OnDeactivate", &TForm::OnDeactivate},
        {"OnShow", &TForm::OnShow},
        {"OnHide", &TForm::OnHide},
        {"OnPaint", &TForm::OnPaint},
        {"OnDestroy", &TForm::OnDestroy},
        {"OnClose", &TForm::OnClose},
    };
    // Properties of a control that a form does not have.
    static constexpr std::string_view unpublished[] = {"Align", "TabOrder", "TabStop", "ParentFont", "ParentColor"};
    // The form's own table comes first, then the names a form refuses, then the inherited
    // properties. The refusal must come before the base class, which would otherwise get the
    // chance to accept them.
    if (published.Write(*this, name, v, ctx)) return true;
    for (std::string_view u : unpublished)
        if (SameText(name, u)) return false;
    return TWinControl::SetProperty(name, v, ctx);
}

// Accepts just the two border styles a control can have; the form's own BorderStyle property uses
// the longer list above.
TBorderStyle BorderStyleValue(const PropValue& v, LoadContext& ctx) {
    static const prop::EnumNames<TBorderStyle> names{{"bsNone", bsNone}, {"bsSingle", bsSingle}};
    return names(v, ctx);
}

void TForm::Loaded() {
    // Aligned controls were placed while their containers grew; place them once more, outside in.
    auto realign = [](auto& self, TWinControl* w) -> void {
        w->AlignControls();
        for (int i = 0; i < w->ControlCount(); ++i)
            if (w->Controls(i)->IsWindowed()) self(self, static_cast<TWinControl*>(w->Controls(i)));
    };
    realign(realign, this);
    if (visible_) {
        // SetVisible merely stored the flag during loading. Clearing it makes the call below see a
        // change from hidden to visible, so centring and OnShow take place.
        visible_ = false;
        SetVisible(true);
    }
}

}  // namespace vcl
