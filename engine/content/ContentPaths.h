#pragma once
// Resource paths and the content folder. A resource path names a file below the content folder
// without its ".json" ("templates/Enemy" is templates/Enemy.json): '/'-separated, relative,
// no "." or ".." parts, no empty parts; case matters.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class ContentPaths {
 public:
  static bool IsValidResourcePath(std::string_view path);
  // "templates/Enemy" -> "templates/Enemy.json".
  static std::string FileOf(std::string_view path);
  // The content folder: $SF_CONTENT_DIR when set, else the first "content" folder holding a
  // build.json found walking up from the running executable's folder, else from the working
  // folder. Nullopt when none is found.
  static std::optional<std::filesystem::path> FindDefault();
};

}  // namespace engine
