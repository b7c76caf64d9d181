#pragma once
// A font as content names it: an installed family and style, found through fontconfig
// (fonts-dejavu-core gives "DejaVu Sans" in "Book", "Bold", "Oblique", ...). Registered as a
// record; LoadFont finds and reads the file.
//
//   { "kind": "asset", "type": "Font", "settings": { "family": "DejaVu Sans", "style": "Bold" } }
#include <string>

#include "engine/ui/Font.h"

namespace engine {

class TypeRegistry;

struct FontRecord {
  std::string family = "DejaVu Sans";
  std::string style;  // a fontconfig style name; empty: the family's regular face
};

// The font, or a null font with `error` as "field: reason" when the system has no TrueType
// file of that family and style (fontconfig's substitutes do not count) or the file cannot be
// read.
FontLoadResult LoadFont(const FontRecord& record);

// Registers FontRecord.
void RegisterFontRecord(TypeRegistry& registry);

}  // namespace engine
