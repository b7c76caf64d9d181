#pragma once
// Finding the UI's system font: the first readable file among a fixed list of the places
// where distributions install DejaVu Sans (fonts-dejavu-core on Debian), else the file
// fontconfig matches for "DejaVu Sans", else any sans-serif font fontconfig knows.
#include <optional>
#include <string>

namespace engine {

// The path of the font to use, or nullopt when the system has none.
std::optional<std::string> FindSystemFontPath();

}  // namespace engine
