#include "engine/ui/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <fstream>

namespace engine {
namespace {

constexpr std::array<const char*, 4> kKnownPaths = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",  // Debian, Ubuntu
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",           // Fedora, Alpine
    "/usr/share/fonts/TTF/DejaVuSans.ttf",              // Arch
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
};

bool Readable(const std::string& path) { return std::ifstream(path, std::ios::binary).good(); }

// The file of fontconfig's best match for `pattern`, if it is a TrueType file we can read.
std::optional<std::string> Match(FcConfig* config, const char* pattern) {
  std::optional<std::string> found;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!query) return found;
  FcConfigSubstitute(config, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, query, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      std::string path(reinterpret_cast<const char*>(file));
      const bool trueType = path.size() > 4 && (path.ends_with(".ttf") || path.ends_with(".TTF"));
      if (trueType && Readable(path)) found = std::move(path);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(query);
  return found;
}

}  // namespace

std::optional<std::string> FindSystemFontPath() {
  for (const char* path : kKnownPaths)
    if (Readable(path)) return std::string(path);
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<std::string> found = Match(config, "DejaVu Sans");
  if (!found) found = Match(config, "sans-serif");
  FcConfigDestroy(config);
  return found;
}

}  // namespace engine
