// The about box as the about library builds it: centred on the screen by its layout, with a
// catcher picture under everything, its own click-sound player and a timer that switches the
// library's sound off once; its home button opens the product-line panel. The library's export
// lives here too, beside the box it creates.
#include "Aboutu.h"

#pragma GCC visibility push(default)
#include "abouttwk.h"
#pragma GCC visibility pop
#include "Homeu.h"

using namespace vcl;

namespace {
bool LibrarySoundOn = false;  // set by SHOWABOUTTWK, cleared by the box's timer
}  // namespace

bool& SoundOn = LibrarySoundOn;

const FormClassInfo& TForm3::ClassInfo() {
    static const FormClassInfo info = [] {
        FormClassInfo i = SharedClassInfo("Aboutu.dfm");
        i.fields.push_back(Field("Image1", &TForm3::Image1));
        i.fields.push_back(Field("TWK4321", &TForm3::TWK4321));
        i.fields.push_back(Field("Timer1", &TForm3::Timer1));
        i.handlers.push_back(Handler("Timer1Timer", &TForm3::Timer1Timer));
        return i;
    }();
    return info;
}

TForm3::TForm3(TComponent* AOwner) : TForm(AOwner) {
    LoadForm(this);
    // The player is opened on the wave-audio device alone as the box is created. A device that
    // cannot be opened leaves the player closed and the box silent instead of failing the box:
    // the sound is an extra, the box is what the caller asked for.
    try {
        TWK4321->Open();
    } catch (const EMCIDeviceError&) {
    }
}

// The layout's screen-centre setting places the box when it is shown.
void TForm3::PlaceBox() {}

void TForm3::ClickSound() {
    if (SoundOn && TWK4321->IsOpen()) TWK4321->Play();
}

void TForm3::ShowHomeForm() { HomeForm->ShowModal(); }

// Ticks once in the box's life: the caller's sound switch holds only for the first 200 ms.
void TForm3::Timer1Timer(TObject*) {
    Timer1->SetEnabled(false);
    SoundOn = false;
}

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
