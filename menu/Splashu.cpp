#include "Splashu.h"

#include "Mainu.h"
#include "Settings.h"

using namespace vcl;

SplashuGlobals Splashu;

TSplash*& Splash = Splashu.Splash;

bool LaunchArgumentValid(int paramCount, std::string_view firstArgument) {
    if (paramCount < 1) return false;
    const std::string_view token = settings::LaunchToken;
    return firstArgument.substr(0, token.size()) == token;
}

const FormClassInfo& TSplash::ClassInfo() {
    static const FormClassInfo info{
        "TSplash",
        "Splashu.dfm",
        {
            Field("Image1", &TSplash::Image1),
            Field("Timer1", &TSplash::Timer1),
        },
        {
            Handler("FormCreate", &TSplash::FormCreate),
            Handler("FormActivate", &TSplash::FormActivate),
            Handler("Timer1Timer", &TSplash::Timer1Timer),
        },
    };
    return info;
}

TSplash::TSplash(TComponent* AOwner) : TForm(AOwner) { LoadForm(this); }

// A refused start tells the application to end; the program block then creates no other form.
void TSplash::FormCreate(TObject*) {
    const int count = ParamCount();
    if (LaunchArgumentValid(count, count >= 1 ? ParamStr(1) : std::string())) return;
    MessageDlg("This module cannot be executed - Please run START.EXE", mtError, mbOK, 0);
    Application->Terminate();
}

// Enabling an enabled timer does not restart it, so activating the splash again does not
// lengthen it.
void TSplash::FormActivate(TObject*) { Timer1->SetEnabled(true); }

void TSplash::Timer1Timer(TObject*) {
    Timer1->SetEnabled(false);
    Hide();
    Main->ShowModal();
}
