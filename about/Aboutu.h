// The publisher's about box: ten lines that the four flag buttons switch among Danish, English,
// German and Polish, an OK button and a home button, all drawn from strip pictures.
// One unit for two builds: the about library (the default), and the level menu, which compiles it
// with TWK_ABOUT_IN_MENU: there the box places itself under the menu's main window, plays the
// menu's click sound and opens the menu's home-page form, and it has no catcher picture, no
// player and no sound timer of its own.
#pragma once

#include <cstdint>

#include "Vcl.h"

class TForm3 : public vcl::TForm {
public:
    explicit TForm3(vcl::TComponent* AOwner);
    static const vcl::FormClassInfo& ClassInfo();

    // The class looks the same in both builds, so that every unit of a program that includes
    // this header agrees on it; Image1, TWK4321 and Timer1 stay empty in the level menu, whose
    // layout has none of them.
    vcl::TImage* Image1 = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    vcl::TLabel* Label5 = nullptr;
    vcl::TLabel* Label6 = nullptr;
    vcl::TLabel* Label7 = nullptr;
    vcl::TLabel* Label8 = nullptr;
    vcl::TLabel* Label9 = nullptr;
    vcl::TLabel* Label10 = nullptr;
    vcl::TMediaPlayer* TWK4321 = nullptr;
    vcl::TPanel* BotPanel = nullptr;
    vcl::TImage* ImageStart = nullptr;
    vcl::TImage* FlagImage = nullptr;
    vcl::TPaintBox* DenBox = nullptr;
    vcl::TPaintBox* GbrBox = nullptr;
    vcl::TPaintBox* GerBox = nullptr;
    vcl::TPaintBox* PolBox = nullptr;
    vcl::TPaintBox* OkBox = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TImage* Image2 = nullptr;
    vcl::TImage* HomeImage = nullptr;
    vcl::TPaintBox* HomeBox = nullptr;
    vcl::TTimer* Timer1 = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void DenBoxMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void DenBoxMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void DenBoxMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image1MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void Timer1Timer(vcl::TObject* Sender);

    // Returns the highlighted button, if any, to its normal look; no button is highlighted after.
    void RestoreAboutBox();
    // Lang 1..4: the ten lines of that language; any other number changes nothing.
    void ShowAboutText(std::int16_t Lang);

    vcl::TLabel* Line(int n) const;          // Label1..Label10 by number, else nullptr
    vcl::TPaintBox* ButtonOf(int tag) const;  // the button with that Tag (1..6), else nullptr

private:
    enum class Look { Normal, Hover, Pressed };
    // Copies the cell of a look from its strip picture onto the button; nothing for another Tag.
    void DrawLook(int tag, Look look);
    void ClickSound();  // plays the click sound when the sound switch is on
};

extern TForm3* Form3;

// Tag of the button drawn in its hover look, 0 when none.
extern std::int16_t AboutHover;
// Where a cell is drawn on a bar button and on the home button.
extern vcl::TRect FlagRect;
extern vcl::TRect HomeRect;
// The click-sound switch read when a button is pressed: the library's own switch, set by
// SHOWABOUTTWK and cleared by the box's timer; in the level menu, the program's switch.
extern bool SoundOn;
