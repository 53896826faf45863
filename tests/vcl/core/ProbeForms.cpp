/*
 * Builds and runs a small program whose forms report their events as text lines and hand control
 * to the test through hooks. Main sets up the module, lets the caller create forms and runs the
 * message loop; the class tables tie names to members, and the handlers append to the shared log
 * and then call a hook if one is set. The log and the hooks are global and outlive a run, so a
 * test calls Reset and sets its hooks before the events it wants to see.
 */
#include "ProbeForms.h"

#include <algorithm>

using namespace vcl;

// Main sets both references back to null after a run, so a later run in the same process starts
// without stale pointers.
TProbe* Probe = nullptr;
TProbeDialog* ProbeDialog = nullptr;

namespace probe {

std::vector<std::string> Log;
// Calling an empty std::function throws, so the handlers test a hook before they call it.
Hooks hooks;

void Note(const std::string& line) { Log.push_back(line); }
// Compares whole lines, so a prefix such as "click" does not match "click Box".
bool Logged(const std::string& line) { return std::find(Log.begin(), Log.end(), line) != Log.end(); }

// Assigning a fresh Hooks empties all five functions and frees what they captured. The form
// references are not touched; Main clears those.
void Reset() {
    Log.clear();
    hooks = Hooks{};
}

// InitModule comes first because the next line already uses Application. Run returns only when the
// program ends, so the code after it is teardown, and the result is 0 however the run went.
int Main(const std::function<void()>& forms) {
    InitModule();
    Application->SetTitle("Probe App");
    forms();
    Application->Run();
    DoneModule();
    Probe = nullptr;
    ProbeDialog = nullptr;
    return 0;
}

}  // namespace probe

namespace {

// The cast gives null for a null sender and for an object that is no component; both are logged as
// "?".
std::string NameOf(TObject* sender) {
    auto* c = dynamic_cast<TComponent*>(sender);
    return c ? c->Name() : "?";
}

const char* ButtonName(TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; }

std::string Where(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

void Fill(TPaintBox* box, TColor color, const TRect& r) {
    box->Canvas()->Brush()->SetColor(color);
    box->Canvas()->FillRect(r);
}

}  // namespace

// The table is built once, on the first call. A string and the member beside it belong together:
// renaming one side means checking the other and the form resource.
const FormClassInfo& TProbe::ClassInfo() {
    static const FormClassInfo info{
        "TProbe",
        "Probe.dfm",
        {Field("Panel1", &TProbe::Panel1), Field("Inner", &TProbe::Inner), Field("Spill", &TProbe::Spill),
         Field("Box", &TProbe::Box), Field("Open", &TProbe::Open)},
        {Handler("FormCreate", &TProbe::FormCreate), Handler("LogMouseDown", &TProbe::LogMouseDown),
         Handler("LogMouseUp", &TProbe::LogMouseUp), Handler("LogMouseMove", &TProbe::LogMouseMove),
         Handler("LogClick", &TProbe::LogClick), Handler("LogDblClick", &TProbe::LogDblClick),
         Handler("BoxClick", &TProbe::BoxClick), Handler("OpenClick", &TProbe::OpenClick),
         Handler("BoxPaint", &TProbe::BoxPaint), Handler("InnerPaint", &TProbe::InnerPaint),
         Handler("SpillPaint", &TProbe::SpillPaint)}};
    return info;
}

// Logs whether the global reference already points to this form while its create event runs. The
// line is written before the hook, so whatever the hook logs comes after it.
void TProbe::FormCreate(TObject*) {
    probe::Note(std::string("create Probe, reference ") + (::Probe == this ? "set" : "unset"));
    if (probe::hooks.create) probe::hooks.create(*this);
}

// A left press at 5,7 on a sender named Box logs "down Box L 5,7", with " double" added when the
// shift state carries ssDouble.
void TProbe::LogMouseDown(TObject* s, TMouseButton b, TShiftState shift, int x, int y) {
    probe::Note("down " + NameOf(s) + " " + ButtonName(b) + " " + Where(x, y) + ((shift & ssDouble) ? " double" : ""));
}

void TProbe::LogMouseUp(TObject* s, TMouseButton b, TShiftState, int x, int y) {
    probe::Note("up " + NameOf(s) + " " + ButtonName(b) + " " + Where(x, y));
}

void TProbe::LogMouseMove(TObject* s, TShiftState, int x, int y) { probe::Note("move " + NameOf(s) + " " + Where(x, y)); }

void TProbe::LogClick(TObject* s) { probe::Note("click " + NameOf(s)); }

void TProbe::LogDblClick(TObject* s) { probe::Note("dblclick " + NameOf(s)); }

void TProbe::BoxClick(TObject* s) {
    LogClick(s);
    if (probe::hooks.boxClick) probe::hooks.boxClick();
}

// Writes no line of its own; a test that needs one logs it in the hook.
void TProbe::OpenClick(TObject*) {
    if (probe::hooks.openClick) probe::hooks.openClick();
}

void TProbe::BoxPaint(TObject*) { Fill(Box, clRed, Box->ClientRect()); }

// Deliberately larger than the box: the canvas must keep it inside.
void TProbe::InnerPaint(TObject*) { Fill(Inner, clLime, {-50, -50, 200, 200}); }

// Fills the full 40 by 40 box, although only 20 by 30 of it lies within the 120 by 80 panel.
void TProbe::SpillPaint(TObject*) { Fill(Spill, clYellow, Spill->ClientRect()); }

const FormClassInfo& TProbeDialog::ClassInfo() {
    static const FormClassInfo info{
        "TProbeDialog",
        "Dialog.dfm",
        {Field("Next", &TProbeDialog::Next), Field("OkButton", &TProbeDialog::OkButton),
         Field("CancelButton", &TProbeDialog::CancelButton)},
        {Handler("FormCreate", &TProbeDialog::FormCreate), Handler("FormClose", &TProbeDialog::FormClose),
         Handler("NextClick", &TProbeDialog::NextClick)}};
    return info;
}

void TProbeDialog::FormCreate(TObject*) {
    probe::Note(std::string("create ProbeDialog, reference ") + (::ProbeDialog == this ? "set" : "unset"));
}

// The depth tells nested dialogs apart in the log; it stays 0 unless a test sets it. The action is
// passed on by reference, so the hook can change how the form closes.
void TProbeDialog::FormClose(TObject*, TCloseAction& action) {
    probe::Note("close dialog " + std::to_string(depth));
    if (probe::hooks.close) probe::hooks.close(*this, action);
}

// The hook receives the dialog that was clicked, which matters when several are open.
void TProbeDialog::NextClick(TObject*) {
    if (probe::hooks.next) probe::hooks.next(*this);
}
