/*
 * Serves content from a map of names to texts, where a lookup tries the exact name first and then
 * a single match that differs only in case.
 */
#include "engine/content/MemoryContentSource.h"

#include "engine/content/ContentPaths.h"

namespace engine {

void MemoryContentSource::Remove(std::string_view file) {
  if (auto it = files_.find(file); it != files_.end()) files_.erase(it);
}

ContentSource::Loaded MemoryContentSource::Load(std::string_view file) const {
  // An exact match wins even when other spellings of the name are stored too.
  if (auto it = files_.find(file); it != files_.end()) return {it->second, {}};
  const std::string* found = nullptr;
  for (const auto& [name, text] : files_) {
    if (!ContentPaths::SameIgnoringCase(name, file)) continue;
    if (found) return {std::nullopt, "does not exist"};  // several spellings: none is meant
    found = &text;
  }
  if (!found) return {std::nullopt, "does not exist"};
  return {*found, {}};
}

std::vector<std::string> MemoryContentSource::List() const {
  std::vector<std::string> names;
  names.reserve(files_.size());
  // Names come out sorted, following the map's order.
  for (const auto& [name, text] : files_) names.push_back(name);
  return names;
}

}  // namespace engine
