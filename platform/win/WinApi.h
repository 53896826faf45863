// Visibility of the window system's interface: the one shared library of a process that every
// module (program or library) links against, so all of them see one queue, one screen, one disk.
#pragma once

#if defined(TWKWIN_BUILDING)
#define TWKWIN_API __attribute__((visibility("default")))
#else
#define TWKWIN_API
#endif
