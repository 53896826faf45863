// Small forms for the tests of the class library, read from their resources, and a program block
// that runs them on the test kit. Every event handler writes a line to the log.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Vcl.h"

class TProbe;
class TProbeDialog;

namespace probe {

// Written on the program's thread; the tests read it while the program is idle.
extern std::vector<std::string> Log;
void Note(const std::string& line);
bool Logged(const std::string& line);

struct Hooks {
    std::function<void(TProbe&)> create;
    std::function<void()> boxClick, openClick;
    std::function<void(TProbeDialog&)> next;
    std::function<void(TProbeDialog&, vcl::TCloseAction&)> close;
};
extern Hooks hooks;
void Reset();  // log and hooks

// The program block: the module's objects, the title "Probe App", forms(), then Run.
int Main(const std::function<void()>& forms);

// The probe's client area on the screen: Left 100, Top 50, single frame (3 + 18 above, 3 left).
constexpr int kClientX = 103, kClientY = 71;
inline gfx::Point At(int x, int y) { return {kClientX + x, kClientY + y}; }

}  // namespace probe

// Client area 300 x 200, white. Panel1 (navy, windowed, "panel hint") at 60,40 120x80 holds Inner
// (10,10 40x30, no hint) and Spill (100,50 40x40, reaching past the panel); Box (a paint box
// created after the panel, red, "box hint") at 10,10 100x60 lies partly under the panel; Open
// (220,150 60x40) runs hooks.openClick.
class TProbe : public vcl::TForm {
public:
    explicit TProbe(vcl::TComponent* owner) : TForm(owner) { LoadForm(this); }
    static const vcl::FormClassInfo& ClassInfo();
    vcl::TPanel* Panel1 = nullptr;
    vcl::TPaintBox* Inner = nullptr;
    vcl::TPaintBox* Spill = nullptr;
    vcl::TPaintBox* Box = nullptr;
    vcl::TPaintBox* Open = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void LogMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void LogMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void LogMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void LogClick(vcl::TObject* Sender);
    void LogDblClick(vcl::TObject* Sender);
    void BoxClick(vcl::TObject* Sender);
    void OpenClick(vcl::TObject* Sender);
    void BoxPaint(vcl::TObject* Sender);
    void InnerPaint(vcl::TObject* Sender);
    void SpillPaint(vcl::TObject* Sender);
};

// A dialog 200 x 100, centred: Next (the top 60 rows) runs hooks.next; OkButton (mrOk, second in
// the tab order) and CancelButton (mrCancel, first).
class TProbeDialog : public vcl::TForm {
public:
    explicit TProbeDialog(vcl::TComponent* owner) : TForm(owner) { LoadForm(this); }
    static const vcl::FormClassInfo& ClassInfo();
    vcl::TPaintBox* Next = nullptr;
    vcl::TButton* OkButton = nullptr;
    vcl::TButton* CancelButton = nullptr;
    int depth = 0;

    void FormCreate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void NextClick(vcl::TObject* Sender);
};

extern TProbe* Probe;
extern TProbeDialog* ProbeDialog;
