// The shell-open routine shared by START and LEVMENU: the one place of the system that calls the
// shell.
#pragma once

#include <cstdint>

#include "SysUtils.h"

// Opens a program, document or web address through the shell with the default verb, owned by the
// window of the application's main form; returns the shell's result unchanged (32 or less is a
// failure). Each string must fit a buffer of 80 bytes with its terminating zero: a longer one is
// refused with a failure result and nothing is opened, since a cut name could open something
// other than what the caller named.
std::int16_t RunProgram(const vcl::ShortString& FilePath, const vcl::ShortString& Params,
                        const vcl::ShortString& Dir, std::int16_t ShowCmd);
