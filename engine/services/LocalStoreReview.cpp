/*
 * Simulates a store's review flow: a request issues an id, a launch spends it to open a dialog,
 * and submitting or dismissing closes the dialog. Each operation is returned unfinished and
 * completed later from the queue. launch_ marks a launch in progress from its acceptance until the
 * dialog closes.
 */
#include "engine/services/LocalStoreReview.h"

#include <algorithm>

namespace engine {

LocalStoreReview::LocalStoreReview(Settings settings, CompletionQueue& queue) : settings_(settings), queue_(queue) {}

LocalStoreReview::~LocalStoreReview() { queue_.CancelOwner(this); }

void LocalStoreReview::Finish(std::shared_ptr<ReviewOperation> operation, Completion completion, ReviewError error,
                              ReviewInfo info) {
  queue_.Post(this, [operation = std::move(operation), completion = std::move(completion), error, info] {
    // Completed before the callback, so the callback and any holder of the shared operation see
    // the final result.
    operation->Complete(error, info);
    if (completion) completion(*operation);
  });
}

StoreReview::Operation LocalStoreReview::RequestReviewFlow(Completion completion) {
  auto operation = std::make_shared<ReviewOperation>();
  if (settings_.failRequest) {
    Finish(operation, std::move(completion), ReviewError::RequestFailed, {});
  } else {
    ReviewInfo info{nextId_++};
    issued_.push_back(info.id);
    Finish(operation, std::move(completion), ReviewError::None, info);
  }
  return operation;
}

StoreReview::Operation LocalStoreReview::LaunchReviewFlow(const ReviewInfo& info, Completion completion) {
  auto operation = std::make_shared<ReviewOperation>();
  auto issued = std::find(issued_.begin(), issued_.end(), info.id);
  // The order decides the error: a launch in progress wins over the failure setting, which wins
  // over a bad id. None of these refusals spends the id, so it can be launched later.
  if (launch_) {
    Finish(operation, std::move(completion), ReviewError::AlreadyShowing, info);
  } else if (settings_.failLaunch) {
    Finish(operation, std::move(completion), ReviewError::LaunchFailed, info);
  } else if (info.id == 0 || issued == issued_.end()) {
    Finish(operation, std::move(completion), ReviewError::InvalidInfo, info);
  } else {
    // An id works once; launching it again after the dialog closes gives InvalidInfo.
    issued_.erase(issued);
    launch_ = operation;
    launchInfo_ = info;
    launchCompletion_ = std::move(completion);
    queue_.Post(this, [this] { dialog_ = Dialog{true, 0}; });
  }
  return operation;
}

bool LocalStoreReview::SetRating(int stars) {
  if (!dialog_.open || stars < 1 || stars > 5) return false;
  dialog_.rating = stars;
  return true;
}

void LocalStoreReview::CloseDialog() {
  dialog_ = Dialog{};
  Finish(std::move(launch_), std::move(launchCompletion_), ReviewError::None, launchInfo_);
  // A moved-from std::function has an unspecified value, so both are cleared explicitly. A new
  // launch is accepted from here on, even before this one's completion runs.
  launch_ = nullptr;
  launchCompletion_ = nullptr;
}

bool LocalStoreReview::Submit() {
  if (!dialog_.open) return false;
  // Submitting without stars keeps the earlier lastRating_. The operation ends with None here and
  // in Dismiss, so its result does not tell them apart.
  if (dialog_.rating > 0) lastRating_ = dialog_.rating;
  CloseDialog();
  return true;
}

bool LocalStoreReview::Dismiss() {
  if (!dialog_.open) return false;
  CloseDialog();
  return true;
}

}  // namespace engine
