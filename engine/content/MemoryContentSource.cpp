#include "engine/content/MemoryContentSource.h"

namespace engine {

void MemoryContentSource::Remove(std::string_view file) {
  if (auto it = files_.find(file); it != files_.end()) files_.erase(it);
}

ContentSource::Loaded MemoryContentSource::Load(std::string_view file) const {
  auto it = files_.find(file);
  if (it == files_.end()) return {std::nullopt, "does not exist"};
  return {it->second, {}};
}

std::vector<std::string> MemoryContentSource::List() const {
  std::vector<std::string> names;
  names.reserve(files_.size());
  for (const auto& [name, text] : files_) names.push_back(name);
  return names;
}

}  // namespace engine
