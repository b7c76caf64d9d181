/*
 * Opens a regular file after checking its kind and size, then hands out its bytes under the
 * caller's limit. Open yields either a reader that owns the descriptor or an error; ReadText and
 * ReadBytes chain it with ReadRest. Partial and full reads both go through ReadRaw, which advances
 * consumed_. That shared count lets a caller read a header with ReadUpTo and then continue with
 * ReadRest under the same limit.
 */
#include "engine/core/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {
namespace {

// What a file that is not a regular one is, for the reason line.
const char* Kind(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a named pipe, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

// For example "cannot be read (Permission denied)".
std::string SystemReason(const char* what, int error) { return fmt::format("{} ({})", what, std::strerror(error)); }

std::string TooLarge(std::uint64_t size, std::uint64_t limit) {
  return fmt::format("is {} bytes, more than the {} bytes this file may have", size, limit);
}

}  // namespace

std::string FileError::Text() const { return fmt::format("{}: {}", path, reason); }

// Works in the order stat, open, fstat, size check. Once the descriptor is open, each failing
// return closes it first, since no reader owns it yet.
FileReader::Opened FileReader::Open(const std::filesystem::path& path, std::uint64_t limit) {
  auto fail = [&path](FileErrorKind kind, std::string reason) {
    return Opened{std::nullopt, FileError{kind, path, std::move(reason)}};
  };
  // The kind is checked before opening, so no device is ever opened, and again on the open file
  // (the path may have changed in between). O_NONBLOCK keeps a named pipe from blocking the open.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0) {
    // Copied at once, because later library calls may overwrite errno.
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return fail(FileErrorKind::kNotFound, "does not exist");
    return fail(FileErrorKind::kCannotRead, SystemReason("cannot be read", error));
  }
  if (!S_ISREG(before.st_mode)) return fail(FileErrorKind::kNotRegularFile, Kind(before.st_mode));
  int fd = -1;
  // A signal can interrupt the open before it finishes; that is no failure of the file, so it is
  // tried again.
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return fail(FileErrorKind::kNotFound, "does not exist");
    // These codes come from special files, such as a socket, that took the path's place after the
    // first check.
    if (error == ENXIO || error == ENODEV) return fail(FileErrorKind::kNotRegularFile, "is not a regular file");
    return fail(FileErrorKind::kCannotRead, SystemReason("cannot be opened", error));
  }
  // fstat asks about the descriptor, not the path, so kind and size describe the very file that
  // will be read.
  struct stat opened {};
  if (::fstat(fd, &opened) != 0) {
    const int error = errno;
    ::close(fd);
    return fail(FileErrorKind::kCannotRead, SystemReason("cannot be read", error));
  }
  if (!S_ISREG(opened.st_mode)) {
    ::close(fd);
    return fail(FileErrorKind::kNotRegularFile, Kind(opened.st_mode));
  }
  // st_size is signed; a negative value would turn into a huge number in the cast.
  const std::uint64_t size = opened.st_size > 0 ? static_cast<std::uint64_t>(opened.st_size) : 0;
  // A file of exactly `limit` bytes is accepted.
  if (size > limit) {
    ::close(fd);
    return fail(FileErrorKind::kTooLarge, TooLarge(size, limit));
  }
  // Reads of a regular file never block; plain blocking mode keeps that true on every system.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  // From here the reader owns the descriptor and its destructor closes it.
  return Opened{FileReader(fd, path, size, limit), std::nullopt};
}

FileReader::Text FileReader::ReadText(const std::filesystem::path& path, std::uint64_t limit) {
  Opened opened = Open(path, limit);
  if (!opened.reader) return {{}, std::move(opened.error)};
  Text result;
  result.error = opened.reader->ReadRest(result.text);
  // Whatever was read before the failure is dropped, so a result with an error holds no partial
  // text.
  if (result.error) result.text.clear();
  return result;
}

FileReader::Bytes FileReader::ReadBytes(const std::filesystem::path& path, std::uint64_t limit) {
  Opened opened = Open(path, limit);
  if (!opened.reader) return {{}, std::move(opened.error)};
  Bytes result;
  result.error = opened.reader->ReadRest(result.bytes);
  if (result.error) result.bytes.clear();
  return result;
}

// The source is left with -1, so only one of the two readers closes the descriptor.
FileReader::FileReader(FileReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      size_(other.size_),
      limit_(other.limit_),
      consumed_(other.consumed_) {}

FileReader& FileReader::operator=(FileReader&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far is closed before it is overwritten, or it would leak.
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    size_ = other.size_;
    limit_ = other.limit_;
    consumed_ = other.consumed_;
  }
  return *this;
}

FileReader::~FileReader() {
  if (fd_ >= 0) ::close(fd_);
}

FileError FileReader::Error(FileErrorKind kind, std::string reason) const {
  return FileError{kind, path_, std::move(reason)};
}

// Loops because one read may return fewer bytes than asked. Afterwards `got` below `count` without
// an error means the end of the file. On an error `got` still tells how many bytes arrived, so
// callers can trim their buffer to them.
std::optional<FileError> FileReader::ReadRaw(char* into, std::size_t count, std::size_t& got) {
  got = 0;
  while (got < count) {
    const ssize_t n = ::read(fd_, into + got, count - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Error(FileErrorKind::kCannotRead, SystemReason("cannot be read", errno));
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  consumed_ += got;
  return std::nullopt;
}

// With a limit of 100 and 90 bytes consumed, a request for 64 is cut to 10. Once the budget is
// spent the request becomes 0 and nothing is appended, without an error.
template <typename Buffer>
std::optional<FileError> FileReader::AppendUpTo(std::size_t count, Buffer& out) {
  // Never past the limit: the rest of the budget is all a caller can ask for.
  const std::uint64_t budget = limit_ > consumed_ ? limit_ - consumed_ : 0;
  const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(count, budget));
  const std::size_t start = out.size();
  // The buffer grows first so the read can write straight into it, and is cut back below to what
  // arrived. Bytes already in `out` stay in front.
  out.resize(start + wanted);
  std::size_t got = 0;
  std::optional<FileError> error = ReadRaw(reinterpret_cast<char*>(out.data()) + start, wanted, got);
  out.resize(start + got);
  return error;
}

// Example with size and limit both 10: the first pass reads 10 bytes, the second asks for 1. If
// none comes, the file ended at the limit and the read succeeds. If one comes, consumed_ is 11,
// the extra byte is cut off and kTooLarge is returned.
template <typename Buffer>
std::optional<FileError> FileReader::AppendRest(Buffer& out) {
  // The size seen at opening is the expected rest; a file that grows is read on in chunks up to
  // one byte past the limit, which tells a grown file from one that ends exactly at the limit.
  const std::uint64_t expected = size_ > consumed_ ? size_ - consumed_ : 0;
  out.reserve(out.size() + static_cast<std::size_t>(expected));
  // The largest limit has no next value; adding one would wrap to 0 and stop the loop before any
  // read.
  const std::uint64_t stop = limit_ == UINT64_MAX ? limit_ : limit_ + 1;
  // At least 1, so a file whose size was 0 at opening is still probed for bytes.
  std::size_t chunk = static_cast<std::size_t>(std::max<std::uint64_t>(expected, 1));
  for (;;) {
    const std::uint64_t room = stop > consumed_ ? stop - consumed_ : 0;
    const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(chunk, room));
    // The byte past the limit has been read, so the file is known to be too large.
    if (wanted == 0) break;
    const std::size_t start = out.size();
    out.resize(start + wanted);
    std::size_t got = 0;
    std::optional<FileError> error = ReadRaw(reinterpret_cast<char*>(out.data()) + start, wanted, got);
    out.resize(start + got);
    if (error) return error;
    if (got < wanted) break;  // the end of the file
    // The expected rest has arrived in full; anything beyond it is growth and is fetched in 64 KiB
    // steps, still capped by `room`.
    chunk = 64 * 1024;
  }
  if (consumed_ > limit_) {
    out.resize(out.size() - static_cast<std::size_t>(consumed_ - limit_));
    return Error(FileErrorKind::kTooLarge,
                 fmt::format("grew past the {} bytes this file may have while it was read", limit_));
  }
  return std::nullopt;
}

// The templates are defined in this source file, so these overloads offer them to other files for
// the two supported buffers, both with one-byte elements.
std::optional<FileError> FileReader::ReadUpTo(std::size_t count, std::string& out) { return AppendUpTo(count, out); }
std::optional<FileError> FileReader::ReadUpTo(std::size_t count, std::vector<std::uint8_t>& out) {
  return AppendUpTo(count, out);
}
std::optional<FileError> FileReader::ReadRest(std::string& out) { return AppendRest(out); }
std::optional<FileError> FileReader::ReadRest(std::vector<std::uint8_t>& out) { return AppendRest(out); }

}  // namespace engine
