/*
 * Adds action maps to content validation by parsing each document with ActionMap::FromJson and
 * keeping only its errors; the parsed map is dropped.
 */
#include "engine/input/RegisterInput.h"

#include "engine/content/ContentFormats.h"
#include "engine/input/ActionMap.h"

namespace engine {

void RegisterInputContent(const ContentFormats& formats) {
  formats.validator.AddFileKind(
      ActionMap::kFileKind, [](const nlohmann::json& document, const std::string& file, ContentLibrary&,
                               ContentErrors& errors) { errors.Append(ActionMap::FromJson(document, file).errors); });
}

}  // namespace engine
