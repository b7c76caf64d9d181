#pragma once
// Resource paths and the content folder. A resource path names a file below the content folder
// without its ".json" ("templates/Enemy" is templates/Enemy.json): '/'-separated, relative,
// no "." or ".." parts, no empty parts. A path is written as its file is spelled; one that
// matches no file exactly names the file spelled the same but for ASCII case, as on a
// case-insensitive file system (no two content paths differ only in case; the validator checks).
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
  // True when `a` and `b` differ at most in the case of ASCII letters.
  static bool SameIgnoringCase(std::string_view a, std::string_view b);
  // The content folder: $SF_CONTENT_DIR when set, else the first "content" folder holding a
  // build.json found walking up from the running executable's folder, else from the working
  // folder. Nullopt when none is found.
  static std::optional<std::filesystem::path> FindDefault();
};

}  // namespace engine
