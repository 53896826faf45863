#include "Aboutu.h"

#include "AboutTexts.h"

#ifdef TWK_ABOUT_IN_MENU
#include "Mainu.h"
// The level menu's home-page form, not the library's product-line panel that lies beside this file.
#include "../menu/Homeu.h"
#else
#pragma GCC visibility push(default)
#include "abouttwk.h"
#pragma GCC visibility pop
#include "Homeu.h"
#endif

using namespace vcl;

TForm3* Form3 = nullptr;
std::int16_t AboutHover = 0;
TRect FlagRect;
TRect HomeRect;
#ifndef TWK_ABOUT_IN_MENU
bool SoundOn = false;
#endif

namespace {

constexpr int OkTag = 5;
constexpr int HomeTag = 6;

// A bar cell's right edge by Tag (1..5); its left edge lies 44 to the left.
constexpr int FlagCellRight[] = {0, 59, 119, 182, 245, 412};
constexpr int FlagCellWidth = 44;
constexpr int FlagBandHeight = 34;  // rows of one look in the flag strip
constexpr int FlagCellHeight = 33;
constexpr int HomeCellWidth = 120;
constexpr int HomeCellHeight = 40;

}  // namespace

const FormClassInfo& TForm3::ClassInfo() {
    static const FormClassInfo info{
        "TForm3",
#ifdef TWK_ABOUT_IN_MENU
        "AboutuMenu.dfm",
#else
        "Aboutu.dfm",
#endif
        {
#ifndef TWK_ABOUT_IN_MENU
            Field("Image1", &TForm3::Image1),
#endif
            Field("Label1", &TForm3::Label1),
            Field("Label2", &TForm3::Label2),
            Field("Label3", &TForm3::Label3),
            Field("Label4", &TForm3::Label4),
            Field("Label5", &TForm3::Label5),
            Field("Label6", &TForm3::Label6),
            Field("Label7", &TForm3::Label7),
            Field("Label8", &TForm3::Label8),
            Field("Label9", &TForm3::Label9),
            Field("Label10", &TForm3::Label10),
#ifndef TWK_ABOUT_IN_MENU
            Field("TWK4321", &TForm3::TWK4321),
#endif
            Field("BotPanel", &TForm3::BotPanel),
            Field("ImageStart", &TForm3::ImageStart),
            Field("FlagImage", &TForm3::FlagImage),
            Field("DenBox", &TForm3::DenBox),
            Field("GbrBox", &TForm3::GbrBox),
            Field("GerBox", &TForm3::GerBox),
            Field("PolBox", &TForm3::PolBox),
            Field("OkBox", &TForm3::OkBox),
            Field("Panel1", &TForm3::Panel1),
            Field("Image2", &TForm3::Image2),
            Field("HomeImage", &TForm3::HomeImage),
            Field("HomeBox", &TForm3::HomeBox),
#ifndef TWK_ABOUT_IN_MENU
            Field("Timer1", &TForm3::Timer1),
#endif
        },
        {
            Handler("FormCreate", &TForm3::FormCreate),
            Handler("FormActivate", &TForm3::FormActivate),
            Handler("DenBoxMouseMove", &TForm3::DenBoxMouseMove),
            Handler("DenBoxMouseDown", &TForm3::DenBoxMouseDown),
            Handler("DenBoxMouseUp", &TForm3::DenBoxMouseUp),
            Handler("Image1MouseMove", &TForm3::Image1MouseMove),
#ifndef TWK_ABOUT_IN_MENU
            Handler("Timer1Timer", &TForm3::Timer1Timer),
#endif
        },
    };
    return info;
}

TForm3::TForm3(TComponent* AOwner) : TForm(AOwner) {
    LoadForm(this);
#ifndef TWK_ABOUT_IN_MENU
    // The player is opened on the wave-audio device alone as the box is created. A device that
    // cannot be opened leaves the player closed and the box silent instead of failing the box:
    // the sound is an extra, the box is what the caller asked for.
    try {
        TWK4321->Open();
    } catch (const EMCIDeviceError&) {
    }
#endif
}

TLabel* TForm3::Line(int n) const {
    switch (n) {
        case 1: return Label1;
        case 2: return Label2;
        case 3: return Label3;
        case 4: return Label4;
        case 5: return Label5;
        case 6: return Label6;
        case 7: return Label7;
        case 8: return Label8;
        case 9: return Label9;
        case 10: return Label10;
        default: return nullptr;
    }
}

TPaintBox* TForm3::ButtonOf(int tag) const {
    switch (tag) {
        case 1: return DenBox;
        case 2: return GbrBox;
        case 3: return GerBox;
        case 4: return PolBox;
        case 5: return OkBox;
        case 6: return HomeBox;
        default: return nullptr;
    }
}

void TForm3::FormCreate(TObject*) {
    FlagRect = Rect(0, 0, FlagCellWidth, FlagCellHeight);
    HomeRect = Rect(0, 0, HomeCellWidth, HomeCellHeight);
#ifdef TWK_ABOUT_IN_MENU
    // Once, from where the main window is now; nothing keeps the lower edge on the screen.
    SetTop(Main->Top() - 50);
    if (Top() < 0) SetTop(0);
    SetLeft(static_cast<int>(Round((Screen->Width() - Width()) / 2.0)));
#endif
}

void TForm3::FormActivate(TObject*) {
    // After painting, every button shows the picture beneath it, its normal look.
    Application->ProcessMessages();
    AboutHover = 0;
}

void TForm3::DrawLook(int tag, Look look) {
    TPaintBox* box = ButtonOf(tag);
    if (!box) return;
    if (tag == HomeTag) {
        const int left = HomeCellWidth * static_cast<int>(look);
        box->Canvas()->CopyRect(HomeRect, HomeImage->Canvas(), Rect(left, 0, left + HomeCellWidth, HomeCellHeight));
        return;
    }
    const int right = FlagCellRight[tag];
    const int top = FlagBandHeight * static_cast<int>(look);
    box->Canvas()->CopyRect(FlagRect, FlagImage->Canvas(),
                            Rect(right - FlagCellWidth, top, right, top + FlagCellHeight));
}

void TForm3::RestoreAboutBox() {
    if (AboutHover >= 1 && AboutHover <= HomeTag) DrawLook(AboutHover, Look::Normal);
    AboutHover = 0;
}

void TForm3::ShowAboutText(std::int16_t Lang) {
    if (Lang < 1 || Lang > abouttexts::LanguageCount) return;
    for (int n = 1; n <= abouttexts::LineCount; ++n) Line(n)->SetCaption(abouttexts::Line(Lang, n));
}

void TForm3::ClickSound() {
#ifdef TWK_ABOUT_IN_MENU
    // The menu's click sound; a player whose open failed raises "No MCI device open".
    ::PlayClickSound();
#else
    if (SoundOn && TWK4321->IsOpen()) TWK4321->Play();
#endif
}

void TForm3::DenBoxMouseMove(TObject* Sender, TShiftState, int, int) {
    const int t = TagOf(Sender);
    if (AboutHover == t) return;
    RestoreAboutBox();
    DrawLook(t, Look::Hover);
    AboutHover = static_cast<std::int16_t>(t);
}

void TForm3::DenBoxMouseDown(TObject* Sender, TMouseButton, TShiftState, int, int) {
    DrawLook(TagOf(Sender), Look::Pressed);
    ClickSound();
}

// The release acts wherever the pointer is: a left press keeps the mouse for its button.
void TForm3::DenBoxMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    const int t = TagOf(Sender);
    DrawLook(t, Look::Hover);
    if (t < OkTag)
        ShowAboutText(static_cast<std::int16_t>(t));
    else if (t == HomeTag)
        HomeForm->ShowModal();
    else
        Close();
}

void TForm3::Image1MouseMove(TObject*, TShiftState, int, int) {
    if (AboutHover != 0) RestoreAboutBox();
}

// Ticks once in the box's life: the caller's sound switch holds only for the first 200 ms.
void TForm3::Timer1Timer(TObject*) {
    Timer1->SetEnabled(false);
    SoundOn = false;
}

#ifndef TWK_ABOUT_IN_MENU

// ---- The library's export ---------------------------------------------------------------------

namespace {

// The low byte carries the Boolean; the high byte is ignored.
bool SoundSwitch(std::uint16_t Sound) { return (Sound & 0xFF) != 0; }

// Freeing empties the reference, so that a request 2 or a repeated request 3 without a living
// pair does nothing instead of touching a freed form.
template <class F>
void Free(F*& form) {
    delete form;
    form = nullptr;
}

}  // namespace

std::int16_t SHOWABOUTTWK(std::int16_t Request, std::int16_t /*Reserved*/, std::uint16_t Sound) {
    // Nothing may cross into the caller's code: an error is shown by the library's error box.
    try {
        switch (Request) {
            case 1:
                SoundOn = SoundSwitch(Sound);
                HomeForm = NewForm<THomeForm>(Application);
                Form3 = NewForm<TForm3>(Application);
                break;
            case 2:
                SoundOn = SoundSwitch(Sound);
                if (Form3) Form3->ShowModal();
                break;
            case 3:
                Free(Form3);
                Free(HomeForm);
                break;
            default:
                break;
        }
    } catch (const std::exception& e) {
        if (Application) Application->ShowException(e);
    } catch (...) {
        if (Application) Application->ShowException(Exception("Unknown error in ABOUTTWK"));
    }
    return 0;
}

#endif
