// The about box as the level menu builds it: it places itself once, under the menu's main
// window, plays the menu's click sound under the program's switch and opens the menu's
// home-page form. Its layout has no catcher picture, player or timer.
#include "Aboutu.h"

#include "Mainu.h"
// The level menu's home-page form, not the library's product-line panel that lies beside this file.
#include "../menu/Homeu.h"

using namespace vcl;

const FormClassInfo& TForm3::ClassInfo() {
    static const FormClassInfo info = SharedClassInfo("AboutuMenu.dfm");
    return info;
}

TForm3::TForm3(TComponent* AOwner) : TForm(AOwner) { LoadForm(this); }

// Once, from where the main window is now; nothing keeps the lower edge on the screen.
void TForm3::PlaceBox() {
    SetTop(Main->Top() - 50);
    if (Top() < 0) SetTop(0);
    SetLeft(static_cast<int>(Round((Screen->Width() - Width()) / 2.0)));
}

// The menu's click sound; a player whose open failed raises "No MCI device open".
void TForm3::ClickSound() { ::PlayClickSound(); }

void TForm3::ShowHomeForm() { HomeForm->ShowModal(); }
