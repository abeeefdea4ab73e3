/*
 * Passes the command line straight to RunProgram and returns its result as the exit status.
 */
#include "App/Program.h"

int main(int argc, char** argv) { return App::RunProgram(argc, argv); }
