// The application object of a module: its loops, the quit rule, hints and the default error box.
#include <algorithm>

#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Resources.h"

namespace vcl {

// Runs a module's message loops and turns pointer position, timers and posted messages into hints,
// form releases and shutdown. Run and ProcessMessages pull messages and hand them to Process,
// which dispatches them and ends the loop on Quit; timers and posts addressed to the application
// object come back through HandleMessage(const win::Message&). Idle samples the control under the
// pointer, and a one-shot timer later shows the pop-up if the pointer has stayed put. InitModule
// creates the two globals the rest relies on, and DoneModule frees them in reverse order.
TApplication* Application = nullptr;
TScreen* Screen = nullptr;

namespace {

constexpr int kReleaseForm = 1;  // posted: free the form in wParam

// The small yellow window of a pop-up hint; it never takes the activation.
class THintWindow : public TForm {
public:
    explicit THintWindow(TComponent* owner) : TForm(owner) {
        activateOnShow_ = false;
        win::EnableWindow(Handle(), false);  // inert: a press on it activates nothing
        SetBorderStyle(bsNone);
        SetColor(clInfoBk);
        font_.SetColor(clInfoText);
    }
    void ShowText(const std::string& text, win::Point at) {
        SetCaption(text);
        TCanvas measure;
        measure.Font()->Assign(font_);
        const int w = measure.TextWidth(text) + 6, h = measure.TextHeight(text) + 4;
        const win::Size screen = win::ScreenSize();
        // Pulls the window back inside the right edge: 100 wide at x 1000 on a 1024 screen moves
        // to 924. A text wider than the screen starts at 0.
        const int x = std::max(0, std::min(at.x, screen.width - w));
        // ShowPopupHint passes a point 20 pixels below the pointer, so subtracting h + 24 flips
        // the window to end 4 pixels above the pointer rather than run off the bottom.
        const int y = at.y + h > screen.height ? std::max(0, at.y - h - 24) : at.y;
        SetBounds(x, y, w, h);
        Invalidate();
        SetVisible(true);
    }

protected:
    void PaintWindow(TCanvas& canvas) override {
        canvas.Brush()->SetColor(clInfoBk);
        canvas.FillRect(ClientRect());
        canvas.Brush()->SetColor(clWindowFrame);
        canvas.FrameRect(ClientRect());
        canvas.Font()->Assign(font_);
        canvas.Brush()->SetStyle(bsClear);
        // The offsets are half the 6 and 4 pixels that ShowText adds to the text size, which
        // centres the caption in the frame.
        canvas.TextOut(3, 2, caption_);
    }
};

std::string DefaultTitle() {
    std::string name = ExtractFileName(ParamStr(0));
    // Cuts at the last dot only: "TOOL.V2.EXE" becomes "TOOL.V2", and a name without a dot stays
    // whole.
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    return name;
}

}  // namespace

// ---- TApplication ---------------------------------------------------------------------------

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
    idleHandler_ = win::AddIdleHandler([this] { Idle(); });
}

TApplication::~TApplication() {
    // The handler captured this, so it goes before anything it uses is torn down.
    win::RemoveIdleHandler(idleHandler_);
    if (hintTimer_) win::KillTimer(hintTimer_);
    hintTimer_ = 0;
    hintWindow_ = nullptr;  // owned: freed with the forms
    // Called here because the base destructor would free the owned forms only after forms_ and the
    // other members are gone.
    DestroyComponents();
    win::RemoveClientMessages(this);
}

const std::string& TApplication::Title() const {
    // Worked out on first use. titleSet_ keeps a title that was deliberately set to empty from
    // being replaced by the program name.
    if (!titleSet_ && title_.empty()) title_ = DefaultTitle();
    return title_;
}

void TApplication::Run() {
    // Without a main form, or after an earlier Terminate, the loop is never entered. Once inside,
    // only terminated_ ends it, not the loss of the main form.
    if (terminated_ || !mainForm_) return;
    mainForm_->Show();
    while (!terminated_) HandleMessage();
}

void TApplication::Terminate() {
    // A repeated call posts no second quit message.
    if (terminated_) return;
    terminated_ = true;
    win::PostQuitMessage(0);
}

void TApplication::Process(const win::Message& m) {
    if (m.kind == win::MessageKind::Quit) {
        // Every loop of every module that is running must end, so the message goes on outwards.
        terminated_ = true;
        // Posted directly, since Terminate would do nothing once terminated_ is set; this also
        // keeps the original exit code.
        win::PostQuitMessage(m.code);
        return;
    }
    win::DispatchMessage(m);
}

void TApplication::ProcessMessages() {
    win::Message m;
    while (win::PeekMessage(m, true)) {
        Process(m);
        // Process has just posted the quit message again, so going on would fetch that same
        // message forever.
        if (m.kind == win::MessageKind::Quit) break;
    }
}

// Handles at most one message per call, so Run can test terminated_ between messages. With an
// empty queue the idle handlers run once before the wait, which is when hints are brought up to
// date.
void TApplication::HandleMessage() {
    win::Message m;
    if (win::PeekMessage(m, true)) {
        Process(m);
        return;
    }
    win::NotifyIdle();
    win::WaitMessage();
}

std::string TApplication::ExeName() const { return ParamStr(0); }

void TApplication::HandleMessage(const win::Message& m) {
    Dispatch([&] {
        if (m.kind == win::MessageKind::Timer) {
            // Zero in hintTimer_ means no timer is running, so a zero id must not match it.
            if (m.timerId != 0 && m.timerId == hintTimer_) {
                win::KillTimer(hintTimer_);
                hintTimer_ = 0;
                // The pointer can have moved since the last Idle recorded restPos_, so its
                // position is checked again before the hint appears.
                if (!popupText_.empty() && win::GetCursorPos() == restPos_) ShowPopupHint();
            } else if (TTimer* t = TimerOf(m.timerId)) {
                t->Fire();
            }
        } else if (m.kind == win::MessageKind::Posted && m.code == kReleaseForm) {
            auto* f = reinterpret_cast<TForm*>(m.wParam);
            // The pointer is looked up in forms_ before it is used: a form released twice, or
            // freed in the meantime, is no longer listed and the message is ignored.
            if (std::find(forms_.begin(), forms_.end(), f) != forms_.end()) delete f;
        }
    });
}

// Posting instead of deleting lets a form ask for its own release from one of its handlers and
// still return through its code before it is freed.
void TApplication::ReleaseForm(TForm* f) { win::PostMessage(this, nullptr, kReleaseForm, reinterpret_cast<std::intptr_t>(f)); }

void TApplication::RegisterForm(TForm* f) { forms_.push_back(f); }

void TApplication::UnregisterForm(TForm* f) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
    // Both remembered pointers are dropped with the form; ShowPopupHint then builds a new hint
    // window when one is next needed.
    if (mainForm_ == f) mainForm_ = nullptr;
    if (hintWindow_ == f) {
        hintWindow_ = nullptr;
        popupShown_ = false;
    }
}

TForm* TApplication::FormOfWindow(win::Window* w) const {
    if (!w) return nullptr;
    for (TForm* f : forms_)
        if (f->Handle() == w) return f;
    return nullptr;
}

bool TApplication::OwnsWindow(win::Window* w) const { return FormOfWindow(w) != nullptr; }

TControl* TApplication::ControlUnderPointer() const {
    const win::Point pt = win::GetCursorPos();
    win::Window* w = win::WindowFromPoint(pt);
    TForm* f = FormOfWindow(w);
    // A disabled window (behind a modal one) is passed over, as the desktop's own look-up of the
    // window under a point passes over it: it shows no hints while it takes no input.
    if (!f || f == hintWindow_ || !win::IsVisible(w) || !win::IsEnabled(w)) return nullptr;
    const win::Point p = win::ScreenToClient(w, pt);
    // Over the border or caption, outside the client area, the form itself counts as the control,
    // as it does where no child lies under the pointer.
    if (!f->ClientRect().Contains(p)) return f;
    TControl* c = f->ControlAtPos(p, true);
    return c ? c : f;
}

// ---- Hints ----------------------------------------------------------------------------------

void TApplication::Idle() {
    // The hint text comes from the nearest control, going up through the parents, that has one; if
    // none has, SetHint receives an empty text and clears the old one.
    TControl* under = ControlUnderPointer();
    std::string hint;
    for (TControl* c = under; c; c = c->Parent())
        if (!c->Hint().empty()) {
            hint = c->Hint();
            break;
        }
    SetHint(hint);
    UpdatePopupHint(under);
}

void TApplication::SetHint(const std::string& h) {
    // Idle calls this again and again, so OnHint fires only when the text changes.
    if (h == hint_) return;
    hint_ = h;
    if (OnHint) Dispatch([&] { OnHint(this); });
}

void TApplication::SetShowHint(bool v) {
    showHint_ = v;
    if (!v) CancelHint();
}

void TApplication::UpdatePopupHint(TControl* under) {
    if (!showHint_) return;
    std::string text;
    // ShowHint is asked of the control under the pointer alone, while the text may come from a
    // parent.
    if (under && under->ShowHint())
        for (TControl* c = under; c; c = c->Parent())
            if (!c->Hint().empty()) {
                text = c->Hint();
                break;
            }
    const win::Point pt = win::GetCursorPos();
    if (pt == restPos_ && text == popupText_) return;  // at rest: the pause goes on
    // The pointer moved: the hint goes, and the pause starts again from here.
    restPos_ = pt;
    popupText_ = text;
    if (popupShown_ && hintWindow_) hintWindow_->Hide();
    popupShown_ = false;
    // Stops the earlier pause so that one hint timer at most is running. Moving from (10, 10) to
    // (11, 10) over the same control hides the pop-up and starts the full pause again.
    if (hintTimer_) win::KillTimer(hintTimer_);
    hintTimer_ = text.empty() ? 0 : win::SetTimer(this, static_cast<unsigned>(HintPause()));
}

void TApplication::ShowPopupHint() {
    // Created on first use, then reused; the application owns it.
    if (!hintWindow_) hintWindow_ = new THintWindow(this);
    static_cast<THintWindow*>(hintWindow_)->ShowText(popupText_, {restPos_.x, restPos_.y + 20});
    popupShown_ = true;
}

// Leaves restPos_ and popupText_ alone, so a cancelled hint does not return until the pointer
// moves or the text changes.
void TApplication::CancelHint() {
    if (hintTimer_) win::KillTimer(hintTimer_);
    hintTimer_ = 0;
    if (popupShown_ && hintWindow_) hintWindow_->Hide();
    popupShown_ = false;
}

// ---- The default error box ------------------------------------------------------------------

void TApplication::HandleException(TObject* Sender) {
    (void)Sender;
    // Works only while an exception is being handled, so call it from a catch block; elsewhere it
    // returns at once. Exceptions not derived from std::exception end here without a box.
    std::exception_ptr e = std::current_exception();
    if (!e) return;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        ShowException(ex);
    } catch (...) {
    }
}

void TApplication::ShowException(const std::exception& e) {
    // The full stop is added to a message that lacks one; a text that already ends a sentence
    // (the multimedia system's own messages do) is not given a second.
    std::string text = e.what();
    // The empty test comes first because back() needs at least one character; an empty message is
    // shown as a lone full stop.
    if (text.empty() || text.back() != '.') text += '.';
    MessageBox(text, Title(), mtError, mbOK);
}

// ---- TScreen --------------------------------------------------------------------------------

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}
TScreen::~TScreen() = default;

void TScreen::SetCursor(TCursor c) {
    cursor_ = c;
    // Any other cursor overrides those of the controls until crDefault is set, which brings back
    // the one belonging to the control under the pointer.
    if (c != crDefault) {
        win::SetCursor(Cursors(c));
        return;
    }
    TControl* under = Application ? Application->ControlUnderPointer() : nullptr;
    UpdatePointer(under);
}

win::HCURSOR TScreen::Cursors(int index) const {
    // A registered cursor wins over the built-in one of the same index. A null handle counts as
    // not registered, so a failed LoadCursorResource falls back to the system cursor.
    if (auto it = cursors_.find(index); it != cursors_.end() && it->second) return it->second;
    switch (index) {
        case crHourGlass: return win::LoadSystemCursor(win::SystemCursor::HourGlass);
        case crIBeam: return win::LoadSystemCursor(win::SystemCursor::IBeam);
        case crCross: return win::LoadSystemCursor(win::SystemCursor::Cross);
        case crNo:
        case crNoDrop: return win::LoadSystemCursor(win::SystemCursor::No);
        default: return win::LoadSystemCursor(win::SystemCursor::Arrow);
    }
}

void TScreen::SetCursors(int index, win::HCURSOR c) { cursors_[index] = c; }

int TScreen::Width() const { return win::ScreenSize().width; }
int TScreen::Height() const { return win::ScreenSize().height; }

TForm* TScreen::ActiveForm() const { return Application ? Application->FormOfWindow(win::GetActiveWindow()) : nullptr; }

void TScreen::UpdatePointer(TControl* under) {
    const TCursor c = cursor_ != crDefault ? cursor_ : under ? under->Cursor() : crDefault;
    win::SetCursor(Cursors(c));
}

// ---- The module -----------------------------------------------------------------------------

void InitModule() {
    if (Application) return;
    RegisterStandardComponentClasses();
    // Screen exists before Application and outlives it in DoneModule, which is why TScreen tests
    // Application for null.
    Screen = new TScreen(nullptr);
    Application = new TApplication(nullptr);
}

void DoneModule() {
    delete Application;
    Application = nullptr;
    delete Screen;
    Screen = nullptr;
}

win::HCURSOR LoadCursorResource(const std::string& name) {
    auto data = FindResource(name);
    // The exact name is tried first, then the name with ".cur"; null is returned when neither is
    // found or the data cannot be decoded.
    if (data.empty()) data = FindResource(name + ".cur");
    if (data.empty()) return nullptr;
    auto image = gfx::LoadCur(data);
    return image ? win::CreateCursor(*image) : nullptr;
}

}  // namespace vcl
