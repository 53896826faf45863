// The level menu program's block: one edition of LEVMENU from its start to its end.
#pragma once

// Runs the program with its command line; returns the exit code.
int LevmenuMain(int argc, char** argv);
