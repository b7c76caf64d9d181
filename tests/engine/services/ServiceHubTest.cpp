/*
 * Runs the services together on a real world, with World::Tick driving the completions. A
 * component makes requests from its update or waits for them in a routine, reaching the services
 * through the current hub. The tests check which frame an answer arrives in, that adverts run
 * while game time stands still, and which hub is current when two overlap.
 */
#include "engine/services/ServiceHub.h"

#include "engine/core/TypeRegistry.h"
#include "tests/engine/prefs/TempDir.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Makes service requests from inside the frame, as game components do.
class Requester : public Component {
 public:
  // Here -1 means not yet; the update uses it to make its request a single time.
  std::int64_t requestFrame = -1;
  std::int64_t completionFrame = -1;
  bool reviewed = false;

  void OnUpdate() override {
    if (requestFrame >= 0) return;
    requestFrame = world().time().frameCount;
    ServiceHub::Current()->games().SubmitScore("Simulation", 12, [this](bool ok, ServiceError) {
      // Records the frame of a successful answer; a refused score leaves -1 and fails the test.
      if (ok) completionFrame = world().time().frameCount;
    });
  }
  // Waits for the review request and the dialog from a routine, as the menu does.
  Routine Review() {
    LocalStoreReview& review = ServiceHub::Current()->review();
    auto request = review.RequestReviewFlow({});
    // The routine is suspended here until the operation is done, and its result is read
    // afterwards.
    co_await *request;
    // Without a successful request there is no info to launch with.
    if (!request->succeeded()) co_return;
    auto launch = review.LaunchReviewFlow(request->info(), {});
    co_await *launch;
    reviewed = launch->succeeded();
  }
};

class ServiceHubTest : public ::testing::Test {
 protected:
  ServiceHub::Settings Settings() {
    ServiceHub::Settings settings;
    settings.games.leaderboards = {{"Simulation", "Simulation"}};
    settings.ads.countdownSeconds = 1.0;
    return settings;
  }

  // A hub made in a test is a local, so it is destroyed before the world and the directory it was
  // given.
  testing::TempDir dir;
  TypeRegistry registry;
  World world{registry};
  Scene& scene = world.CreateScene("Menu", 24);
};

TEST_F(ServiceHubTest, completions_of_requests_made_in_a_frame_arrive_in_the_next_one) {
  ServiceHub hub(world, dir.path(), Settings());
  EXPECT_EQ(ServiceHub::Current(), &hub);
  Requester& requester = world.CreateObject("r").AddComponent<Requester>();
  world.Tick(1.0 / 60.0);
  ASSERT_GE(requester.requestFrame, 1);
  // The request was made during the first tick, so its answer may not arrive within that tick.
  EXPECT_EQ(requester.completionFrame, -1);
  world.Tick(1.0 / 60.0);
  EXPECT_EQ(requester.completionFrame, requester.requestFrame + 1);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "services.sqlite"));
  // The hub works on the given directory: the score store exists there and the preferences are
  // persistent as well.
  EXPECT_TRUE(hub.prefs().persistent());
}

TEST_F(ServiceHubTest, a_routine_waits_for_the_review_request_and_the_dialog) {
  ServiceHub hub(world, dir.path(), Settings());
  Requester& requester = world.CreateObject("r").AddComponent<Requester>();
  world.Tick(1.0 / 60.0);
  requester.StartRoutine(requester.Review());
  // The ticks leave room for the request to finish, the routine to resume and the launch to open
  // the dialog.
  for (int i = 0; i < 3; ++i) world.Tick(1.0 / 60.0);
  ASSERT_TRUE(hub.review().dialog().open);
  // The dialog is open but unanswered, so the routine is still waiting on the launch.
  EXPECT_FALSE(requester.reviewed);
  hub.review().SetRating(5);
  hub.review().Submit();
  // Submitting queues the completion; the routine can go on once later ticks have delivered it.
  for (int i = 0; i < 2; ++i) world.Tick(1.0 / 60.0);
  EXPECT_TRUE(requester.reviewed);
}

TEST_F(ServiceHubTest, an_advert_counts_down_on_unscaled_time_while_the_game_is_paused) {
  ServiceHub hub(world, dir.path(), Settings());
  struct Listener : AdvertisingListener {
    std::vector<std::string> finished;
    void OnAdReady(std::string_view) override {}
    void OnAdError(std::string_view) override {}
    void OnAdStart(std::string_view) override {}
    void OnAdFinish(std::string_view p, AdResult r) override {
      if (r == AdResult::Finished) finished.emplace_back(p);
    }
  } listener;
  hub.ads().AddListener(&listener);
  hub.ads().Initialize("game-1", false);
  world.Tick(1.0 / 60.0);
  ASSERT_TRUE(hub.ads().IsReady("rewardedVideo"));
  // Scaled time now stands still, so a countdown based on it would never end.
  world.time().timeScale = 0.0f;
  hub.ads().Show("rewardedVideo");
  // At most 30 ticks of 0.1 make 3 seconds, ample for the 1 second countdown; the limit stops the
  // loop if the advert never finishes.
  for (int i = 0; i < 30 && listener.finished.empty(); ++i) world.Tick(0.1);
  EXPECT_EQ(listener.finished, std::vector<std::string>{"rewardedVideo"});
  // The listener is declared after the hub and is destroyed first, so it is removed while both
  // still exist.
  hub.ads().RemoveListener(&listener);
}

TEST_F(ServiceHubTest, the_previous_hub_is_current_again_when_a_newer_one_ends) {
  // A second directory keeps the two hubs from sharing one store file.
  testing::TempDir other;
  ServiceHub first(world, dir.path(), Settings());
  {
    ServiceHub second(world, other.path(), Settings());
    EXPECT_EQ(ServiceHub::Current(), &second);
  }
  // Leaving the block destroyed the newer hub, and the older one must be restored, not a null.
  EXPECT_EQ(ServiceHub::Current(), &first);
}

}  // namespace
}  // namespace engine
