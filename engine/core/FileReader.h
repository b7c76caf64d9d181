#pragma once
// Reading files that come from outside the program (caches, recordings, content, fonts). Only
// regular files are read: a folder, named pipe, device or socket is refused without blocking and
// without reading a byte. Every read stops at a byte limit the caller gives, so a huge or endless
// file never fills memory, and a header can be read and checked before the body. Failures are
// values naming the path and the reason. Any thread; a reader belongs to one thread at a time.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A limit for one file read from the content folder (scenes, templates, assets, tables).
inline constexpr std::uint64_t kContentFileLimit = 16ull << 20;

enum class FileErrorKind {
  kNotFound,        // nothing at the path (or a folder on the way is missing or is a file)
  kNotRegularFile,  // a folder, named pipe, device or socket
  kTooLarge,        // more bytes than the caller's limit
  kCannotRead,      // permission, I/O or other system errors
};

struct FileError {
  FileErrorKind kind = FileErrorKind::kCannotRead;
  std::string path;
  std::string reason;  // e.g. "is a folder, not a file"
  // "path: reason".
  std::string Text() const;
};

class FileReader {
 public:
  struct Opened;
  struct Text;
  struct Bytes;

  // Opens `path` when it is a regular file of at most `limit` bytes (checked before and after
  // opening, which never blocks). The error otherwise.
  static Opened Open(const std::filesystem::path& path, std::uint64_t limit);
  // The whole file as text or bytes, at most `limit` bytes; the error otherwise.
  static Text ReadText(const std::filesystem::path& path, std::uint64_t limit);
  static Bytes ReadBytes(const std::filesystem::path& path, std::uint64_t limit);

  FileReader(FileReader&& other) noexcept;
  FileReader& operator=(FileReader&& other) noexcept;
  FileReader(const FileReader&) = delete;
  FileReader& operator=(const FileReader&) = delete;
  ~FileReader();

  const std::filesystem::path& path() const { return path_; }
  // Bytes the file held when it was opened (at most the limit).
  std::uint64_t size() const { return size_; }
  // Bytes read so far.
  std::uint64_t consumed() const { return consumed_; }

  // Appends up to `count` more bytes to `out`; fewer only at the end of the file.
  std::optional<FileError> ReadUpTo(std::size_t count, std::string& out);
  std::optional<FileError> ReadUpTo(std::size_t count, std::vector<std::uint8_t>& out);
  // Appends the rest of the file to `out`; kTooLarge when the file grew past the limit after it
  // was opened (`out` then holds what was read).
  std::optional<FileError> ReadRest(std::string& out);
  std::optional<FileError> ReadRest(std::vector<std::uint8_t>& out);

 private:
  FileReader(int fd, std::filesystem::path path, std::uint64_t size, std::uint64_t limit)
      : fd_(fd), path_(std::move(path)), size_(size), limit_(limit) {}
  // Reads up to `count` bytes into `into`; the number read or the error.
  std::optional<FileError> ReadRaw(char* into, std::size_t count, std::size_t& got);
  template <typename Buffer>
  std::optional<FileError> AppendUpTo(std::size_t count, Buffer& out);
  template <typename Buffer>
  std::optional<FileError> AppendRest(Buffer& out);
  FileError Error(FileErrorKind kind, std::string reason) const;

  int fd_ = -1;  // owned
  std::filesystem::path path_;
  std::uint64_t size_ = 0;
  std::uint64_t limit_ = 0;
  std::uint64_t consumed_ = 0;
};

struct FileReader::Opened {
  std::optional<FileReader> reader;  // set only when `error` is empty
  std::optional<FileError> error;
};

struct FileReader::Text {
  std::string text;
  std::optional<FileError> error;
  explicit operator bool() const { return !error; }
};

struct FileReader::Bytes {
  std::vector<std::uint8_t> bytes;
  std::optional<FileError> error;
  explicit operator bool() const { return !error; }
};

}  // namespace engine
