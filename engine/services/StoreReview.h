#pragma once
// The store review prompt: request a review flow, then launch it with the information the
// request gave. Both steps are asynchronous: the returned operation is done, and the optional
// completion called, on the main thread in a later frame. Main thread only.
#include "engine/services/ReviewOperation.h"

#include <functional>
#include <memory>

namespace engine {

class StoreReview {
 public:
  using Operation = std::shared_ptr<const ReviewOperation>;
  using Completion = std::function<void(const ReviewOperation& operation)>;

  virtual ~StoreReview() = default;

  // Asks the store for a review flow; when done without error, info() is for the launch.
  virtual Operation RequestReviewFlow(Completion completion) = 0;
  // Shows the review flow; done when the player has left it (or on error).
  virtual Operation LaunchReviewFlow(const ReviewInfo& info, Completion completion) = 0;
};

}  // namespace engine
