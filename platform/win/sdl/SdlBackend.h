// The backend on SDL2: one borderless SDL window for each shown top-level window, placed in
// screen coordinates, with our frame drawn inside; input, pointers and the window icon.
#pragma once

#include <memory>
#include <string>

#include "WinSys.h"

namespace win {

// nullptr (and the reason in *error) when SDL cannot open a display.
std::unique_ptr<Backend> CreateSdlBackend(std::string* error);

}  // namespace win
