/*
 * Shows the information form and paints its OK button by copying one of three pictures onto a
 * paint box. ReadHover records whether the hover look is showing, so mouse moves redraw only on a
 * change. FormActivate must run before any drawing, because it sets the rectangle that DrawLook
 * uses.
 */
#include "Readu.h"

#include "Mainu.h"

using namespace vcl;

ReaduGlobals Readu;

TReadform*& Readform = Readu.Readform;
int& ReadHover = Readu.ReadHover;
TRect& OkRect = Readu.OkRect;

const FormClassInfo& TReadform::ClassInfo() {
    static const FormClassInfo info{
        "TReadform",
        "Readu.dfm",
        {
            Field("OK_Up", &TReadform::OK_Up),
            Field("OK_Hg", &TReadform::OK_Hg),
            Field("OK_Dn", &TReadform::OK_Dn),
            Field("Memo1", &TReadform::Memo1),
            Field("Button1", &TReadform::Button1),
            Field("Panel1", &TReadform::Panel1),
            Field("Image1", &TReadform::Image1),
            Field("OkBox", &TReadform::OkBox),
        },
        {
            Handler("FormActivate", &TReadform::FormActivate),
            Handler("OkBoxMouseMove", &TReadform::OkBoxMouseMove),
            Handler("FormMouseMove", &TReadform::FormMouseMove),
            Handler("OkBoxMouseDown", &TReadform::OkBoxMouseDown),
            Handler("OkBoxMouseUp", &TReadform::OkBoxMouseUp),
            Handler("Button1Click", &TReadform::Button1Click),
        },
    };
    return info;
}

TReadform::TReadform(TComponent* AOwner) : TForm(AOwner) { LoadForm(this); }

// One rectangle serves as source and target, so the button must sit at the same place in each
// picture as in the box.
void TReadform::DrawLook(TImage* look) { OkBox->Canvas()->CopyRect(OkRect, look->Canvas(), OkRect); }

// Each showing repaints the whole form, so the button starts again in its normal look.
void TReadform::FormActivate(TObject*) {
    // OkBoxMouseUp closes the form with ReadHover still 1; without this reset, the first move over
    // the button at the next showing would not light it.
    ReadHover = 0;
    OkRect = Rect(0, 0, 46, 30);
}

void TReadform::OkBoxMouseMove(TObject*, TShiftState, int, int) {
    if (ReadHover == 1) return;
    DrawLook(OK_Hg);
    ReadHover = 1;
}

void TReadform::FormMouseMove(TObject*, TShiftState, int, int) {
    if (ReadHover == 0) return;
    DrawLook(OK_Up);
    ReadHover = 0;
}

void TReadform::OkBoxMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    DrawLook(OK_Dn);
    PlayClickSound();
}

void TReadform::OkBoxMouseUp(TObject*, TMouseButton, TShiftState, int, int) {
    DrawLook(OK_Hg);
    Close();
}

void TReadform::Button1Click(TObject*) { Close(); }
