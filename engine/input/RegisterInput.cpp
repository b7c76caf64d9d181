#include "engine/input/RegisterInput.h"

#include "engine/content/ContentFormats.h"
#include "engine/input/ActionMap.h"

namespace engine {

void RegisterInputContent(const ContentFormats& formats) {
  formats.validator.AddFileKind(ActionMap::kFileKind, [](const nlohmann::json& document, const std::string& file,
                                                         ContentLibrary&, ContentErrors& errors) {
    for (const ActionMapError& error : ActionMap::FromJson(document, file).errors)
      errors.Add(error.file, error.pointer, error.reason);
  });
}

}  // namespace engine
