#pragma once
// The action map: named actions with their bindings and press times, and the custom
// controllers the bindings may refer to. Loaded from JSON (format in engine/input/README.md);
// every problem is reported as file, JSON pointer and reason, and a map with any problem is
// not returned.
#include "engine/content/ContentErrors.h"
#include "engine/input/CustomController.h"
#include "engine/input/InputBinding.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ActionDef {
  std::string name;
  float shortPressTime = 0.25f;  // seconds; a press released within this time is a short press
  float longPressTime = 0.5f;    // seconds; a press held this long is a long press
  std::vector<InputBinding> bindings;
};

struct CustomControllerDef {
  std::string tag;
  std::vector<CustomElementDef> elements;
};

struct ActionMapLoad;

class ActionMap {
 public:
  // Reads and parses the file at `path`: a regular file of at most 1 MiB (a folder, pipe or
  // device is refused without being read).
  static ActionMapLoad Load(const std::string& path);
  // Parses `text`, which is refused above the 1 MiB that Load reads; `file` names the source in
  // errors.
  static ActionMapLoad Parse(std::string_view text, const std::string& file);
  // Reads an already parsed document (the content validator's check of the kind).
  static ActionMapLoad FromJson(const nlohmann::json& root, const std::string& file);
  // The content kind of action map files ("kind": "inputActions").
  static constexpr const char* kFileKind = "inputActions";

  const std::vector<ActionDef>& Actions() const { return actions_; }
  const std::vector<CustomControllerDef>& Controllers() const { return controllers_; }
  // Index of the action named `name` (exact, case-sensitive).
  std::optional<int> FindAction(std::string_view name) const;
  // Index of the custom controller tagged `tag`.
  std::optional<int> FindController(std::string_view tag) const;

 private:
  friend class ActionMapParser;
  std::vector<ActionDef> actions_;
  std::vector<CustomControllerDef> controllers_;
};

struct ActionMapLoad {
  std::optional<ActionMap> map;  // set only when `errors` is empty
  ContentErrors errors;
};

}  // namespace engine
