#include "Levmenu.h"

#include "Aboutu.h"
#include "Copyu.h"
#include "Dos.h"
#include "Editions.h"
#include "Homeu.h"
#include "Mainu.h"
#include "Readu.h"
#include "Splashu.h"
#include "Vcl.h"

using vcl::Application;

namespace {

// The program block may run more than once in one process (the test kit runs it in-process), so
// each unit's globals are made anew, with the values they have when the program is loaded.
void ResetProgramState() {
    Splashu = SplashuGlobals{};
    Mainu = MainuGlobals{};
    Readu = ReaduGlobals{};
    Homeu = HomeuGlobals{};
    Aboutu = AboutuGlobals{};
    Copyu = CopyuGlobals{};
}

}  // namespace

int LevmenuMain(int argc, char** argv) {
    ResetProgramState();
    // Each edition draws its texts in its own code page, whatever the host's locale.
    dos::DeclareCodePage(editions::CodePage());
    vcl::SetCommandLine(argc, argv);
    vcl::InitModule();

    Application->SetTitle("Gloomfall");
    Application->CreateForm(Splash);
    // A refused launch check has told the application to end: no other form, nothing shown.
    if (!Application->Terminated()) {
        Application->CreateForm(Main);
        Application->CreateForm(Readform);
        Application->CreateForm(HomeForm);
        Application->CreateForm(Form3);
        Application->CreateForm(CopyForm);
        Application->Run();
    }

    vcl::DoneModule();
    return 0;
}
