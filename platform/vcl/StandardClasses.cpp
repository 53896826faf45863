// The component classes of the class library that form resources can name.
#include "Buttons.h"
#include "ExtCtrls.h"
#include "FileCtrl.h"
#include "FormLoader.h"
#include "MPlayer.h"
#include "StdCtrls.h"

namespace vcl {

namespace {

// The class is fixed by the template argument, so the lambda captures nothing; it makes a new C
// with the owner it is handed.
template <class C>
void Register(const char* name) {
    RegisterComponentClass(name, [](TComponent* owner) -> TComponent* { return new C(owner); });
}

}  // namespace

// Each string repeats its class name, and is the name the class is registered under. A class added
// to the library needs its own line here.
void RegisterStandardComponentClasses() {
    Register<TImage>("TImage");
    Register<TPaintBox>("TPaintBox");
    Register<TPanel>("TPanel");
    Register<TBevel>("TBevel");
    Register<TLabel>("TLabel");
    Register<TListBox>("TListBox");
    Register<TMemo>("TMemo");
    Register<TButton>("TButton");
    Register<TBitBtn>("TBitBtn");
    Register<TTimer>("TTimer");
    Register<TDriveComboBox>("TDriveComboBox");
    Register<TDirectoryListBox>("TDirectoryListBox");
    Register<TMediaPlayer>("TMediaPlayer");
}

}  // namespace vcl
