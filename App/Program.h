#pragma once

namespace App {
// The whole program: parses options, runs the game, returns the exit code.
int RunProgram(int argc, char** argv);
}
