#pragma once
// Checks on the pictures the offscreen tests write: a frame of the game written as a PNG must be
// a real picture (enough distinct colours), not a flat or missing one.
#include <filesystem>
#include <string>

#include "app/GameStack.h"

namespace app_testing {

// Distinct colours in a PNG (0 when it cannot be read).
int DistinctColours(const std::filesystem::path& file);

// Writes the frame `game` drew last as `folder`/`name`.png and expects it to hold at least
// `minColours` distinct colours; a failed write fails the test with the renderer's reason.
void ExpectShot(GameStack& game, const std::filesystem::path& folder, const std::string& name, int minColours);

}  // namespace app_testing
