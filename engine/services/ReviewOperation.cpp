/*
 * Gives each review error a text and stores the outcome of an operation.
 */
#include "engine/services/ReviewOperation.h"

namespace engine {

std::string_view ToString(ReviewError error) {
  switch (error) {
    case ReviewError::None: return "none";
    case ReviewError::RequestFailed: return "review request failed";
    case ReviewError::LaunchFailed: return "review launch failed";
    case ReviewError::InvalidInfo: return "invalid review information";
    case ReviewError::AlreadyShowing: return "a review is already showing";
  }
  // Reached only by a value outside the enumerators; without a default case, compilers can warn
  // about an enumerator left out.
  return "unknown error";
}

void ReviewOperation::Complete(ReviewError error, ReviewInfo info) {
  done_ = true;
  error_ = error;
  info_ = info;
}

}  // namespace engine
