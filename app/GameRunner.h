#pragma once
#include "app/ProgramOptions.h"

// Builds the world, runs frames until the game quits or the frame limit is reached, and returns
// the program's exit status.
int RunGame(const ProgramOptions& options);
