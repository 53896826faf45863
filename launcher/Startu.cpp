#include "Startu.h"

#include "Runu.h"
#include "Services.h"
#include "Settings.h"
#include "Unit2.h"
#include "abouttwk.h"

using namespace vcl;

StartuGlobals Startu;

TForm1*& Form1 = Startu.Form1;
std::array<ShortString, 6>& LangTexts = Startu.LangTexts;
std::array<ShortString, 5>& LangCodes = Startu.LangCodes;
int& CurrentFrame = Startu.CurrentFrame;
int& FrameCount = Startu.FrameCount;
int& CellHeight = Startu.CellHeight;
int& CellWidth = Startu.CellWidth;
bool& PaintedOnce = Startu.PaintedOnce;

namespace {

constexpr int LanguageCount = 4;
constexpr int InfoText = 5;

// Where the animation's cells go on the strip: where the logo shows its disc.
const TRect AnimationSquare = Rect(202, 12, 241, 51);
const TRect WholeStrip = Rect(0, 0, 312, 64);

}  // namespace

const FormClassInfo& TForm1::ClassInfo() {
    static const FormClassInfo info{
        "TForm1",
        "Startu.dfm",
        {
            Field("Slide", &TForm1::Slide),
            Field("Image1", &TForm1::Image1),
            Field("Label1", &TForm1::Label1),
            Field("Image2", &TForm1::Image2),
            Field("Image3", &TForm1::Image3),
            Field("Image4", &TForm1::Image4),
            Field("Image5", &TForm1::Image5),
            Field("Label2", &TForm1::Label2),
            Field("Image6", &TForm1::Image6),
            Field("PaintBox1", &TForm1::PaintBox1),
            Field("Timer1", &TForm1::Timer1),
            Field("Timer3", &TForm1::Timer3),
        },
        {
            Handler("FormCreate", &TForm1::FormCreate),
            Handler("FormClose", &TForm1::FormClose),
            Handler("Image2Click", &TForm1::Image2Click),
            Handler("Timer1Timer", &TForm1::Timer1Timer),
            Handler("PaintBox1MouseMove", &TForm1::PaintBox1MouseMove),
            Handler("Timer3Timer", &TForm1::Timer3Timer),
            Handler("Image1MouseMove", &TForm1::Image1MouseMove),
            Handler("PaintBox1Paint", &TForm1::PaintBox1Paint),
            Handler("PaintBox1Click", &TForm1::PaintBox1Click),
        },
    };
    return info;
}

TForm1::TForm1(TComponent* AOwner) : TForm(AOwner) { LoadForm(this); }

// Runs while the program block creates the screen, before anything is shown: the about
// library's forms exist from here on.
void TForm1::FormCreate(TObject*) {
    PaintedOnce = false;
    LangTexts[1] = "Klik her for danske tekster";
    LangTexts[2] = "Click here for english texts";
    LangTexts[3] = "Hier klicken f\xFC" "r deutsche Texte";  // "für" in Windows-1252
    LangTexts[4] = "Kliknij jesli chcesz polski tekst";
    LangTexts[InfoText] = "Click here for information about Tarnwick";
    LangCodes[1] = "DEN";
    LangCodes[2] = "GBR";
    LangCodes[3] = "GER";
    LangCodes[4] = "POL";
    Application->OnHint = [this](TObject* Sender) { ApplicationHint(Sender); };
    CurrentFrame = 1;
    FrameCount = 10;
    CellHeight = 39;
    CellWidth = 39;
    SHOWABOUTTWK(1, 0, 0);
}

// The user closed the screen without choosing a language.
void TForm1::FormClose(TObject*, TCloseAction&) {
    SHOWABOUTTWK(3, 0, 0);
    Application->Terminate();
}

void TForm1::ShowCentred(TLabel* label, const ShortString& text, int top) {
    label->SetCaption(text);
    label->SetLeft(static_cast<int>(Round((Width() - label->Width()) / 2.0)));
    label->SetTop(top);
    label->Show();
}

// The hints are the layout's: "#1".."#4" on the flags, "**" on the strip, empty elsewhere. A jump
// from one hint straight to the other leaves the first label shown.
void TForm1::ApplicationHint(TObject*) {
    const std::string& hint = Application->Hint();
    const char first = hint.empty() ? '\0' : hint[0];
    if (first == '#') {
        const int lang = hint.size() > 1 ? hint[1] - '0' : 0;
        if (lang < 1 || lang > LanguageCount) return;
        ShowCentred(Label1, LangTexts[static_cast<std::size_t>(lang)], Image2->Top() + 105);
    } else if (first == '*') {
        ShowCentred(Label2, LangTexts[InfoText], PaintBox1->Top() - 30);
    } else {
        Label1->Hide();
        Label2->Hide();
    }
}

// Starts the level menu of the clicked language from the CD and ends START 5 s later; whether
// the program started is not looked at.
void TForm1::Image2Click(TObject* Sender) {
    const int lang = TagOf(Sender);
    if (lang < 1 || lang > LanguageCount) return;
    const ShortString& code = LangCodes[static_cast<std::size_t>(lang)];
    Hide();
    Form2->Repaint();
    Timer1->SetEnabled(true);
    const ShortString filePath = CdDrive + ":\\INSTALL\\" + "TWK" + code + ".EXE";
    const ShortString params = ShortString(settings::LaunchToken) + code + CdDrive;
    const ShortString dir = CdDrive + ":\\INSTALL\\";
    RunProgram(filePath, params, dir, win::SW_SHOW);
}

void TForm1::Timer1Timer(TObject*) {
    SHOWABOUTTWK(3, 0, 0);
    Application->Terminate();
}

// ---- The information strip ----------------------------------------------------------------

void TForm1::CopyWholeStrip() { PaintBox1->Canvas()->CopyRect(WholeStrip, Image6->Canvas(), WholeStrip); }

void TForm1::PaintBox1MouseMove(TObject*, TShiftState, int, int) {
    if (!PaintedOnce) {
        CopyWholeStrip();
        PaintedOnce = true;
    }
    if (!Timer3->Enabled()) Timer3->SetEnabled(true);
}

// One step: the next cell of the disc into its square; the rest of the strip is not touched.
void TForm1::Timer3Timer(TObject*) {
    const int y = (CurrentFrame - 1) * CellHeight;
    PaintBox1->Canvas()->CopyRect(AnimationSquare, Slide->Canvas(), Rect(0, y, CellWidth, y + CellHeight));
    ++CurrentFrame;
    if (CurrentFrame > FrameCount) CurrentFrame = 1;
}

// The last cell drawn stays in the square until the paint box is next painted.
void TForm1::Image1MouseMove(TObject*, TShiftState, int, int) { Timer3->SetEnabled(false); }

// While running, the next step draws the square again; stopped, the plain strip shows.
void TForm1::PaintBox1Paint(TObject*) {
    if (Timer3->Enabled()) return;
    CopyWholeStrip();
}

void TForm1::PaintBox1Click(TObject*) {
    Label1->Hide();
    Timer3->SetEnabled(false);
    SHOWABOUTTWK(2, 0, 0);
}
