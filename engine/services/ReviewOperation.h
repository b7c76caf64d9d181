#pragma once
// One asynchronous step of the store review flow (a request or a launch), shared between the
// service that completes it and the caller, which is called back or waits for it from a
// routine (`co_await *operation`). Main thread only.
#include "engine/core/Routine.h"

#include <cstdint>
#include <string_view>

namespace engine {

enum class ReviewError {
  None = 0,
  RequestFailed,   // the store gave no review flow
  LaunchFailed,    // the flow could not be shown
  InvalidInfo,     // launched with information this service did not hand out, or used twice
  AlreadyShowing,  // a review flow is on screen
};
std::string_view ToString(ReviewError error);

// What a successful request hands to the launch.
struct ReviewInfo {
  std::uint64_t id = 0;  // 0 never names a flow
};

class ReviewOperation : public AsyncOperation {
 public:
  bool IsDone() const { return done_; }
  bool done() const override { return done_; }
  // Valid once done.
  ReviewError error() const { return error_; }
  bool succeeded() const { return done_ && error_ == ReviewError::None; }
  // The request's result (a launch carries the info it was given).
  const ReviewInfo& info() const { return info_; }

  // Called by the service only (callers hold the operation as const).
  void Complete(ReviewError error, ReviewInfo info);

 private:
  bool done_ = false;
  ReviewError error_ = ReviewError::None;
  ReviewInfo info_;
};

}  // namespace engine
