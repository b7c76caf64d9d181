/*
 * Turns content errors into text for people, putting newlines only between entries, so an empty
 * list gives an empty string.
 */
#include "engine/animation/AnimationError.h"

namespace engine {

std::string AnimationError::ToString() const {
  return file + ": " + (pointer.empty() ? std::string("/") : pointer) + ": " + reason;
}

std::string JoinErrors(const std::vector<AnimationError>& errors) {
  std::string text;
  for (const AnimationError& error : errors) {
    if (!text.empty()) text += '\n';
    text += error.ToString();
  }
  return text;
}

}  // namespace engine
