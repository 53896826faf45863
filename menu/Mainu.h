// The level menu's main window: games, levels, descriptions, the Copy button, the hint line, the
// click sound and the picture menu bar.
#pragma once

#include <cstdint>
#include <string_view>

#include "Vcl.h"

class TMain : public vcl::TForm {
public:
    explicit TMain(vcl::TComponent* AOwner);
    // The same window from another layout text (tests of the layout-dependent set-up).
    TMain(vcl::TComponent* AOwner, std::string_view layoutText);
    static const vcl::FormClassInfo& ClassInfo();

    vcl::TImage* Image2 = nullptr;
    vcl::TBevel* Bevel2 = nullptr;
    vcl::TLabel* HintLabel = nullptr;
    vcl::TImage* MenuHg = nullptr;
    vcl::TImage* MenuDn = nullptr;
    vcl::TMediaPlayer* MediaPlayer1 = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TImage* MenuUp = nullptr;
    vcl::TPaintBox* HelpBox = nullptr;
    vcl::TPaintBox* AboutBox = nullptr;
    vcl::TPaintBox* InfoBox = nullptr;
    vcl::TPaintBox* ExitBox = nullptr;
    vcl::TPanel* Lev1 = nullptr;
    vcl::TPanel* Lev2 = nullptr;
    vcl::TPanel* Lev3 = nullptr;
    vcl::TPanel* Lev4 = nullptr;
    vcl::TPanel* Lev5 = nullptr;
    vcl::TImage* img1 = nullptr;
    vcl::TImage* img2 = nullptr;
    vcl::TImage* img3 = nullptr;
    vcl::TImage* img4 = nullptr;
    vcl::TImage* img5 = nullptr;
    vcl::TListBox* LevelList = nullptr;
    vcl::TMemo* TextBox = nullptr;
    vcl::TPanel* CopyPanel = nullptr;

    void FormCreate(vcl::TObject* Sender);
    void FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action);
    void ApplicationHint(vcl::TObject* Sender);
    void img1MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void img1MouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void LevelListClick(vcl::TObject* Sender);
    void CopyPanelMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void CopyPanelMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void HelpBoxMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void HelpBoxMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void HelpBoxMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image2MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void RestoreMenuBar();

    // The game panel Lev1..Lev5 and the menu bar's paint box by Tag (HelpItem .. ExitItem).
    vcl::TPanel* GamePanel(int game) const;
    vcl::TPaintBox* MenuBox(int tag) const;

private:
    // Copies the item's rectangle of one strip picture onto its paint box, straight to the screen.
    void DrawMenuItem(int tag, vcl::TImage* strip);
    // Replaces the level list by the lines of the list file of a game.
    void LoadLevelList(int game);
};

// The unit's globals with the values they have when the program is loaded. They live in one
// object so that each run of the program block can start from these values again.
struct MainuGlobals {
    TMain* Main = nullptr;

    // Program-wide state of the menu, set by the main window.
    vcl::ShortString CdDrive;      // the CD's drive letter, empty when the argument is too short
    bool SoundOn = false;          // the click sound is on
    std::int16_t CurrentGame = 0;  // 1..5, or 0 while no game is chosen
    vcl::ShortString LevelDir;     // CdDrive and the folder literal of CurrentGame, ending in "\"
    vcl::ShortString LevelName;    // base name of the level entry chosen last

    // The menu bar: the item lit in its hover look (0 none), and each item's rectangle in the
    // strip pictures and on its paint box, by Tag.
    int MenuHover = 0;
    vcl::TRect MenuSource[5];
    vcl::TRect MenuDest[5];
};
extern MainuGlobals Mainu;

// The globals by their own names.
extern TMain*& Main;
extern vcl::ShortString& CdDrive;
extern bool& SoundOn;
extern std::int16_t& CurrentGame;
extern vcl::ShortString& LevelDir;
extern vcl::ShortString& LevelName;
extern int& MenuHover;
extern vcl::TRect (&MenuSource)[5];
extern vcl::TRect (&MenuDest)[5];

// The menu bar's items by Tag. HELP lies outside the bar and is never seen.
constexpr int HelpItem = 1, AboutItem = 2, InfoItem = 3, ExitItem = 4;

// The folder literal of a game (":\LEVELS\C_AND_C\" for game 1), appended to CdDrive; empty for
// any other number.
const char* GameFolder(int game);
// The part of a level entry before its first "."; the whole entry when it has none.
vcl::ShortString LevelBaseName(const vcl::ShortString& entry);
// The click sound: when SoundOn, Main's player plays UP.WAV without waiting (it raises
// "No MCI device open" when its open failed at start-up).
void PlayClickSound();
