// A dialog with every kind of control of the class library, for the screenshot that people look
// at. Shows the form, writes the file named by its argument once everything is on the screen,
// and runs until it is closed or ended.
#include <cstdio>

#include "Vcl.h"

using namespace vcl;

namespace {

// Every control is owned by the form, whatever its parent.
template <class C>
C* Add(TWinControl* parent, int left, int top, int width, int height) {
    // Asking the parent for its form makes that form the owner even when the parent is a panel.
    // Passing the panel instead would tie the control's life to the panel.
    C* c = new C(parent->ParentForm());
    c->SetParent(parent);
    c->SetBounds(left, top, width, height);
    return c;
}

void Build(TForm& f) {
    f.SetCaption("All controls");
    f.SetBorderStyle(bsDialog);
    f.SetBorderIcons(biSystemMenu);
    // The size of 100 by 100 is provisional; the two client sizes below replace it, so the area
    // for controls is 520 by 360 whatever the frame takes.
    f.SetBounds(120, 90, 100, 100);
    f.SetClientWidth(520);
    f.SetClientHeight(360);

    // Zero width and height are enough here because a label sizes itself to its caption by
    // default.
    auto* title = Add<TLabel>(&f, 12, 10, 0, 0);
    // A single ampersand underlines the next letter as the access key; a doubled one is drawn as
    // one ampersand.
    title->SetCaption("&Levels for Command && Conquer:");

    auto* list = Add<TListBox>(&f, 12, 28, 150, 120);
    list->SetIntegralHeight(true);
    for (const char* s : {"ACTMAN.MAP", "SCG13EA.MAP", "ARMAGDN.MAP", "ASSASSIN.MAP", "BACKFL~1.MAP", "BETRAYAL.MAP",
                          "CHEMBROS.MAP", "DIE~1.MAP", "ESCAPE.MAP", "FORTRESS.MAP", "HIGHLAND.MAP", "MHQ.MAP"})
        list->Items()->Add(s);
    // Indexes count from 0, so 2 selects ARMAGDN.MAP. The items must be in the list before one can
    // be selected.
    list->SetItemIndex(2);

    auto* memoLabel = Add<TLabel>(&f, 174, 10, 0, 0);
    memoLabel->SetCaption("&Description:");
    auto* memo = Add<TMemo>(&f, 174, 28, 200, 120);
    memo->SetScrollBars(ssVertical);
    memo->Lines()->SetTextFromLines({"ARMAGEDDON", "", "A level for two to eight", "players: rivers, bridges",
                                     "and a northern plateau.", "", "Build your base before", "the enemy does.", "",
                                     "Tip: guard the bridges.", "", "Written for the CD."});

    auto* panel = Add<TPanel>(&f, 386, 28, 122, 120);
    panel->SetBevelInner(bvLowered);
    panel->SetCaption("Panel");
    auto* image = Add<TImage>(panel, 8, 8, 40, 30);
    image->Picture()->Bitmap()->LoadFromResourceName("halves.bmp");
    auto* paintBox = Add<TPaintBox>(panel, 60, 8, 52, 30);
    // The pointer is captured by value because painting happens after Build has returned and its
    // local variables are gone.
    paintBox->OnPaint = [paintBox](TObject*) {
        TCanvas* c = paintBox->Canvas();
        c->Pen()->SetColor(clNavy);
        c->Brush()->SetColor(clYellow);
        c->Rectangle(0, 0, 52, 30);
        c->MoveTo(0, 0);
        c->LineTo(52, 30);
    };
    auto* copy = Add<TPanel>(panel, 24, 84, 73, 25);
    copy->SetBevelWidth(2);
    copy->SetColor(clBlack);
    copy->Font()->SetColor(clRed);
    copy->SetCaption("Copy");

    auto* bevel = Add<TBevel>(&f, 12, 160, 496, 2);
    bevel->SetShape(bsTopLine);

    auto* dirLabel = Add<TLabel>(&f, 12, 172, 0, 0);
    dirLabel->SetCaption("&Folders:");
    auto* dirs = Add<TDirectoryListBox>(&f, 12, 190, 150, 98);
    dirs->SetIntegralHeight(true);
    auto* driveLabel = Add<TLabel>(&f, 12, 296, 0, 0);
    driveLabel->SetCaption("Dri&ves:");
    auto* drives = Add<TDriveComboBox>(&f, 12, 312, 150, 21);
    // Choosing a drive now changes the folder list, so the list has to be created first.
    drives->SetDirList(dirs);

    Add<TBevel>(&f, 174, 190, 200, 25);
    auto* fileLabel = Add<TLabel>(&f, 178, 196, 192, 13);
    // With automatic sizing the label would shrink to its text, and centring within 192 pixels
    // would show nothing.
    fileLabel->SetAutoSize(false);
    fileLabel->SetAlignment(taCenter);
    fileLabel->SetCaption("ARMAGDN.MAP");

    auto* frame = Add<TPanel>(&f, 174, 224, 200, 23);
    frame->SetBevelOuter(bvLowered);
    frame->SetBorderStyle(bsSingle);
    frame->SetColor(clWhite);
    frame->SetCaption("A single border");

    auto* ok = Add<TButton>(&f, 433, 272, 75, 25);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    auto* cancel = Add<TBitBtn>(&f, 419, 306, 89, 29);
    cancel->SetCaption("&Check");
    cancel->Glyph()->LoadFromResourceName("check.bmp");
    // The bitmap holds two pictures side by side, for the enabled and the disabled button.
    cancel->SetNumGlyphs(2);
    auto* off = Add<TButton>(&f, 340, 306, 70, 29);
    off->SetCaption("Disabled");
    off->SetEnabled(false);

    // A timer is no control and has neither parent nor bounds, so it bypasses Add and gets just
    // its owner.
    auto* timer = new TTimer(&f);
    timer->SetInterval(1000);
    auto* player = Add<TMediaPlayer>(&f, 0, 0, 0, 0);
    player->SetVisible(false);

    f.SetActiveControl(ok);
}

}  // namespace

int main(int argc, char** argv) {
    InitModule();
    SetCommandLine(argc, argv);
    TForm* form = nullptr;
    Application->SetTitle("Showcase");
    Application->CreateForm(form);
    Build(*form);
    form->Show();
    // Queued messages, a full repaint and the flush come before the file is written. Written
    // earlier, the file could announce a form that is still half drawn.
    Application->ProcessMessages();
    form->Repaint();
    win::FlushPresents();
    // Without an argument, or when the file cannot be opened, the form still runs.
    if (argc > 1)
        if (FILE* f = std::fopen(argv[1], "w")) {
            std::fputs("shown\n", f);
            std::fclose(f);
        }
    Application->Run();
    DoneModule();
    return 0;
}
