#include "Start.h"

#include "Startu.h"
#include "Unit2.h"
#include "Vcl.h"

using vcl::Application;

namespace {

// The program block may run more than once in one process (the test kit runs it in-process), so
// each unit's globals are made anew, with the values they have when the program is loaded.
void ResetProgramState() {
    Unit2 = Unit2Globals{};
    Startu = StartuGlobals{};
}

}  // namespace

int StartMain(int argc, char** argv) {
    ResetProgramState();
    vcl::SetCommandLine(argc, argv);
    vcl::InitModule();

    Application->SetTitle("Tarnwick");
    // The splash is created first, so it is the main form; the language screen's creation makes
    // the about library's forms before anything is shown.
    Application->CreateForm(Form2);
    Application->CreateForm(Form1);
    Application->Run();

    vcl::DoneModule();
    return 0;
}
