// The read-me form: the CD's information text and a picture OK button with three looks.
#pragma once

#include "Vcl.h"

class TReadform : public vcl::TForm {
public:
    explicit TReadform(vcl::TComponent* AOwner);
    static const vcl::FormClassInfo& ClassInfo();

    vcl::TImage* OK_Up = nullptr;
    vcl::TImage* OK_Hg = nullptr;
    vcl::TImage* OK_Dn = nullptr;
    vcl::TMemo* Memo1 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TImage* Image1 = nullptr;
    vcl::TPaintBox* OkBox = nullptr;

    void FormActivate(vcl::TObject* Sender);
    void OkBoxMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void FormMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);
    void OkBoxMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void OkBoxMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Button1Click(vcl::TObject* Sender);

private:
    // Copies OkRect of one look's picture onto OkRect of the button, straight to the screen.
    void DrawLook(vcl::TImage* look);
};

// The unit's globals with the values they have when the program is loaded, in one object so that
// each run of the program block can start from them again.
struct ReaduGlobals {
    TReadform* Readform = nullptr;
    int ReadHover = 0;       // 1 while the button shows its hover look
    vcl::TRect OkRect;       // the part of each OK picture that makes the button
};
extern ReaduGlobals Readu;

extern TReadform*& Readform;
extern int& ReadHover;
extern vcl::TRect& OkRect;
