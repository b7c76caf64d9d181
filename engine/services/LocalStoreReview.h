#pragma once
// The local stand-in for the store review prompt: a request hands out review information in
// a later frame; a launch opens a small rating dialog (one to five stars, submit or not now)
// and completes in the frame after the player leaves it. Settings make the request or the
// launch fail, for testing. Callbacks arrive through the CompletionQueue. Main thread only.
#include "engine/services/CompletionQueue.h"
#include "engine/services/StoreReview.h"

#include <cstdint>
#include <vector>

namespace engine {

class LocalStoreReview final : public StoreReview {
 public:
  struct Settings {
    bool failRequest = false;  // requests end with RequestFailed
    bool failLaunch = false;   // launches end with LaunchFailed
  };
  // What the rating dialog shows.
  struct Dialog {
    bool open = false;
    int rating = 0;  // stars chosen so far, 0 for none [Limit: 0..5]
  };

  LocalStoreReview(Settings settings, CompletionQueue& queue);
  ~LocalStoreReview() override;
  LocalStoreReview(const LocalStoreReview&) = delete;
  LocalStoreReview& operator=(const LocalStoreReview&) = delete;

  Operation RequestReviewFlow(Completion completion) override;
  // Info is good once: from a successful request of this service, not launched before.
  Operation LaunchReviewFlow(const ReviewInfo& info, Completion completion) override;

  const Dialog& dialog() const { return dialog_; }
  // The dialog's star buttons: false when no dialog is open or `stars` is outside 1..5.
  bool SetRating(int stars);
  // Submit keeps the chosen rating, Dismiss ("not now") leaves without one; either closes the
  // dialog and the launch completes without error in a later frame. False without a dialog.
  bool Submit();
  bool Dismiss();
  // The last rating submitted in this run, 0 when none.
  int lastRating() const { return lastRating_; }

  void SetFailRequest(bool fail) { settings_.failRequest = fail; }
  void SetFailLaunch(bool fail) { settings_.failLaunch = fail; }

 private:
  void Finish(std::shared_ptr<ReviewOperation> operation, Completion completion, ReviewError error, ReviewInfo info);
  void CloseDialog();

  Settings settings_;
  CompletionQueue& queue_;
  Dialog dialog_;
  std::vector<std::uint64_t> issued_;  // info handed out and not launched yet
  std::uint64_t nextId_ = 1;
  std::shared_ptr<ReviewOperation> launch_;  // the launch waiting for the dialog
  ReviewInfo launchInfo_;
  Completion launchCompletion_;
  int lastRating_ = 0;
};

}  // namespace engine
