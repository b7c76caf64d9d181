/*
 * Turns JSON text into a checked set of actions and controllers, and looks entries up by name.
 * Load feeds Parse, which feeds FromJson; each stage returns early with its own error, so a later
 * stage only sees input the earlier one accepted.
 */
#include "engine/input/ActionMap.h"

#include "engine/content/JsonReader.h"
#include "engine/core/FileReader.h"
#include "engine/input/ActionMapParser.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// An action map is a few kilobytes of JSON.
constexpr std::uint64_t kMaxFileBytes = 1ull << 20;

}  // namespace

ActionMapLoad ActionMap::Load(const std::string& path) {
  const FileReader::Text file = FileReader::ReadText(path, kMaxFileBytes);
  if (!file) {
    ActionMapLoad failed;
    failed.errors.Add(path, "", file.error->reason);
    return failed;
  }
  return Parse(file.text, path);
}

ActionMapLoad ActionMap::Parse(std::string_view text, const std::string& file) {
  // Checked here as well because callers can pass text that never went through Load. Exactly
  // 1048576 bytes still passes.
  if (text.size() > kMaxFileBytes) {
    ActionMapLoad failed;
    failed.errors.Add(
        file, "", fmt::format("is {} bytes, more than the {} bytes this file may have", text.size(), kMaxFileBytes));
    return failed;
  }
  std::string problem;
  const std::optional<nlohmann::json> root = JsonReader::Parse(text, problem);
  if (!root) {
    ActionMapLoad failed;
    failed.errors.Add(file, "", fmt::format("not valid JSON ({})", problem));
    return failed;
  }
  return FromJson(*root, file);
}

ActionMapLoad ActionMap::FromJson(const nlohmann::json& root, const std::string& file) {
  ActionMap map;
  ActionMapLoad result;
  result.errors = ActionMapParser(file).Run(root, map);
  // The parser fills the local map in place, so after an error it may be partly filled and is
  // dropped here.
  if (result.errors.empty()) result.map = std::move(map);
  return result;
}

std::optional<int> ActionMap::FindAction(std::string_view name) const {
  // Linear scan; with duplicate names the lowest index wins. The index is a position in Actions().
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (actions_[i].name == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::optional<int> ActionMap::FindController(std::string_view tag) const {
  for (size_t i = 0; i < controllers_.size(); ++i) {
    if (controllers_[i].tag == tag) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace engine
