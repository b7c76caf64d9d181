#pragma once
// A problem found in an animation content record: the file (path relative to the content root),
// the JSON pointer of the offending value ("" is the whole document) and a reason.
#include <string>
#include <vector>

namespace engine {

struct AnimationError {
  std::string file;     // e.g. "models/squad_robot.json"
  std::string pointer;  // e.g. "/bones/3/parent"
  std::string reason;   // e.g. "unknown bone \"Hip\""

  // "file: /json/pointer: reason"; the whole document reads as "/".
  std::string ToString() const;
};

// All errors, one per line, in the order found.
std::string JoinErrors(const std::vector<AnimationError>& errors);

}  // namespace engine
