// Visibility of the window system's interface: the one shared library of a process that every
// module (program or library) links against, so all of them see one queue, one screen, one disk.
// The library is built with hidden visibility; what its interface headers mark is exported, and
// the modules see the same marks, so that the classes' type information is the library's own.
#pragma once

#define TWKWIN_API __attribute__((visibility("default")))
