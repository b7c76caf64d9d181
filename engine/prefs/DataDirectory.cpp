/*
 * Works out the per-user data folder and creates it on request. DefaultDataDirectory touches no
 * folder, so callers run EnsureDataDirectory before they open files there.
 */
#include "engine/prefs/DataDirectory.h"

#include <fmt/format.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string_view ProcessEnvironment(std::string_view name) {
  // getenv needs a terminated string, so the name is copied. The returned view points into the
  // environment and goes stale once that variable changes.
  const char* value = std::getenv(std::string(name).c_str());
  return value ? std::string_view(value) : std::string_view();
}

std::optional<fs::path> HomeFromPasswordDatabase() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when there is no fixed limit; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r returns 0 with a null result when the user has no entry, hence both checks.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
      found->pw_dir[0] != '/') {
    return std::nullopt;
  }
  return fs::path(found->pw_dir);
}

}  // namespace

std::optional<fs::path> DefaultDataDirectory(std::string_view appName, const EnvironmentLookup& environment) {
  auto lookup = [&](std::string_view name) { return environment ? environment(name) : ProcessEnvironment(name); };
  // The XDG rules say a relative value is invalid and must be ignored.
  std::string_view dataHome = lookup("XDG_DATA_HOME");
  if (!dataHome.empty() && dataHome.front() == '/') return fs::path(dataHome) / appName;

  std::string_view home = lookup("HOME");
  std::optional<fs::path> homePath;
  if (!home.empty() && home.front() == '/') {
    homePath = fs::path(home);
  } else if (!environment) {
    // Skipped with an injected lookup, so its answers alone decide the result.
    homePath = HomeFromPasswordDatabase();
  }
  if (!homePath) return std::nullopt;
  return *homePath / ".local" / "share" / appName;
}

bool EnsureDataDirectory(const fs::path& folder, std::string& reason) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // An existing folder is no error here, so ec is tested and not the return value.
  if (ec) {
    reason = fmt::format("cannot create folder {}: {}", folder.string(), ec.message());
    return false;
  }
  if (!fs::is_directory(folder, ec)) {
    reason = fmt::format("{} is not a folder", folder.string());
    return false;
  }
  return true;
}

}  // namespace engine
