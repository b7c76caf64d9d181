#pragma once
// Content files in a folder on disk. Reads are uncached; ContentLibrary caches what it parses.
#include <filesystem>

#include "engine/content/ContentSource.h"

namespace engine {

class DirectoryContentSource : public ContentSource {
 public:
  explicit DirectoryContentSource(std::filesystem::path root) : root_(std::move(root)) {}
  // Only regular files are read (FileReader), at most kContentFileLimit bytes each.
  Loaded Load(std::string_view file) const override;
  // Regular files below the root, recursively; unreadable folders are skipped.
  std::vector<std::string> List() const override;
  std::string Describe() const override { return root_.string(); }
  const std::filesystem::path& root() const { return root_; }

 private:
  // Where `file` is on disk: as written when it exists, else spelled as found ignoring case.
  std::filesystem::path Locate(std::string_view file) const;

  std::filesystem::path root_;
};

}  // namespace engine
