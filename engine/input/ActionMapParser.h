#pragma once
// Internal to ActionMap: turns one parsed JSON document into an ActionMap, collecting every
// problem with its JSON pointer instead of stopping at the first.
#include "engine/input/ActionMap.h"

#include <nlohmann/json_fwd.hpp>

namespace engine {

class ActionMapParser {
 public:
  explicit ActionMapParser(std::string file) : file_(std::move(file)) {}

  // Fills `map` from `root`; returns the problems found (empty when the map is valid).
  ContentErrors Run(const nlohmann::json& root, ActionMap& map);

 private:
  void Error(const std::string& pointer, std::string reason);
  void CheckFields(const nlohmann::json& object, const std::string& pointer,
                   std::initializer_list<std::string_view> allowed);
  void ParseControllers(const nlohmann::json& list, ActionMap& map);
  void ParseAction(const nlohmann::json& value, const std::string& pointer, ActionMap& map);
  std::optional<InputBinding> ParseBinding(const nlohmann::json& value, const std::string& pointer,
                                           const ActionMap& map);
  bool ParseSource(const nlohmann::json& value, const std::string& pointer, const ActionMap& map,
                   InputBinding& binding);
  void ParseOptions(const nlohmann::json& value, const std::string& pointer, InputBinding& binding);
  std::optional<float> Number(const nlohmann::json& object, const std::string& pointer, const char* field);

  std::string file_;
  ContentErrors errors_;
};

}  // namespace engine
