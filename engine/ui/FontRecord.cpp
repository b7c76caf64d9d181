/*
 * Turns a family and style named in content into a loaded Font, through FindFontFile and then
 * Font::Load. Each error starts with the record field to correct, "family:" or "style:".
 */
#include "engine/ui/FontRecord.h"

#include <fmt/format.h>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/FontLocator.h"

namespace engine {

FontLoadResult LoadFont(const FontRecord& record) {
  if (record.family.empty()) return {nullptr, "family: a font needs a family name"};
  const FontMatch match = FindFontFile(record.family, record.style);
  // Tested before the general case, since here the family is installed and blaming it would
  // mislead.
  if (!match.path && match.familyFound)
    return {nullptr, fmt::format("style: the installed font '{}' has no TrueType face in style '{}'", record.family,
                                 record.style)};
  if (!match.path) {
    const std::string wanted = record.style.empty() ? record.family : record.family + " " + record.style;
    // An empty matched family means fontconfig offered no named candidate, so there is no closest
    // font to suggest.
    if (match.family.empty()) return {nullptr, fmt::format("family: no TrueType font '{}' is installed", wanted)};
    return {nullptr,
            fmt::format("family: no TrueType font '{}' is installed (the closest is '{}')", wanted, match.family)};
  }
  FontLoadResult loaded = Font::Load(*match.path);
  // The loader's error begins with the file path, so the field name is put in front.
  if (!loaded.font) loaded.error = "family: " + loaded.error;
  return loaded;
}

void RegisterFontRecord(TypeRegistry& registry) {
  registry.Record<FontRecord>("FontRecord").Field("family", &FontRecord::family).Field("style", &FontRecord::style);
}

}  // namespace engine
