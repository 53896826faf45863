// START's language screen: four flags that start the level menu in one language, the prompts
// that follow the pointer, and the information strip whose click opens the about box.
#pragma once

#include <array>

#include "Vcl.h"

class TForm1 : public vcl::TForm {
public:
    explicit TForm1(vcl::TComponent* AOwner);
    static const vcl::FormClassInfo& ClassInfo();

    vcl::TImage* Slide = nullptr;  // the animation's cells, hidden
    vcl::TImage* Image1 = nullptr;  // the background
    vcl::TLabel* Label1 = nullptr;  // the language prompt
    vcl::TImage* Image2 = nullptr;  // Image2..Image5: the flags' hot spots, Tag = language
    vcl::TImage* Image3 = nullptr;
    vcl::TImage* Image4 = nullptr;
    vcl::TImage* Image5 = nullptr;
    vcl::TLabel* Label2 = nullptr;  // the information text
    vcl::TImage* Image6 = nullptr;  // the information strip
    vcl::TPaintBox* PaintBox1 = nullptr;  // over the strip: the animation's canvas
    vcl::TTimer* Timer1 = nullptr;  // the quit timer
    vcl::TTimer* Timer3 = nullptr;  // the animation timer

    void FormCreate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void ApplicationHint(vcl::TObject* Sender);
    void Image2Click(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);

    // The information strip.
    void PaintBox1MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Timer3Timer(vcl::TObject* Sender);
    void Image1MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void PaintBox1Paint(vcl::TObject* Sender);
    void PaintBox1Click(vcl::TObject* Sender);

private:
    // Shows a label with a text, centred on the screen's outer width, at a top.
    void ShowCentred(vcl::TLabel* label, const vcl::ShortString& text, int top);
    void CopyWholeStrip();
};

// The unit's globals with the values they have when the program is loaded, in one object so that
// each run of the program block can start from them again.
struct StartuGlobals {
    TForm1* Form1 = nullptr;

    // Indexed by the language number Lang (1 Danish, 2 English, 3 German, 4 Polish); entry 0
    // unused. LangTexts[5] is the information text. Both are filled when the screen is created.
    std::array<vcl::ShortString, 6> LangTexts;
    std::array<vcl::ShortString, 5> LangCodes;

    // The information strip's animation.
    int CurrentFrame = 1;  // the cell drawn at the next step, 1..FrameCount
    int FrameCount = 10;
    int CellHeight = 39;
    int CellWidth = 39;
    bool PaintedOnce = false;  // the whole strip has been copied onto the paint box in this run
};
extern StartuGlobals Startu;

extern TForm1*& Form1;
extern std::array<vcl::ShortString, 6>& LangTexts;
extern std::array<vcl::ShortString, 5>& LangCodes;
extern int& CurrentFrame;
extern int& FrameCount;
extern int& CellHeight;
extern int& CellWidth;
extern bool& PaintedOnce;
