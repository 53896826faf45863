// Forms, the application object and the screen object of a module.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Controls.h"
#include "FormLoader.h"
#include "WinSys.h"

namespace vcl {

class TTimer;

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
using TBorderStyle = TFormBorderStyle;  // panels use bsNone and bsSingle
// The reader of a stored border style of a control: bsNone or bsSingle.
TBorderStyle BorderStyleValue(const PropValue& v, LoadContext& ctx);
enum TBorderIcon : unsigned { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
using TBorderIcons = unsigned;
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter };
enum TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;

using TModalResult = int;
constexpr TModalResult mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
                       mrYes = 6, mrNo = 7;

// A top-level window of the program. A form is read from its form resource by the constructor of
// the derived class (LoadForm); its OnCreate runs afterwards, from DoCreate, which CreateForm and
// NewForm call, so that the global form reference is set before the creation handler runs.
class TForm : public TWinControl, public win::WindowClient {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle s);
    TBorderIcons BorderIcons() const { return borderIcons_; }
    void SetBorderIcons(TBorderIcons i);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition p) { position_ = p; }
    // Left, Top, Width and Height are the outer rectangle in screen coordinates; Left and Top
    // follow the window when the user drags it by its caption.
    int Left() const;
    int Top() const;
    void SetClientWidth(int w);
    void SetClientHeight(int h);
    TRect ClientRect() const override;
    void SetBounds(int left, int top, int width, int height) override;
    TIcon* Icon() { return &icon_; }
    void SetCaption(const std::string& c) override;
    void SetVisible(bool v) override;

    void Show();
    void Hide();
    // Disables the program's other windows and runs a nested loop until ModalResult is set or the
    // application terminates; restores them in every case.
    TModalResult ShowModal();
    void Close();  // OnClose decides; a modal showing ends with mrCancel
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }
    bool Modal() const { return modal_; }
    bool Active() const;
    void Invalidate() override;
    void Repaint() override;
    void Update() override;
    TCanvas* Canvas();  // the client area
    TWinControl* ActiveControl() const { return activeControl_; }
    void SetActiveControl(TWinControl* c);

    TNotifyEvent OnCreate, OnActivate, OnDeactivate, OnShow, OnHide, OnPaint, OnDestroy;
    TCloseEvent OnClose;

    // ---- Inside the class library -----------------------------------------------------------
    win::Window* Handle();  // the window exists from construction, hidden
    void DoCreate();        // runs OnCreate under the default error box
    void HandleMessage(const win::Message& m) override;
    void PaintRect(const TRect& clientRect);  // paints the controls into the backing store
    TControl* Captured() const { return captured_; }
    void SetCaptured(TControl* c) { captured_ = c; }
    TControl* ControlAtClientPos(TPoint p) const;  // deepest control, nullptr for the form itself
    bool SetProperty(const std::string& name, const PropValue& value, LoadContext& ctx) override;
    void Loaded() override;
    bool ClickEvents() const override { return true; }
    // A control leaves the form (freed or moved away): forget every reference to it and to its
    // children.
    void ControlRemoved(TControl* c);
    // Ends a press in progress (capture and click tracking), as when a modal loop begins.
    void CancelMode();
    // The next control in the tab order after from (nullptr: the first), or nullptr.
    TWinControl* FindNextControl(TWinControl* from, bool forward) const;
    // Reads the form resource of a form class: components, properties, fields and handlers.
    template <class F>
    void LoadForm(F* self) {
        LoadFormResource(*self, F::ClassInfo());
    }

protected:
    void PaintWindow(TCanvas& canvas) override;
    // Keys the focused control left alone: Tab and Shift+Tab move the focus, Enter presses the
    // default button, Escape the cancel button. Returns whether the key was used.
    virtual bool DialogKey(int key, TShiftState shift);
    bool activateOnShow_ = true;  // pop-up hint windows are shown without taking the activation

private:
    void CreateHandle();
    void ApplyStyle();
    win::WindowStyle StyleFor() const;
    void SyncPosition();  // the place the window has now
    void MouseMessage(const win::Message& m);
    void KeyMessage(const win::Message& m);
    bool DoClose(TCloseAction& action);  // false when OnClose refused
    int clientWidth_ = 0, clientHeight_ = 0;
    bool closeHandled_ = false;       // Close already ran OnClose for this modal result
    bool swallowChar_ = false;        // the character of a key used as a dialog key
    TControl* clicked_ = nullptr;     // pressed with the left button, clicked if released inside
    TControl* watched_ = nullptr;     // the target of a message while its handlers run
    TFormBorderStyle borderStyle_ = bsSizeable;
    TBorderIcons borderIcons_ = biSystemMenu | biMinimize | biMaximize;
    TPosition position_ = poDesigned;
    TIcon icon_;
    win::Window* window_ = nullptr;
    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    TControl* captured_ = nullptr;
    TControl* lastMouseControl_ = nullptr;
    TWinControl* activeControl_ = nullptr;
    std::unique_ptr<TCanvas> canvas_;
};

// Creates a form with its owner, then runs its creation handler (the object exists first).
template <class F>
F* NewForm(TComponent* owner) {
    F* f = new F(owner);
    f->DoCreate();
    return f;
}

class TApplication : public TComponent, public win::WindowClient {
public:
    explicit TApplication(TComponent* AOwner);
    ~TApplication() override;

    // Until set, the program's file name without its extension.
    const std::string& Title() const;
    void SetTitle(const std::string& t) {
        title_ = t;
        titleSet_ = true;
    }
    // Sets the reference first, then builds the form and runs its creation handler. The first form
    // created becomes the main form.
    template <class F>
    void CreateForm(F*& reference) {
        reference = nullptr;
        F* f = new F(this);
        reference = f;
        if (!mainForm_) mainForm_ = f;
        f->DoCreate();
    }
    TForm* MainForm() const { return mainForm_; }
    void Run();  // shows the main form, then handles messages until terminated
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();  // handles every waiting message, then returns
    void HandleMessage();    // one message, or idle processing and a wait
    std::string ExeName() const;  // the program's DOS path
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h);  // fires OnHint on a change
    TNotifyEvent OnHint;
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool v);  // pop-up hint windows after HintPause
    int HintPause() const { return 800; }
    // The default error box for the exception being handled: its message with a full stop added,
    // the title as caption, a stop icon and an OK button.
    void HandleException(TObject* Sender);
    void ShowException(const std::exception& e);
    // Runs code from an event: an exception that escapes is shown by HandleException.
    template <class Fn>
    void Dispatch(Fn&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            ShowException(e);
        }
    }

    // ---- Inside the class library -----------------------------------------------------------
    void HandleMessage(const win::Message& m) override;  // timers and posted messages
    void Idle();  // hint tracking; called by every message loop of the process through the window system
    void RegisterForm(TForm* f);
    void UnregisterForm(TForm* f);
    const std::vector<TForm*>& Forms() const { return forms_; }
    bool OwnsWindow(win::Window* w) const;
    TForm* FormOfWindow(win::Window* w) const;
    // The control under the pointer in a visible window of this module (the form itself over
    // its background or frame), nullptr elsewhere; disabled controls count.
    TControl* ControlUnderPointer() const;
    void CancelHint();  // takes a pop-up hint away and starts the pause anew
    void ReleaseForm(TForm* f);  // frees the form once the current message is done
    // Timers of this module: the application is their window client; HandleMessage hands a
    // Timer message to the TTimer registered under its id (TTimer::Fire).
    void AddTimer(win::TimerId id, TTimer* t) { timers_[id] = t; }
    void RemoveTimer(win::TimerId id) { timers_.erase(id); }
    TTimer* TimerOf(win::TimerId id) const {
        auto it = timers_.find(id);
        return it == timers_.end() ? nullptr : it->second;
    }

private:
    void Process(const win::Message& m);  // Quit ends this loop and, posted again, every outer one
    std::map<win::TimerId, TTimer*> timers_;
    mutable std::string title_;
    mutable bool titleSet_ = false;
    TForm* mainForm_ = nullptr;
    bool terminated_ = false;
    std::string hint_;
    bool showHint_ = false;
    std::vector<TForm*> forms_;
    int idleHandler_ = 0;
    // Pop-up hints: the pause runs on a timer from the last time the pointer came to rest.
    void UpdatePopupHint(TControl* under);
    void ShowPopupHint();
    win::TimerId hintTimer_ = 0;
    TForm* hintWindow_ = nullptr;
    win::Point restPos_{-1, -1};
    std::string popupText_;  // the hint the pause is running for, or the one shown
    bool popupShown_ = false;
};

class TScreen : public TComponent {
public:
    explicit TScreen(TComponent* AOwner);
    ~TScreen() override;
    // While not crDefault, it overrides the pointer over every window of the program.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);
    win::HCURSOR Cursors(int index) const;  // unknown numbers give the arrow
    void SetCursors(int index, win::HCURSOR c);
    int Width() const;
    int Height() const;
    TForm* ActiveForm() const;
    // Sets the shape that fits the control under the pointer (the class library calls it).
    void UpdatePointer(TControl* under);

private:
    TCursor cursor_ = crDefault;
    std::map<int, win::HCURSOR> cursors_;
};

// This module's objects (each program and each library has its own).
extern TApplication* Application;
extern TScreen* Screen;
// Creates Application and Screen (a program's start or a library's load) / frees them with
// every form they still own (a program's end or a library's unload). Safe to call twice.
void InitModule();
void DoneModule();

// The module's custom pointer from its resources (a .cur by name), or nullptr.
win::HCURSOR LoadCursorResource(const std::string& name);

}  // namespace vcl
