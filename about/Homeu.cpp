#include "Homeu.h"

using namespace vcl;

THomeForm* HomeForm = nullptr;

namespace {

// The pause after each step of the wipe, in empty counts: its pace is the processor's.
constexpr int WipePauseCounts = 25000;

}  // namespace

const FormClassInfo& THomeForm::ClassInfo() {
    static const FormClassInfo info{
        "THomeForm",
        "AboutHomeu.dfm",
        {
            Field("Panel1", &THomeForm::Panel1),
            Field("Image1", &THomeForm::Image1),
            Field("P1", &THomeForm::P1),
            Field("Image2", &THomeForm::Image2),
            Field("Image3", &THomeForm::Image3),
            Field("Image4", &THomeForm::Image4),
            Field("Image5", &THomeForm::Image5),
            Field("Image6", &THomeForm::Image6),
            Field("Image7", &THomeForm::Image7),
            Field("Image8", &THomeForm::Image8),
            Field("Panel2", &THomeForm::Panel2),
            Field("BitBtn1", &THomeForm::BitBtn1),
        },
        {
            Handler("BitBtn1Click", &THomeForm::BitBtn1Click),
        },
    };
    return info;
}

THomeForm::THomeForm(TComponent* AOwner) : TForm(AOwner) { LoadForm(this); }

// Wipes the picture out from top to bottom, two rows a step, straight onto the window, without
// handling any message until the panel closes. The picture itself is not changed, so the next
// showing repaints it whole.
void THomeForm::BitBtn1Click(TObject*) {
    Application->ProcessMessages();  // the button's pressed look and waiting repaints first
    TCanvas* canvas = P1->Canvas();
    const int w = P1->Width();
    int y = 0;
    do {
        canvas->Pen()->SetColor(clWhite);
        canvas->MoveTo(0, y);
        canvas->LineTo(w, y);
        canvas->MoveTo(w, y + 1);
        canvas->LineTo(0, y + 1);
        y += 2;
        // volatile: the empty counts are the pause, so the compiler must keep them.
        volatile int count = 0;
        while (count < WipePauseCounts) count = count + 1;
    } while (!(y > P1->Height()));
    Close();
}
