// Pointer shapes. Cursors live as long as the process, across resets of the window system, since
// the modules that made them may keep them in tables of their own.
#include <array>
#include <deque>

#include "WinSysState.h"

namespace win {

struct Cursor {
    std::optional<SystemCursor> system;
    gfx::CursorImage image;
};

namespace {

std::mutex cursorsMutex;

std::deque<Cursor>& Custom() {
    static auto* d = new std::deque<Cursor>;  // stable addresses
    return *d;
}

Cursor* SystemCursors() {
    static Cursor* all = [] {
        auto* a = new std::array<Cursor, 6>;
        const SystemCursor kinds[] = {SystemCursor::Arrow, SystemCursor::HourGlass, SystemCursor::IBeam,
                                      SystemCursor::Cross, SystemCursor::SizeAll, SystemCursor::No};
        for (int i = 0; i < 6; ++i) (*a)[i].system = kinds[i];
        return a->data();
    }();
    return all;
}

}  // namespace

HCURSOR LoadSystemCursor(SystemCursor c) { return &SystemCursors()[static_cast<int>(c)]; }

HCURSOR CreateCursor(const gfx::CursorImage& image) {
    std::lock_guard lock(cursorsMutex);
    Custom().push_back(Cursor{std::nullopt, image});
    return &Custom().back();
}

void SetCursor(HCURSOR c) {
    System& s = Sys();
    if (!c) c = LoadSystemCursor(SystemCursor::Arrow);
    if (s.cursor == c) return;
    s.cursor = c;
    Be().SetCursor(c);
}

HCURSOR GetCursor() {
    HCURSOR c = Sys().cursor;
    return c ? c : LoadSystemCursor(SystemCursor::Arrow);
}

const gfx::CursorImage* CursorImageOf(HCURSOR c) { return c && !c->system ? &c->image : nullptr; }

std::optional<SystemCursor> SystemCursorOf(HCURSOR c) {
    if (!c) return SystemCursor::Arrow;
    return c->system;
}

}  // namespace win
