// The desktop's virtual keys and characters for SDL's keys.
#pragma once

#include <SDL.h>

namespace win {

int VirtualKeyOf(SDL_Keycode key);  // 0 for keys the desktop has no code for
unsigned ShiftOf(Uint16 mod);       // ShiftShift, ShiftCtrl, ShiftAlt
// The character the desktop makes of a key that SDL sends no text for (Return, Escape,
// Backspace, Tab, Ctrl with a letter); 0 for the others.
unsigned char ControlCharOf(int vk, unsigned shift);

}  // namespace win
