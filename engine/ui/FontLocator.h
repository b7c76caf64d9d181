#pragma once
// Finding the UI's system font: the first readable file among a fixed list of the places
// where distributions install DejaVu Sans (fonts-dejavu-core on Debian), else the file
// fontconfig matches for "DejaVu Sans", else any sans-serif font fontconfig knows.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The path of the font to use, or nullopt when the system has none.
std::optional<std::string> FindSystemFontPath();

struct FontMatch {
  std::optional<std::string> path;  // the TrueType file, when the family is installed
  std::string family;               // the family fontconfig matched (may differ from the one asked)
  bool familyFound = false;         // that family is the one asked (the style may still differ)
};
// The TrueType file fontconfig matches for `family` in `style` (empty: the regular face; case
// does not matter in either); no path when the best match is of another family or style, or
// not a readable TrueType file.
FontMatch FindFontFile(std::string_view family, std::string_view style);

// One line saying what to install when fontconfig finds no readable TrueType font at all (every
// content font is looked up through it; FONTCONFIG_FILE chooses its configuration), or nullopt
// when it finds one.
std::optional<std::string> MissingFontsProblem();

}  // namespace engine
