#include "Start.h"

#include "Startu.h"
#include "Unit2.h"
#include "Vcl.h"

using vcl::Application;

int StartMain(int argc, char** argv) {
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
