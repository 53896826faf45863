// The sixteen texts that make one language edition of the level menu, in the edition's code page.
// Each edition links its own set, generated at build time from menu/editions/<code>.txt.
#pragma once

#include <string>

namespace editions {

// The slots, in the order of the edition files' lines.
enum Slot : int {
    MainCaption = 1,      // caption of Main
    AboutHint = 2,        // hint of AboutBox
    ExitHint = 3,         // hint of ExitBox
    InfoHint = 4,         // hint of InfoBox
    CopyHint = 5,         // hint of CopyPanel
    CopyCaption = 6,      // caption of CopyPanel
    Img1Hint = 7,         // hints of img1..img5
    Img2Hint = 8,
    Img3Hint = 9,
    Img4Hint = 10,
    Img5Hint = 11,
    NoDescription = 12,   // the line shown for a level without description
    CopyFormCaption = 13, // caption of CopyForm
    OkCaption = 14,       // caption of CopyForm's OkPan
    CancelCaption = 15,   // caption of CopyForm's CancelPan
    CopyErrorText = 16,   // the error box after a failed copy
};
constexpr int SlotCount = 16;

// The text of a slot (1..16) in the edition's code page; an empty text for any other number.
const std::string& Text(int slot);
// The edition's language code ("DEN", "GBR", "GER", "POL") and the code page of its texts.
const char* Code();
int CodePage();

}  // namespace editions
