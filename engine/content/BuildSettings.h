#pragma once
// The ordered scene list of content/build.json. Each scene has a name (its file is
// scenes/<name>.json) and a build index; an entry without "index" gets the next index after the
// highest one used so far, in list order. Indices may leave gaps.
//
//   { "scenes": [ { "name": "Start", "index": 0 }, { "name": "MainMenu", "index": 24 },
//                 { "name": "World0_2" } ] }          // World0_2 gets 25
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"

namespace engine {

class BuildSettings {
 public:
  struct Entry {
    std::string name;
    int index = 0;
  };

  // The list described by `document` (the parsed build.json), or nullopt with every problem
  // added under `file`. Names and indices are unique; indices are 0 or more.
  static std::optional<BuildSettings> FromJson(const nlohmann::json& document, std::string_view file,
                                               ContentErrors& errors);

  // The build index the program starts at.
  static constexpr int kFirstScene = 0;

  // Entries in list order.
  const std::vector<Entry>& scenes() const { return scenes_; }
  std::optional<int> IndexOf(std::string_view name) const;
  // The scene at `index`, or nullptr.
  const std::string* NameAt(int index) const;
  // The file of a scene: "scenes/<name>.json".
  static std::string SceneFile(std::string_view name);

 private:
  std::vector<Entry> scenes_;
};

}  // namespace engine
