#include "engine/input/ActionMap.h"

#include "engine/core/FileReader.h"
#include "engine/input/ActionMapParser.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>


namespace engine {
namespace {

// An action map is a few kilobytes of JSON.
constexpr std::uint64_t kMaxFileBytes = 1ull << 20;

}  // namespace

std::string ActionMapError::Text() const {
  return pointer.empty() ? fmt::format("{}: {}", file, reason) : fmt::format("{}: {}: {}", file, pointer, reason);
}

ActionMapLoad ActionMap::Load(const std::string& path) {
  const FileReader::Text file = FileReader::ReadText(path, kMaxFileBytes);
  if (!file) return {std::nullopt, {{path, "", file.error->reason}}};
  return Parse(file.text, path);
}

ActionMapLoad ActionMap::Parse(std::string_view text, const std::string& file) {
  if (text.size() > kMaxFileBytes)
    return {std::nullopt,
            {{file, "", fmt::format("is {} bytes, more than the {} bytes this file may have", text.size(), kMaxFileBytes)}}};
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    return {std::nullopt, {{file, "", fmt::format("not valid JSON ({})", e.what())}}};
  }
  return FromJson(root, file);
}

ActionMapLoad ActionMap::FromJson(const nlohmann::json& root, const std::string& file) {
  ActionMap map;
  ActionMapLoad result;
  result.errors = ActionMapParser(file).Run(root, map);
  if (result.errors.empty()) result.map = std::move(map);
  return result;
}

std::optional<int> ActionMap::FindAction(std::string_view name) const {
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
