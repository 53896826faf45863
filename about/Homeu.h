// The about library's product-line panel: the publisher's advertisement picture with seven hint
// areas over its offer tiles, closed by OK after wiping the picture out with white lines.
// It shares only its class and unit name with the level menu's home-page form.
#pragma once

#include "Vcl.h"

class THomeForm : public vcl::TForm {
public:
    explicit THomeForm(vcl::TComponent* AOwner);
    static const vcl::FormClassInfo& ClassInfo();

    vcl::TPanel* Panel1 = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TPaintBox* P1 = nullptr;  // the wipe's canvas, over the picture
    vcl::TImage* Image2 = nullptr;  // Image2..Image8: the hint areas, drawing nothing
    vcl::TImage* Image3 = nullptr;
    vcl::TImage* Image4 = nullptr;
    vcl::TImage* Image5 = nullptr;
    vcl::TImage* Image6 = nullptr;
    vcl::TImage* Image7 = nullptr;
    vcl::TImage* Image8 = nullptr;
    vcl::TPanel* Panel2 = nullptr;
    vcl::TBitBtn* BitBtn1 = nullptr;

    void BitBtn1Click(vcl::TObject* Sender);
};

extern THomeForm* HomeForm;
