/*
 * Sets up the menu window and turns mouse events into choices of game, level and dialog.
 * FormCreate must run first, since it fills the drive letter, the sound switch, the menu
 * rectangles and the first level list that the other handlers read. Choosing a game records
 * CurrentGame and LevelDir and reloads the list; choosing an entry records LevelName, shows its
 * description and reveals the Copy button. The menu bar is painted by hand from three strip
 * pictures, with MenuHover remembering which item is lit. This state lives in one global object,
 * which the sound routine and other units share.
 */
#include "Mainu.h"

#include <iterator>

#include "Aboutu.h"
#include "Copyu.h"
#include "Editions.h"
#include "Readu.h"
#include "Settings.h"

using namespace vcl;

MainuGlobals Mainu;

// These references are bound once, to members of Mainu. A new run assigns fresh values into the
// same object, so they stay valid; replacing the object by another one would leave them pointing
// at the old state.
TMain*& Main = Mainu.Main;
ShortString& CdDrive = Mainu.CdDrive;
bool& SoundOn = Mainu.SoundOn;
std::int16_t& CurrentGame = Mainu.CurrentGame;
ShortString& LevelDir = Mainu.LevelDir;
ShortString& LevelName = Mainu.LevelName;
int& MenuHover = Mainu.MenuHover;
TRect (&MenuSource)[5] = Mainu.MenuSource;
TRect (&MenuDest)[5] = Mainu.MenuDest;

namespace {

// The launch argument is the launch token, the edition's three-letter language code and the
// CD's drive letter.
constexpr std::size_t LanguageCodeLength = 3;
// The index counts from 0, and the - 1 drops the terminating zero that std::size counts in the
// token. A token of 8 characters would give 8 + 3 = 11, so the drive letter would be the twelfth
// character.
constexpr std::size_t LaunchDriveIndex = std::size(settings::LaunchToken) - 1 + LanguageCodeLength;

const std::string& EditionText(int slot) { return editions::Text(slot); }

// Busy work shows the hourglass; whatever ends it, also an error, shows the default pointer again.
class BusyPointer {
public:
    explicit BusyPointer(std::function<void()> atEnd = {}) : atEnd_(std::move(atEnd)) {
        Screen->SetCursor(crHourGlass);
    }
    // The pointer is reset before atEnd_ runs. Because this also happens while an error unwinds,
    // atEnd_ must not throw: an exception leaving a destructor ends the program.
    ~BusyPointer() {
        Screen->SetCursor(crDefault);
        if (atEnd_) atEnd_();
    }
    // A copy would run the end work twice and reset the pointer while the first object is still
    // busy.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    std::function<void()> atEnd_;
};

}  // namespace

const char* GameFolder(int game) {
    switch (game) {
        case 1: return ":\\LEVELS\\C_AND_C\\";
        case 2: return ":\\LEVELS\\DESCENT\\";
        case 3: return ":\\LEVELS\\DOOM\\";
        case 4: return ":\\LEVELS\\DUKE\\";
        case 5: return ":\\LEVELS\\WARCRAFT\\";
        default: return "";
    }
}

ShortString LevelBaseName(const ShortString& entry) {
    const std::string& s = entry.str();
    // With no dot, find gives npos and substr keeps the whole entry. "MAP.ONE.WAD" gives "MAP",
    // and an entry that starts with a dot gives an empty name.
    return ShortString(std::string_view(s).substr(0, s.find('.')));
}

void PlayClickSound() {
    // Main is null until the program block creates the window, and the player has a file only when
    // FormCreate found sound switched on.
    if (!SoundOn || !Main) return;
    Main->MediaPlayer1->Play();
}

const FormClassInfo& TMain::ClassInfo() {
    static const FormClassInfo info{
        "TMain",
        "Mainu.dfm",
        {
            Field("Image2", &TMain::Image2),
            Field("Bevel2", &TMain::Bevel2),
            Field("HintLabel", &TMain::HintLabel),
            Field("MenuHg", &TMain::MenuHg),
            Field("MenuDn", &TMain::MenuDn),
            Field("MediaPlayer1", &TMain::MediaPlayer1),
            Field("Panel1", &TMain::Panel1),
            Field("MenuUp", &TMain::MenuUp),
            Field("HelpBox", &TMain::HelpBox),
            Field("AboutBox", &TMain::AboutBox),
            Field("InfoBox", &TMain::InfoBox),
            Field("ExitBox", &TMain::ExitBox),
            Field("Lev1", &TMain::Lev1),
            Field("Lev2", &TMain::Lev2),
            Field("Lev3", &TMain::Lev3),
            Field("Lev4", &TMain::Lev4),
            Field("Lev5", &TMain::Lev5),
            Field("img1", &TMain::img1),
            Field("img2", &TMain::img2),
            Field("img3", &TMain::img3),
            Field("img4", &TMain::img4),
            Field("img5", &TMain::img5),
            Field("LevelList", &TMain::LevelList),
            Field("TextBox", &TMain::TextBox),
            Field("CopyPanel", &TMain::CopyPanel),
        },
        {
            Handler("FormCreate", &TMain::FormCreate),
            Handler("FormClose", &TMain::FormClose),
            Handler("img1MouseDown", &TMain::img1MouseDown),
            Handler("img1MouseUp", &TMain::img1MouseUp),
            Handler("LevelListClick", &TMain::LevelListClick),
            Handler("CopyPanelMouseDown", &TMain::CopyPanelMouseDown),
            Handler("CopyPanelMouseUp", &TMain::CopyPanelMouseUp),
            Handler("HelpBoxMouseMove", &TMain::HelpBoxMouseMove),
            Handler("HelpBoxMouseDown", &TMain::HelpBoxMouseDown),
            Handler("HelpBoxMouseUp", &TMain::HelpBoxMouseUp),
            Handler("Image2MouseMove", &TMain::Image2MouseMove),
        },
    };
    return info;
}

TMain::TMain(TComponent* AOwner) : TForm(AOwner) { LoadForm(this); }

TMain::TMain(TComponent* AOwner, std::string_view layoutText) : TForm(AOwner) {
    LoadFormText(*this, ClassInfo(), layoutText, "Mainu.dfm");
}

// Numbers outside 1..5 give null, so callers test the result before using the panel.
TPanel* TMain::GamePanel(int game) const {
    switch (game) {
        case 1: return Lev1;
        case 2: return Lev2;
        case 3: return Lev3;
        case 4: return Lev4;
        case 5: return Lev5;
        default: return nullptr;
    }
}

TPaintBox* TMain::MenuBox(int tag) const {
    switch (tag) {
        case HelpItem: return HelpBox;
        case AboutItem: return AboutBox;
        case InfoItem: return InfoBox;
        case ExitItem: return ExitBox;
        default: return nullptr;
    }
}

// The order of the steps decides which of them an error skips: an error escapes to the default
// error box and the rest of the set-up is not done.
void TMain::FormCreate(TObject*) {
    // The tags index both tables directly. Each source and target pair has the same size, so
    // CopyRect does not stretch: AboutItem takes x 83 to 184 from the strip, 101 wide, and draws
    // it at 0 to 101.
    MenuSource[HelpItem] = Rect(3, 1, 83, 29);
    MenuDest[HelpItem] = Rect(0, 0, 80, 28);
    MenuSource[AboutItem] = Rect(83, 1, 184, 29);
    MenuDest[AboutItem] = Rect(0, 0, 101, 28);
    MenuSource[InfoItem] = Rect(185, 1, 256, 29);
    MenuDest[InfoItem] = Rect(0, 0, 71, 28);
    MenuSource[ExitItem] = Rect(257, 1, 326, 29);
    MenuDest[ExitItem] = Rect(0, 0, 69, 28);

    SetCaption(EditionText(editions::MainCaption));

    if (Height() > 474) Image2->SetStretch(true);

    const std::string argument = ParamCount() >= 1 ? ParamStr(1) : std::string();
    // The size test must be strictly greater for the index to exist. The letter is stored without
    // its colon, because the path literals begin with one: "D" and GameFolder(3) make
    // "D:\LEVELS\DOOM\" with the closing backslash included.
    CdDrive = argument.size() > LaunchDriveIndex ? ShortString(argument[LaunchDriveIndex]) : ShortString();

    std::string waveAudio;
    {
        // A bare file name makes TIniFile look in the Windows directory.
        TIniFile ini("SYSTEM.INI");
        waveAudio = ini.ReadString("mci", "WaveAudio", "*");
    }
    // The "*" is the default handed to ReadString, so getting it back means that no WaveAudio
    // driver is entered and the player is left unopened.
    SoundOn = waveAudio != "*";

    if (SoundOn) {
        MediaPlayer1->SetFileName(CdDrive + ":\\INSTALL\\" + "UP.WAV");
        // If this raises, SoundOn is already true while CurrentGame is still 0 and the list is
        // empty; LevelListClick has a branch for that state.
        MediaPlayer1->Open();
    }

    // The handler captures this window, so the window must exist for as long as the application
    // can report hints.
    Application->OnHint = [this](TObject* Sender) { ApplicationHint(Sender); };

    AboutBox->SetHint(EditionText(editions::AboutHint));
    ExitBox->SetHint(EditionText(editions::ExitHint));
    InfoBox->SetHint(EditionText(editions::InfoHint));
    CopyPanel->SetHint(EditionText(editions::CopyHint));
    CopyPanel->SetCaption(EditionText(editions::CopyCaption));
    img1->SetHint(EditionText(editions::Img1Hint));
    img2->SetHint(EditionText(editions::Img2Hint));
    img3->SetHint(EditionText(editions::Img3Hint));
    img4->SetHint(EditionText(editions::Img4Hint));
    img5->SetHint(EditionText(editions::Img5Hint));

    CurrentGame = 1;

    {
        BusyPointer busy;
        LevelDir = CdDrive + GameFolder(1);
        LevelList->Items()->LoadFromFile((CdDrive + ":\\INSTALL" + "\\LV" + "1" + ".TXT").str());
        LevelList->SetItemIndex(-1);
    }

    Screen->SetCursors(1, LoadCursorResource("cursor_1.cur"));
}

// The splash is created first and is merely hidden while this window is shown, so the program has
// to be told to end here.
void TMain::FormClose(TObject*, TCloseAction&) { Application->Terminate(); }

void TMain::ApplicationHint(TObject*) { HintLabel->SetCaption(Application->Hint()); }

void TMain::img1MouseDown(TObject* Sender, TMouseButton, TShiftState, int, int) {
    const int n = TagOf(Sender);
    // The release handler also returns early for the current game, so a panel lowered here would
    // not be raised again.
    if (n == CurrentGame) return;
    if (TPanel* panel = GamePanel(n)) panel->SetBevelOuter(bvLowered);
}

// The pictures share this handler through their Tag. With game 1 current, a click on the picture
// tagged 3 sets CurrentGame to 3, points LevelDir at the DOOM folder, loads LV3.TXT and finally
// raises Lev3.
void TMain::img1MouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    PlayClickSound();
    const int n = TagOf(Sender);
    if (n == CurrentGame) return;
    CurrentGame = static_cast<std::int16_t>(n);
    LevelDir = CdDrive + GameFolder(n);
    TextBox->Clear();
    // LevelName still names a level of the previous game, so Copy stays hidden until an entry of
    // the new list is clicked.
    CopyPanel->SetVisible(false);
    // A list file that cannot be read still leaves the default pointer and the raised panel.
    BusyPointer busy([this, n] {
        if (TPanel* panel = GamePanel(n)) panel->SetBevelOuter(bvRaised);
    });
    LoadLevelList(n);
}

void TMain::LoadLevelList(int game) {
    const ShortString path = CdDrive + ":\\INSTALL" + "\\LV" + std::string_view(IntToStr(game)) + ".TXT";
    LevelList->Items()->LoadFromFile(path.str());
    // No entry is selected after loading; LevelListClick treats the -1 as nothing chosen.
    LevelList->SetItemIndex(-1);
}

void TMain::LevelListClick(TObject*) {
    TextBox->Clear();
    const int index = LevelList->ItemIndex();
    if (index < 0) return;
    LevelName = LevelBaseName(LevelList->Items()->Get(index));

    // Without a chosen game (the set-up stopped early) there is no description to look for.
    bool hasPath = true;
    ShortString path;
    // Game 1 keeps each level in a folder of its own, where the description may have any name, so
    // the first *.TXT found is taken. The other games have the text beside the level under its
    // base name: "E1.WAD" of game 3 leads to "E1.TXT" in the DOOM folder.
    if (CurrentGame == 1) {
        ShortString found;
        TSearchRec search;
        const ShortString pattern = CdDrive + GameFolder(1) + LevelName + "\\*.TXT";
        if (FindFirst(pattern.str(), faAnyFile, search) == 0) {
            found = search.Name;
            // A search is closed only when FindFirst succeeded, as a failed one leaves nothing
            // open.
            FindClose(search);
        }
        path = CdDrive + GameFolder(1) + LevelName + "\\" + found;
    } else if (CurrentGame >= 2 && CurrentGame <= 5) {
        path = CdDrive + GameFolder(CurrentGame) + LevelName + ".TXT";
    } else {
        hasPath = false;
    }

    // Both are shown before the text is read, so an error in reading it still leaves the level
    // ready to copy.
    TextBox->SetVisible(true);
    CopyPanel->SetVisible(true);

    if (hasPath && FileExists(path.str()))
        TextBox->Lines()->LoadFromFile(path.str());
    else
        TextBox->Lines()->Add(EditionText(editions::NoDescription));
}

void TMain::CopyPanelMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    PlayClickSound();
    CopyPanel->SetBevelOuter(bvLowered);
}

void TMain::CopyPanelMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    // The panel is raised first because ShowModal does not return until the dialog has closed.
    CopyPanel->SetBevelOuter(bvRaised);
    CopyForm->ShowModal();
}

// ---- The picture menu bar ---------------------------------------------------------------------

void TMain::DrawMenuItem(int tag, TImage* strip) {
    TPaintBox* box = MenuBox(tag);
    // This test also keeps tags outside 1..4 from indexing the rectangle tables.
    if (!box) return;
    box->Canvas()->CopyRect(MenuDest[tag], strip->Canvas(), MenuSource[tag]);
}

void TMain::RestoreMenuBar() {
    if (MenuHover >= AboutItem && MenuHover <= ExitItem) DrawMenuItem(MenuHover, MenuUp);
    MenuHover = 0;
}

void TMain::HelpBoxMouseMove(TObject* Sender, TShiftState, int, int) {
    const int tag = TagOf(Sender);
    if (tag == MenuHover) return;
    // The old item must be restored while MenuHover still names it. Moving from 2 to 4 redraws 2
    // from MenuUp, lights 4 from MenuHg and then stores 4; further moves over 4 return at once
    // without drawing.
    RestoreMenuBar();
    DrawMenuItem(tag, MenuHg);
    MenuHover = tag;
}

void TMain::HelpBoxMouseDown(TObject* Sender, TMouseButton, TShiftState, int, int) {
    DrawMenuItem(TagOf(Sender), MenuDn);
    PlayClickSound();
}

void TMain::HelpBoxMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    switch (TagOf(Sender)) {
        case AboutItem:
            // The normal look is drawn before the modal call, otherwise the item would stay
            // pressed for as long as the dialog is open.
            DrawMenuItem(AboutItem, MenuUp);
            Form3->ShowModal();
            break;
        case InfoItem:
            DrawMenuItem(InfoItem, MenuUp);
            Readform->ShowModal();
            break;
        case ExitItem:
            Application->Terminate();
            break;
        default:
            break;
    }
}

void TMain::Image2MouseMove(TObject*, TShiftState, int, int) {
    if (MenuHover != 0) RestoreMenuBar();
}
