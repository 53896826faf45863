// The about library's units on the test kit: a host program that makes SHOWABOUTTWK requests
// when a test asks, as START does, and helpers to read the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Gfx.h"
#include "TestKit.h"
#include "Vcl.h"

namespace abouttest {

// Starts the host: the library's module (application, screen, pop-up hints on) and a message
// loop, no form of its own.
void StartHost(testkit::Program& p, const testkit::Launch& launch = {});

// Makes a request from the host's message loop and returns when the program is idle again: a
// request 2 returns with the box showing, since its modal loop is then the program's loop.
void Request(testkit::Program& p, std::int16_t request, std::uint16_t sound = 0);
// How many requests have returned to the host so far.
int RequestsReturned(testkit::Program& p);

// Runs f on the program's thread from its message loop; returns once the program is idle again,
// also when f is still running a modal showing.
void PostToProgram(testkit::Program& p, std::function<void()> f);

// Screen point of a point in a control's client coordinates; the centre of a control.
gfx::Point ScreenPoint(testkit::Program& p, vcl::TControl* control, int x, int y);
gfx::Point CentreOf(testkit::Program& p, vcl::TControl* control);

gfx::Surface Crop(const gfx::Surface& s, const gfx::Rect& r);
bool SamePixels(const gfx::Surface& a, const gfx::Surface& b);
// A picture of the module's resources as 32-bit pixels.
gfx::Surface ResourcePicture(const std::string& name);

}  // namespace abouttest
