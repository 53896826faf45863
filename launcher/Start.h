// START's program block: the CD's start program from its start to its end.
#pragma once

// Runs the program with its command line; returns the exit code.
int StartMain(int argc, char** argv);
