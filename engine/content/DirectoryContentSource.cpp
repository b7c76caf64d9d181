#include "engine/content/DirectoryContentSource.h"

#include "engine/core/FileReader.h"

#include <algorithm>
#include <system_error>

namespace engine {

ContentSource::Loaded DirectoryContentSource::Load(std::string_view file) const {
  FileReader::Text text = FileReader::ReadText(root_ / std::filesystem::path(std::string(file)), kContentFileLimit);
  if (!text) return {std::nullopt, std::move(text.error->reason)};
  return {std::move(text.text), {}};
}

std::vector<std::string> DirectoryContentSource::List() const {
  std::vector<std::string> files;
  std::error_code error;
  auto it = std::filesystem::recursive_directory_iterator(
      root_, std::filesystem::directory_options::skip_permission_denied, error);
  if (error) return files;
  for (auto end = std::filesystem::recursive_directory_iterator(); it != end; it.increment(error)) {
    if (error) break;
    if (it->is_regular_file(error)) files.push_back(it->path().lexically_relative(root_).generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace engine
