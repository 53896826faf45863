#include "Unit2.h"

#include "Startu.h"

using namespace vcl;

Unit2Globals Unit2;

TForm2*& Form2 = Unit2.Form2;
ShortString& CdDrive = Unit2.CdDrive;

const FormClassInfo& TForm2::ClassInfo() {
    static const FormClassInfo info{
        "TForm2",
        "Unit2.dfm",
        {
            Field("Image1", &TForm2::Image1),
            Field("Label1", &TForm2::Label1),
            Field("Timer1", &TForm2::Timer1),
        },
        {
            Handler("FormCreate", &TForm2::FormCreate),
            Handler("Timer1Timer", &TForm2::Timer1Timer),
        },
    };
    return info;
}

TForm2::TForm2(TComponent* AOwner) : TForm(AOwner) { LoadForm(this); }

// Whatever drive START was started from is the CD's, with no test of the drive.
void TForm2::FormCreate(TObject*) {
    Screen->SetCursor(crHourGlass);
    const std::string exe = Application->ExeName();
    CdDrive = exe.empty() ? ShortString() : ShortString(exe[0]);
    Screen->SetCursor(crDefault);
}

// The language screen's modal loop runs inside this event until the program is told to end.
void TForm2::Timer1Timer(TObject*) {
    Timer1->SetEnabled(false);
    Label1->Show();
    Form1->ShowModal();
}
