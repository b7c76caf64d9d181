/*
 * Maps content file names to paths below a root folder and reads or lists them. Load goes through
 * Locate, which tries the name as written and then searches folder by folder ignoring ASCII case.
 * List returns names relative to the root.
 */
#include "engine/content/DirectoryContentSource.h"

#include "engine/content/ContentPaths.h"
#include "engine/core/FileReader.h"

#include <algorithm>
#include <system_error>

namespace engine {
namespace {

// The entry of `folder` spelled as `name` but for ASCII case, when exactly one is.
std::optional<std::filesystem::path> FindIgnoringCase(const std::filesystem::path& folder, std::string_view name) {
  std::optional<std::filesystem::path> found;
  // With the error_code overloads a folder that cannot be opened gives no match instead of an
  // exception.
  std::error_code error;
  for (auto it = std::filesystem::directory_iterator(folder, error), end = std::filesystem::directory_iterator();
       !error && it != end; it.increment(error)) {
    if (!ContentPaths::SameIgnoringCase(it->path().filename().string(), name)) continue;
    // A second match makes the name ambiguous, so neither is chosen.
    if (found) return std::nullopt;
    found = it->path();
  }
  return found;
}

}  // namespace

std::filesystem::path DirectoryContentSource::Locate(std::string_view file) const {
  std::filesystem::path exact = root_ / std::filesystem::path(std::string(file));
  std::error_code error;
  // When existence cannot be determined, the path as written is returned and the read that follows
  // reports the trouble.
  if (std::filesystem::exists(exact, error) || error) return exact;
  // Part by part, keeping every part that exists as written.
  std::filesystem::path at = root_;
  std::size_t start = 0;
  // "models/Heavy.json" has 17 characters: the parts are 0-6 and 7-17, then `start` becomes 18 and
  // the loop ends.
  while (start <= file.size()) {
    std::size_t end = file.find('/', start);
    if (end == std::string_view::npos) end = file.size();
    const std::string_view part = file.substr(start, end - start);
    std::filesystem::path next = at / std::filesystem::path(std::string(part));
    if (!std::filesystem::exists(next, error)) {
      std::optional<std::filesystem::path> found = FindIgnoringCase(at, part);
      if (!found) return exact;
      next = std::move(*found);
    }
    at = std::move(next);
    start = end + 1;
  }
  return at;
}

ContentSource::Loaded DirectoryContentSource::Load(std::string_view file) const {
  FileReader::Text text = FileReader::ReadText(Locate(file), kContentFileLimit);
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
    // The generic form uses "/" on every platform, as content names do: below the root "content",
    // "content/scenes/Arena.json" becomes "scenes/Arena.json".
    if (it->is_regular_file(error)) files.push_back(it->path().lexically_relative(root_).generic_string());
  }
  // Directory iteration has no fixed order; sorting gives callers the same order on each run.
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace engine
