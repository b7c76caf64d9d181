#pragma once
// The program's policy for the files it writes (--log, --screenshot, --record-input,
// --audio-capture, --report): every place is checked before the run starts, so a place that cannot take
// the file ends the program with status 2 and one line before anything runs; a write that
// fails during the run (a full disk, /dev/full) is logged and makes the exit status 1.
#include <filesystem>
#include <optional>
#include <string>

#include "app/ProgramOptions.h"

// Why a file cannot be written at `path`, or nullopt when it can: the folder it goes into must
// exist and take files, and the path must not be a folder. Probes by opening (an existing file
// is not changed); a file made only for the probe is removed again.
std::optional<std::string> OutputPlaceProblem(const std::filesystem::path& path);

// The line to end with ("squadfall: --log /a/b.log: the folder /a does not exist") for the
// first output option whose place is unusable, or nullopt when all can be written.
std::optional<std::string> CheckOutputPlaces(const ProgramOptions& options);
