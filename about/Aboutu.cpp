/*
 * Drives the about box's six buttons from a single number, their Tag, which picks the paint box,
 * the cell in the strip picture and the action on release. Mouse moves store the highlighted Tag
 * in AboutHover, and the next move elsewhere reads it to put that button back to its normal look.
 * Drawing goes straight onto the button's canvas, so FormCreate has to set the target rectangles
 * before the first DrawLook. PlaceBox, ClickSound and ShowHomeForm are called here but defined by
 * each build.
 */
#include "Aboutu.h"

#include "AboutTexts.h"

using namespace vcl;

// The four names below are references into this object, so assigning a fresh AboutuGlobals to it
// resets them all at once.
AboutuGlobals Aboutu;

TForm3*& Form3 = Aboutu.Form3;
std::int16_t& AboutHover = Aboutu.AboutHover;
TRect& FlagRect = Aboutu.FlagRect;
TRect& HomeRect = Aboutu.HomeRect;

namespace {

// Tags below this one double as language numbers, so a flag's Tag goes to ShowAboutText unchanged.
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

// Returned by value, because the library's ClassInfo appends its own fields and handler before
// keeping the result.
FormClassInfo TForm3::SharedClassInfo(const char* resource) {
    return {
        "TForm3",
        resource,
        {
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
        },
        {
            Handler("FormCreate", &TForm3::FormCreate),
            Handler("FormActivate", &TForm3::FormActivate),
            Handler("DenBoxMouseMove", &TForm3::DenBoxMouseMove),
            Handler("DenBoxMouseDown", &TForm3::DenBoxMouseDown),
            Handler("DenBoxMouseUp", &TForm3::DenBoxMouseUp),
            Handler("Image1MouseMove", &TForm3::Image1MouseMove),
        },
    };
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
    PlaceBox();
}

void TForm3::FormActivate(TObject*) {
    // After painting, every button shows the picture beneath it, its normal look.
    Application->ProcessMessages();
    // Closing by OK leaves 5 here; without the reset, the first move over OK at the next showing
    // would return early and draw no highlight.
    AboutHover = 0;
}

void TForm3::DrawLook(int tag, Look look) {
    TPaintBox* box = ButtonOf(tag);
    if (!box) return;
    if (tag == HomeTag) {
        // The home strip holds its looks side by side: Hover copies columns 120 to 240.
        const int left = HomeCellWidth * static_cast<int>(look);
        box->Canvas()->CopyRect(HomeRect, HomeImage->Canvas(), Rect(left, 0, left + HomeCellWidth, HomeCellHeight));
        return;
    }
    const int right = FlagCellRight[tag];
    // The flag strip stacks its looks: Tag 2 in Hover gives right 119 and top 34, so the source is
    // (75, 34, 119, 67).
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

void TForm3::DenBoxMouseMove(TObject* Sender, TShiftState, int, int) {
    const int t = TagOf(Sender);
    // Moves within one button draw nothing, which also keeps the pressed look while the button is
    // held.
    if (AboutHover == t) return;
    // This must come before the new Tag is stored, since it reads the old one and then zeroes it.
    RestoreAboutBox();
    DrawLook(t, Look::Hover);
    AboutHover = static_cast<std::int16_t>(t);
}

void TForm3::DenBoxMouseDown(TObject* Sender, TMouseButton, TShiftState, int, int) {
    // Drawn before the sound, so the pressed look shows even if ClickSound raises.
    DrawLook(TagOf(Sender), Look::Pressed);
    ClickSound();
}

// The release acts wherever the pointer is: a left press keeps the mouse for its button.
void TForm3::DenBoxMouseUp(TObject* Sender, TMouseButton, TShiftState, int, int) {
    const int t = TagOf(Sender);
    DrawLook(t, Look::Hover);
    // Tags 1 to 4 switch the language, 6 opens the home form, and 5 closes the box.
    if (t < OkTag)
        ShowAboutText(static_cast<std::int16_t>(t));
    else if (t == HomeTag)
        ShowHomeForm();
    else
        Close();
}

void TForm3::Image1MouseMove(TObject*, TShiftState, int, int) {
    if (AboutHover != 0) RestoreAboutBox();
}
