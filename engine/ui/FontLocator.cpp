/*
 * Looks up font files through fixed paths and fontconfig, and accepts only files that the font
 * loader could open. Fontconfig answers a query with its closest font rather than failing, so
 * FindFontFile compares the names in the answer with those asked, while FindSystemFontPath takes
 * whatever fits. Each public function that needs fontconfig loads its own configuration and
 * destroys it before returning. Strings read from a pattern belong to that pattern, so they are
 * copied before it is destroyed.
 */
#include "engine/ui/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/FileReader.h"
#include "engine/ui/Font.h"

namespace engine {
namespace {

// Tried in this order before fontconfig, so a hit avoids loading its configuration.
constexpr std::array<const char*, 4> kKnownPaths = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",  // Debian, Ubuntu
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",           // Fedora, Alpine
    "/usr/share/fonts/TTF/DejaVuSans.ttf",              // Arch
    "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
};

// A regular file the font loader would read (opening a pipe or device here would block or
// read without end).
bool Readable(const std::string& path) { return FileReader::Open(path, Font::kMaxFileBytes).reader.has_value(); }

// The name test comes first, so other files are never opened. Only all-lower and all-upper
// extensions pass, and collections (.ttc) and .otf files are refused.
bool IsTrueTypeFile(const std::string& path) {
  return path.size() > 4 && (path.ends_with(".ttf") || path.ends_with(".TTF")) && Readable(path);
}

// The file of fontconfig's best match for `pattern`, if it is a TrueType file we can read.
std::optional<std::string> Match(FcConfig* config, const char* pattern) {
  std::optional<std::string> found;
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!query) return found;
  // Fontconfig expects both substitutions before a match: the first applies the configuration's
  // rules, the second fills in properties still unset.
  FcConfigSubstitute(config, query, FcMatchPattern);
  FcDefaultSubstitute(query);
  FcResult result = FcResultNoMatch;
  if (FcPattern* match = FcFontMatch(config, query, &result)) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      std::string path(reinterpret_cast<const char*>(file));
      if (IsTrueTypeFile(path)) found = std::move(path);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(query);
  return found;
}

// Compares byte by byte, ignoring case. The lambda takes unsigned char because std::tolower is
// undefined for negative values, which bytes of UTF-8 names can be where char is signed.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// `text` with fontconfig's pattern delimiters escaped.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    // In a pattern '-' starts the point size and ':' a property, so an unescaped family "Foo-12"
    // would be read as "Foo" at size 12; it becomes "Foo\-12".
    if (c == '\\' || c == '-' || c == ':' || c == ',' || c == '=') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

// Fills the result in stages, so a failure still tells how far it got: `family` alone means
// another font was closest, while familyFound without a path means that the style or the file did
// not fit. LoadFont builds its error messages from this.
FontMatch FindFontFile(std::string_view family, std::string_view style) {
  FontMatch found;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return found;
  std::string pattern = Escaped(family);
  if (!style.empty()) pattern += ":style=" + Escaped(style);
  FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (query) {
    FcConfigSubstitute(config, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, query, &result)) {
      FcChar8* matchedFamily = nullptr;
      // A face may list several family names (localised ones); any of them may be the one asked.
      bool sameFamily = false;
      for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch && matchedFamily; ++i) {
        const std::string_view name(reinterpret_cast<const char*>(matchedFamily));
        // The first listed name is the one reported, even when a later one equals the requested
        // family.
        if (i == 0) found.family = std::string(name);
        if (SameName(name, family)) sameFamily = true;
      }
      found.familyFound = sameFamily;
      // With no style asked, whichever face fontconfig picked is accepted and the loop below is
      // skipped.
      bool sameStyle = style.empty();
      FcChar8* matchedStyle = nullptr;
      for (int i = 0;
           !sameStyle && FcPatternGetString(match, FC_STYLE, i, &matchedStyle) == FcResultMatch && matchedStyle; ++i)
        sameStyle = SameName(reinterpret_cast<const char*>(matchedStyle), style);
      FcChar8* file = nullptr;
      if (sameFamily && sameStyle && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        std::string path(reinterpret_cast<const char*>(file));
        if (IsTrueTypeFile(path)) found.path = std::move(path);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(query);
  }
  FcConfigDestroy(config);
  return found;
}

std::optional<std::string> FindSystemFontPath() {
  for (const char* path : kKnownPaths)
    if (Readable(path)) return std::string(path);
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return std::nullopt;
  std::optional<std::string> found = Match(config, "DejaVu Sans");
  // Match does not compare family names, so the first query may already return a substitute. This
  // one runs only when that answer was not a readable .ttf file.
  if (!found) found = Match(config, "sans-serif");
  FcConfigDestroy(config);
  return found;
}

std::optional<std::string> MissingFontsProblem() {
  bool found = false;
  if (FcConfig* config = FcInitLoadConfigAndFonts()) {
    // An empty pattern matches every font, and the object set limits each listed entry to its file
    // path.
    FcPattern* everything = FcPatternCreate();
    FcObjectSet* files = FcObjectSetBuild(FC_FILE, nullptr);
    if (FcFontSet* fonts = everything && files ? FcFontList(config, everything, files) : nullptr) {
      // Stops at the first usable file, so a system with fonts opens few of them.
      for (int i = 0; !found && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
          found = IsTrueTypeFile(reinterpret_cast<const char*>(file));
      }
      FcFontSetDestroy(fonts);
    }
    if (files) FcObjectSetDestroy(files);
    if (everything) FcPatternDestroy(everything);
    FcConfigDestroy(config);
  }
  // A configuration that fails to load also leaves `found` false and yields the message.
  if (found) return std::nullopt;
  return std::string(
      "fontconfig finds no TrueType font, and the game's text needs one; install a font and "
      "fontconfig (on Debian: apt-get install fonts-dejavu-core fontconfig)");
}

}  // namespace engine
