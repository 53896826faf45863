/*
 * Hands the command line to StartMain and returns its exit code.
 */
#include "Start.h"

int main(int argc, char** argv) { return StartMain(argc, argv); }
