/*
 * Walks the local review flow: a request yields an info, launching with that info opens a dialog,
 * and the player's answer ends the launch. The tests keep the returned operations and read them
 * after stepping the frames, because results arrive in a later frame than the call. An info is no
 * longer accepted once the dialog it opened has been answered.
 */
#include "engine/services/LocalStoreReview.h"

#include "tests/engine/services/Frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class LocalStoreReviewTest : public ::testing::Test {
 protected:
  // Declared before review, which is given its queue, so it is built first and destroyed last.
  testing::Frames frames;
  LocalStoreReview review{{}, frames.queue};

  // A request run to completion; its info.
  ReviewInfo Request() {
    auto request = review.RequestReviewFlow({});
    frames.Next();
    EXPECT_TRUE(request->succeeded());
    return request->info();
  }
};

TEST_F(LocalStoreReviewTest, request_then_launch_completes_after_the_player_leaves_the_dialog) {
  std::vector<std::string> calls;
  auto request = review.RequestReviewFlow(
      [&](const ReviewOperation& op) { calls.push_back(std::string("request ") + std::string(ToString(op.error()))); });
  frames.queue.Pump();
  EXPECT_FALSE(request->IsDone());
  frames.Next();
  ASSERT_TRUE(request->succeeded());
  EXPECT_NE(request->info().id, 0u);

  auto launch = review.LaunchReviewFlow(request->info(), [&](const ReviewOperation& op) {
    calls.push_back(std::string("launch ") + std::string(ToString(op.error())));
  });
  EXPECT_FALSE(review.dialog().open);
  frames.Next();
  ASSERT_TRUE(review.dialog().open);
  frames.Next(5);
  EXPECT_FALSE(launch->IsDone());  // waits for the player
  // Out of range, so it is refused while the dialog stays open for a valid rating.
  EXPECT_FALSE(review.SetRating(6));
  EXPECT_TRUE(review.SetRating(4));
  EXPECT_EQ(review.dialog().rating, 4);
  EXPECT_TRUE(review.Submit());
  EXPECT_FALSE(review.dialog().open);
  EXPECT_FALSE(launch->IsDone());
  frames.Next();
  EXPECT_TRUE(launch->succeeded());
  EXPECT_EQ(review.lastRating(), 4);
  EXPECT_EQ(calls, (std::vector<std::string>{"request none", "launch none"}));
  // The dialog is already closed, so there is nothing left to submit.
  EXPECT_FALSE(review.Submit());
}

TEST_F(LocalStoreReviewTest, not_now_also_completes_without_error) {
  auto launch = review.LaunchReviewFlow(Request(), {});
  frames.Next();
  EXPECT_TRUE(review.Dismiss());
  frames.Next();
  EXPECT_TRUE(launch->succeeded());
  // Zero means that no rating was given.
  EXPECT_EQ(review.lastRating(), 0);
}

TEST_F(LocalStoreReviewTest, failure_settings_and_bad_info_end_with_their_errors) {
  review.SetFailRequest(true);
  auto request = review.RequestReviewFlow({});
  frames.Next();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->error(), ReviewError::RequestFailed);
  review.SetFailRequest(false);

  ReviewInfo info = Request();
  review.SetFailLaunch(true);
  auto failed = review.LaunchReviewFlow(info, {});
  frames.Next();
  EXPECT_EQ(failed->error(), ReviewError::LaunchFailed);
  EXPECT_FALSE(review.dialog().open);
  review.SetFailLaunch(false);

  // Three launches wait for the same frame and are handled in order: the unknown id is refused,
  // the second opens the dialog, and the third finds it open. The failed launch above did not use
  // up info, so it still works here.
  auto never = review.LaunchReviewFlow(ReviewInfo{999}, {});
  auto first = review.LaunchReviewFlow(info, {});
  auto again = review.LaunchReviewFlow(info, {});
  frames.Next();
  EXPECT_EQ(never->error(), ReviewError::InvalidInfo);
  EXPECT_TRUE(review.dialog().open);
  EXPECT_EQ(again->error(), ReviewError::AlreadyShowing);
  review.Dismiss();
  frames.Next();
  EXPECT_TRUE(first->succeeded());
  // Answering the dialog used up the info, so the same one is now invalid.
  auto reused = review.LaunchReviewFlow(info, {});
  frames.Next();
  EXPECT_EQ(reused->error(), ReviewError::InvalidInfo);
}

}  // namespace
}  // namespace engine
