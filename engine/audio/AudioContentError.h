#pragma once
// A problem in a sound or music file: where it is and why it is wrong.
#include <fmt/format.h>

#include <string>

namespace engine {

struct AudioContentError {
  std::string file;
  std::string pointer;  // JSON pointer to the offending value ("" for the whole file)
  std::string reason;
  // "file: pointer: reason".
  std::string Text() const { return fmt::format("{}: {}: {}", file, pointer, reason); }
};

}  // namespace engine
