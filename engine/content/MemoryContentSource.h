#pragma once
// Content files held in memory: the loader's tests and the fuzzer build whole content folders
// from strings.
#include <map>

#include "engine/content/ContentSource.h"

namespace engine {

class MemoryContentSource : public ContentSource {
 public:
  // Adds or replaces `file` ("scenes/A.json").
  void Set(std::string file, std::string text) { files_[std::move(file)] = std::move(text); }
  void Remove(std::string_view file);
  Loaded Load(std::string_view file) const override;
  std::vector<std::string> List() const override;
  std::string Describe() const override { return "memory"; }

 private:
  std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace engine
