#include "Homeu.h"

#include "Runu.h"
#include "Services.h"
#include "Settings.h"

using namespace vcl;

HomeuGlobals Homeu;

THomeForm*& HomeForm = Homeu.HomeForm;

namespace {
// The pointing hand that the main window registers from its cursor resource.
constexpr TCursor HandPointer = 1;
}  // namespace

const FormClassInfo& THomeForm::ClassInfo() {
    static const FormClassInfo info{
        "THomeForm",
        "Homeu.dfm",
        {
            Field("Panel1", &THomeForm::Panel1),
            Field("Image1", &THomeForm::Image1),
            Field("PaintBox1", &THomeForm::PaintBox1),
            Field("Panel2", &THomeForm::Panel2),
            Field("BitBtn1", &THomeForm::BitBtn1),
        },
        {
            Handler("PaintBox1MouseMove", &THomeForm::PaintBox1MouseMove),
            Handler("Image1MouseMove", &THomeForm::Image1MouseMove),
            Handler("PaintBox1Click", &THomeForm::PaintBox1Click),
            Handler("BitBtn1Click", &THomeForm::BitBtn1Click),
        },
    };
    return info;
}

THomeForm::THomeForm(TComponent* AOwner) : TForm(AOwner) { LoadForm(this); }

void THomeForm::PaintBox1MouseMove(TObject*, TShiftState, int, int) { Screen->SetCursor(HandPointer); }

// Only the hand gives way over the picture; the hourglass or any other shape stays.
void THomeForm::Image1MouseMove(TObject*, TShiftState, int, int) {
    if (Screen->Cursor() == HandPointer) Screen->SetCursor(crDefault);
}

// The shell's result is not looked at: a page that cannot be opened shows no message.
void THomeForm::PaintBox1Click(TObject*) {
    Screen->SetCursor(crHourGlass);
    const std::string host = settings::HomePageHost;
    RunProgram(host + "/index.htm", host, "", win::SW_SHOW);
    Screen->SetCursor(crDefault);
}

void THomeForm::BitBtn1Click(TObject*) { Close(); }
