/*
 * Checks when posted completions run, using a frame counter that the tests advance by hand. Post
 * ties a completion to the current frame and an optional owner; Pump runs those from earlier
 * frames in posting order, and CancelOwner removes an owner's waiting ones.
 */
#include "engine/services/CompletionQueue.h"

#include "tests/engine/services/Frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(CompletionQueueTest, a_completion_runs_in_a_later_frame_whatever_the_pump_position) {
  testing::Frames frames;
  int runs = 0;
  frames.queue.Post(nullptr, [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  // The counter still reads 1, the frame of the post, so neither pump may run it.
  frames.queue.Pump();  // a pump later in the same frame
  frames.queue.Pump();
  EXPECT_EQ(runs, 0);
  frames.Next();
  EXPECT_EQ(runs, 1);
  // Three more pumps show that a completion is used up by its single run.
  frames.Next(3);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(frames.queue.pending(), 0u);
}

TEST(CompletionQueueTest, completions_run_in_posting_order_and_new_posts_wait_a_frame) {
  testing::Frames frames;
  std::vector<std::string> order;
  frames.queue.Post(nullptr, [&] {
    order.push_back("a");
    // Posted during frame 2, so it becomes due in frame 3, after "b" has run.
    frames.queue.Post(nullptr, [&] { order.push_back("posted by a"); });
    frames.queue.Pump();  // nested: does nothing
  });
  frames.queue.Post(nullptr, [&] { order.push_back("b"); });
  frames.Next();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  frames.Next();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "posted by a"}));
}

TEST(CompletionQueueTest, cancelling_an_owner_drops_its_completions_even_mid_pump) {
  testing::Frames frames;
  int ownerA = 0, ownerB = 0;
  std::vector<std::string> order;
  frames.queue.Post(&ownerA, [&] { order.push_back("a1"); });
  frames.queue.Post(&ownerB, [&] {
    order.push_back("b1");
    frames.queue.CancelOwner(&ownerA);  // a2 is in the same batch and must not run
  });
  frames.queue.Post(&ownerA, [&] { order.push_back("a2"); });
  frames.queue.Post(&ownerB, [&] { order.push_back("b2"); });
  frames.Next();
  EXPECT_EQ(order, (std::vector<std::string>{"a1", "b1", "b2"}));

  // This post is cancelled before its frame comes, so `order` keeps its three entries.
  frames.queue.Post(&ownerB, [&] { order.push_back("b3"); });
  EXPECT_EQ(frames.queue.pending(), 1u);
  frames.queue.CancelOwner(&ownerB);
  EXPECT_EQ(frames.queue.pending(), 0u);
  frames.Next();
  EXPECT_EQ(order.size(), 3u);
}

}  // namespace
}  // namespace engine
