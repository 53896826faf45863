// Key codes: SDL's keys to the desktop's virtual keys.
#include "SdlKeys.h"

#include "WinSys.h"

namespace win {

// SDL's codes for letters and digits are consecutive ASCII values, letters in lower case, so an
// offset is enough: SDLK_c gives 'A' + 2 = 'C'. On 0 the backend drops the key event.
int VirtualKeyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + (k - SDLK_F1);
    // SDL puts keypad 0 after keypad 9, so it can't join this range and has its own case below.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return VK_NUMPAD1 + (k - SDLK_KP_1);
    switch (k) {
        case SDLK_BACKSPACE: return VK_BACK;
        case SDLK_TAB: return VK_TAB;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return VK_RETURN;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return VK_SHIFT;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return VK_CONTROL;
        case SDLK_LALT:
        case SDLK_RALT: return VK_MENU;
        case SDLK_ESCAPE: return VK_ESCAPE;
        case SDLK_SPACE: return VK_SPACE;
        case SDLK_PAGEUP: return VK_PRIOR;
        case SDLK_PAGEDOWN: return VK_NEXT;
        case SDLK_END: return VK_END;
        case SDLK_HOME: return VK_HOME;
        case SDLK_LEFT: return VK_LEFT;
        case SDLK_UP: return VK_UP;
        case SDLK_RIGHT: return VK_RIGHT;
        case SDLK_DOWN: return VK_DOWN;
        case SDLK_INSERT: return VK_INSERT;
        case SDLK_DELETE: return VK_DELETE;
        case SDLK_KP_0: return VK_NUMPAD0;
        default: return 0;
    }
}

// Each KMOD mask covers the left and right key, so either one sets the bit.
unsigned ShiftOf(Uint16 mod) {
    unsigned s = 0;
    if (mod & KMOD_SHIFT) s |= ShiftShift;
    if (mod & KMOD_CTRL) s |= ShiftCtrl;
    if (mod & KMOD_ALT) s |= ShiftAlt;
    return s;
}

// Takes VirtualKeyOf's result, not an SDL code. These four keys ignore the modifiers.
unsigned char ControlCharOf(int vk, unsigned shift) {
    switch (vk) {
        case VK_BACK: return 8;
        case VK_TAB: return 9;
        case VK_RETURN: return 13;
        case VK_ESCAPE: return 27;
        default: break;
    }
    // Ctrl+C gives 67 - 65 + 1 = 3, with or without Shift; holding Alt as well gives 0.
    if ((shift & ShiftCtrl) && !(shift & ShiftAlt) && vk >= 'A' && vk <= 'Z') return static_cast<unsigned char>(vk - 'A' + 1);
    return 0;
}

}  // namespace win
