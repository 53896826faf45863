// The about library's units on the test kit: a host program that makes SHOWABOUTTWK requests
// when a test asks, as START does, and helpers to read the screen.
#pragma once

#include <cstdint>

#include "Gfx.h"
#include "KitHelpers.h"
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

using testkit::CentreOf;
using testkit::Crop;
using testkit::PostToProgram;
using testkit::ResourcePicture;
using testkit::SamePixels;
using testkit::ScreenPoint;

}  // namespace abouttest
