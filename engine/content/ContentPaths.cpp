/*
 * Checks resource paths, turns them into file names and finds the content folder. FindDefault
 * tries the environment first, then walks up from the executable's folder and at last from the
 * working folder, using SearchUpwards for both walks. The path functions work on text alone and do
 * not touch the disk.
 */
#include "engine/content/ContentPaths.h"

#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::optional<std::filesystem::path> SearchUpwards(std::filesystem::path from) {
  std::error_code error;
  for (int hops = 0; hops < 16 && !from.empty(); ++hops) {
    const std::filesystem::path candidate = from / "content";
    // With an error_code a folder that cannot be read gives false instead of an exception, so the
    // walk goes on upwards.
    if (std::filesystem::is_regular_file(candidate / "build.json", error)) return candidate;
    const std::filesystem::path parent = from.parent_path();
    // The root is its own parent, so the walk ends there.
    if (parent == from) break;
    from = parent;
  }
  return std::nullopt;
}

}  // namespace

bool ContentPaths::IsValidResourcePath(std::string_view path) {
  if (path.empty() || path.size() > 1024 || path.front() == '/') return false;
  std::size_t start = 0;
  // The bound is <= so that a trailing slash is caught: for a/ the second round starts at 2 and
  // finds an empty part.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (char c : part)
      if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    start = end + 1;
  }
  return true;
}

std::string ContentPaths::FileOf(std::string_view path) { return std::string(path) + ".json"; }

bool ContentPaths::SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // ASCII only and independent of the locale, like the file systems content is checked out on.
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (std::size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

std::optional<std::filesystem::path> ContentPaths::FindDefault() {
  // An empty variable counts as unset; a set one is taken as it is, without looking for
  // build.json.
  if (const char* dir = std::getenv("SF_CONTENT_DIR"); dir && *dir) return std::filesystem::path(dir);
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error)
    if (auto found = SearchUpwards(exe.parent_path())) return found;
  const std::filesystem::path here = std::filesystem::current_path(error);
  if (!error) return SearchUpwards(here);
  return std::nullopt;
}

}  // namespace engine
