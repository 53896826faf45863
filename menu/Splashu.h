// The level menu's splash: the launch check, five seconds of the splash picture, then the menu.
#pragma once

#include <string_view>

#include "Vcl.h"

class TSplash : public vcl::TForm {
public:
    explicit TSplash(vcl::TComponent* AOwner);
    static const vcl::FormClassInfo& ClassInfo();

    vcl::TImage* Image1 = nullptr;
    vcl::TTimer* Timer1 = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);
};

// The unit's global with its value when the program is loaded, in one object so that each run
// of the program block can start from it again.
struct SplashuGlobals {
    TSplash* Splash = nullptr;
};
extern SplashuGlobals Splashu;

extern TSplash*& Splash;

// The launch check: the command line's first word begins with the launch token, compared byte for
// byte (an argument shorter than the token never matches).
bool LaunchArgumentValid(int paramCount, std::string_view firstArgument);
