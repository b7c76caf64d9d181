#include "app/OutputPlaces.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

std::string CannotWrite(int error) { return fmt::format("cannot be written ({})", std::strerror(error)); }

}  // namespace

std::optional<std::string> OutputPlaceProblem(const std::filesystem::path& path) {
  const std::string text = path.string();
  if (text.empty()) return "no file is named";
  if (text.back() == '/') return "names a folder, not a file";
  struct stat existing {};
  if (::stat(path.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) return "is a folder, not a file";
    // A named pipe is left alone: opening it here would end a reader's stream before the run.
    if (S_ISFIFO(existing.st_mode)) {
      if (::access(path.c_str(), W_OK) != 0) return CannotWrite(errno);
      return std::nullopt;
    }
    // Opening for writing without truncating changes nothing, and sees what the writer will
    // see (permissions, read-only file systems, devices such as /dev/full or /dev/null).
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return CannotWrite(errno);
    ::close(fd);
    return std::nullopt;
  }
  if (errno == ENOTDIR) return "a folder on its path is a file";
  if (errno != ENOENT) return CannotWrite(errno);

  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  struct stat parent {};
  if (::stat(folder.c_str(), &parent) != 0) {
    if (errno == ENOENT) return fmt::format("the folder {} does not exist", folder.string());
    if (errno == ENOTDIR) return "a folder on its path is a file";
    return CannotWrite(errno);
  }
  if (!S_ISDIR(parent.st_mode)) return fmt::format("{} is not a folder", folder.string());
  // The file is made and removed again: only creating it tells whether the folder takes files.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return std::nullopt;  // made by someone else meanwhile; the writer decides
    return fmt::format("cannot be written in {} ({})", folder.string(), std::strerror(errno));
  }
  ::close(fd);
  ::unlink(path.c_str());
  return std::nullopt;
}

std::optional<std::string> CheckOutputPlaces(const ProgramOptions& options) {
  const std::array<std::pair<const char*, const std::string*>, 5> outputs = {
      {{"--log", &options.logFile},
       {"--screenshot", &options.screenshot},
       {"--record-input", &options.recordInput},
       {"--audio-capture", &options.audioCapture},
       {"--report", &options.autoplayReport}}};
  for (const auto& [option, path] : outputs) {
    if (path->empty()) continue;
    if (std::optional<std::string> problem = OutputPlaceProblem(*path))
      return fmt::format("squadfall: {} {}: {}", option, *path, *problem);
  }
  return std::nullopt;
}
