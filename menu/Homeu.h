// The level menu's home-page form: a picture with the publisher's address, whose address line
// opens the home page through the shell.
#pragma once

#include "Vcl.h"

class THomeForm : public vcl::TForm {
public:
    explicit THomeForm(vcl::TComponent* AOwner);
    static const vcl::FormClassInfo& ClassInfo();

    vcl::TPanel* Panel1 = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TPaintBox* PaintBox1 = nullptr;
    vcl::TPanel* Panel2 = nullptr;
    vcl::TBitBtn* BitBtn1 = nullptr;

    void PaintBox1MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Image1MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void PaintBox1Click(vcl::TObject* Sender);
    void BitBtn1Click(vcl::TObject* Sender);
};

// The unit's global with its value when the program is loaded, in one object so that each run
// of the program block can start from it again.
struct HomeuGlobals {
    THomeForm* HomeForm = nullptr;
};
extern HomeuGlobals Homeu;

extern THomeForm*& HomeForm;
