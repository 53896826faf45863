// START's splash: the product title alone for five seconds, then "Loading program..." under the
// language screen, which it opens modally. It is the application's main form.
#pragma once

#include "Vcl.h"

class TForm2 : public vcl::TForm {
public:
    explicit TForm2(vcl::TComponent* AOwner);
    static const vcl::FormClassInfo& ClassInfo();

    vcl::TImage* Image1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TTimer* Timer1 = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);
};

// The unit's globals with the values they have when the program is loaded, in one object so that
// each run of the program block can start from them again.
struct Unit2Globals {
    TForm2* Form2 = nullptr;
    // The drive letter of START's own path, taken unchanged: the CD's drive.
    vcl::ShortString CdDrive;
};
extern Unit2Globals Unit2;

extern TForm2*& Form2;
extern vcl::ShortString& CdDrive;
