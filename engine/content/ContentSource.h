#pragma once
// Where content files come from: a folder on disk (DirectoryContentSource) or memory
// (MemoryContentSource, for tests and the fuzzer). File names are relative to the content root,
// with '/' separators and their extension ("scenes/MainMenu.json").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ContentSource {
 public:
  // The whole text of a file, or why it cannot be had.
  struct Loaded {
    std::optional<std::string> text;
    std::string problem;  // set when `text` is not: "does not exist", "is a named pipe, not a regular file"
  };

  virtual ~ContentSource() = default;
  // The whole text of `file`, or the reason there is none. A name that matches no file exactly
  // reads the one file spelled the same but for ASCII case (as a case-insensitive file system
  // does, so content reads alike everywhere); none when several are.
  virtual Loaded Load(std::string_view file) const = 0;
  // The whole text of `file`, or nullopt when it does not exist or cannot be read.
  std::optional<std::string> Read(std::string_view file) const { return Load(file).text; }
  // Every file below the root, sorted by name.
  virtual std::vector<std::string> List() const = 0;
  // Where the files are, for messages ("content/" or "memory").
  virtual std::string Describe() const = 0;
};

}  // namespace engine
