#pragma once
// Autoplay: whole runs played by the bot on a headless game, one after another in one program,
// from the main menu through the post-game screens; the worlds chosen by --world take the runs
// in turn. Each run's bot starts its own random source from the seed plus the run's number, so
// the same seed, worlds and skill give the same runs. A progress line follows each run (a bar
// redrawn in place on a terminal), a summary ends the runs, and --report writes the JSON report.
#include "app/ProgramOptions.h"

class GameStack;

// Plays the runs on `game` (built headless over a fresh data folder) and returns the exit
// status: 0 when every run ended at the menu again and the report was written, 1 otherwise.
int RunAutoplay(GameStack& game, const ProgramOptions& options);
