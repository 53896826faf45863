/*
 * Passes the command line to LevmenuMain and returns its result.
 */
#include "Levmenu.h"

int main(int argc, char** argv) { return LevmenuMain(argc, argv); }
