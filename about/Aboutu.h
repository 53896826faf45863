// The publisher's about box: ten lines that the four flag buttons switch among Danish, English,
// German and Polish, an OK button and a home button, all drawn from strip pictures.
// One unit for two builds: Aboutu.cpp holds what both share, and each build adds one small file
// of its own: AboutuLibrary.cpp for the about library (its catcher picture, player and sound timer,
// and the export), AboutuMenu.cpp for the level menu (the box places itself under the menu's main
// window, plays the menu's click sound and opens the menu's home-page form).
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
    void Timer1Timer(vcl::TObject* Sender);  // the about library's build only

    // Returns the highlighted button, if any, to its normal look; no button is highlighted after.
    void RestoreAboutBox();
    // Lang 1..4: the ten lines of that language; any other number changes nothing.
    void ShowAboutText(std::int16_t Lang);

    vcl::TLabel* Line(int n) const;          // Label1..Label10 by number, else nullptr
    vcl::TPaintBox* ButtonOf(int tag) const;  // the button with that Tag (1..6), else nullptr

private:
    enum class Look { Normal, Hover, Pressed };
    // The bindings of both builds, with the layout of one; each build's ClassInfo adds its own.
    static vcl::FormClassInfo SharedClassInfo(const char* resource);
    // Copies the cell of a look from its strip picture onto the button; nothing for another Tag.
    void DrawLook(int tag, Look look);

    // What each build does its own way.
    void PlaceBox();      // at creation, after the cell rectangles are set
    void ClickSound();    // plays the click sound when the sound switch is on
    void ShowHomeForm();  // the home button's form, shown modally
};

// The unit's globals with the values they have when the program is loaded, in one object so that
// each run of the level menu's program block can start from them again. In the about library they
// live as long as the library.
struct AboutuGlobals {
    TForm3* Form3 = nullptr;
    // Tag of the button drawn in its hover look, 0 when none.
    std::int16_t AboutHover = 0;
    // Where a cell is drawn on a bar button and on the home button.
    vcl::TRect FlagRect;
    vcl::TRect HomeRect;
};
extern AboutuGlobals Aboutu;

extern TForm3*& Form3;
extern std::int16_t& AboutHover;
extern vcl::TRect& FlagRect;
extern vcl::TRect& HomeRect;
// The click-sound switch read when a button is pressed: the library's own switch, set by
// SHOWABOUTTWK and cleared by the box's timer; in the level menu, the program's switch.
extern bool& SoundOn;
