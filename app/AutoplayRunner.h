#pragma once
// Autoplay: whole runs played by the bot on a headless game, one after another in one program,
// from the main menu through the post-game screens; the worlds chosen by --world take the runs
// in turn. Each run's bot starts its own random source from the seed plus the run's number, so
// the same seed, worlds and skill give the same runs. A progress line follows each run (a bar
// redrawn in place on a terminal), a summary ends the runs, and --report writes the JSON report.
//
// With --record-input the recording keeps what the bot decided each physics step (its input
// reaches no device) and is tagged with the runs' parameters before the first frame, and with
// the digest of the report and the rounds each run reached after the last. Such a recording
// replays as autoplay (--replay-input, with or without --autoplay): the same runs from the
// recorded parameters, the recorded decisions playing in the bot's place; the replay's report
// is then checked against the recorded digest.
#include <optional>
#include <string>

#include "app/ProgramOptions.h"

class GameStack;

// Plays the runs on `game` (built headless over a fresh data folder) and returns the exit
// status: 0 when every run ended at the menu again and the report was written, 1 otherwise.
// When replaying the recording of an autoplay run, also 1 when the replay's report differs.
int RunAutoplay(GameStack& game, const ProgramOptions& options);

// When `options.replayInput` names a recording of autoplay runs, turns autoplay on with the
// recorded worlds, runs, skill and seed. Returns a one-line problem (the program exits 2) when
// its tags are malformed, or when --autoplay asks to replay a recording not made by autoplay.
// A recording that cannot be read is left for the input setup to refuse.
std::optional<std::string> TakeAutoplayRecording(ProgramOptions& options);
