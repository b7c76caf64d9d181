// Runs under the tsan preset (CTest label "tsan"): flank searches whose rating workers are
// running when the search is stopped, its master destroyed or its last owner let go.
#include "game/ai/FlankCalculator.h"

#include "tests/game/ai/FlankFixture.h"

namespace SquadAI::testing {
namespace {

using engine::Vec3;

constexpr int kRounds = 40;

// A worker may finish before the search routine's first look at the flags, and the search then
// delivers in the frame it started rating; such rounds end normally and are counted apart.

class FlankThreads : public FlankFixture {
 protected:
  FlankThreads() {
    // Markers on both sides of both rays, so each worker has candidates to rate.
    for (int i = 1; i <= 12; ++i) {
      const float d = 6.0f * static_cast<float>(i);
      Marker(start + Vec3(0.70710678f, 0.0f, -0.70710678f) * d);
      Marker(start + Vec3(-0.70710678f, 0.0f, -0.70710678f) * d);
      Marker({d, 0.0f, 0.0f});
      Marker({-d, 0.0f, 0.0f});
    }
  }
  const Vec3 start{0.0f, 0.0f, -30.0f};
  const Vec3 player{0.0f, 0.0f, 0.0f};
};

TEST_F(FlankThreads, StoppingTheRoutinesWhileTheWorkersRateThenLettingGoIsSafe) {
  std::size_t ended = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::shared_ptr<FlankCalculator> calculator = Search(start, player);
    ASSERT_TRUE(RunUntilRating(*calculator));
    ended += calculator->Working() ? 0 : 1;
    host->StopAllRoutines();
    calculator.reset();  // the destructor waits for workers still rating
    Frames(1);
  }
  EXPECT_LT(ended, static_cast<std::size_t>(kRounds)) << "some searches were stopped while rating";
  EXPECT_EQ(routes.size(), ended) << "a stopped search delivers nothing";
}

TEST_F(FlankThreads, LettingGoFirstLeavesTheRoutinesAsLastOwnersWhenStopped) {
  std::size_t ended = 0;
  for (int round = 0; round < kRounds; ++round) {
    std::weak_ptr<FlankCalculator> watch;
    {
      std::shared_ptr<FlankCalculator> calculator = Search(start, player);
      watch = calculator;
      ASSERT_TRUE(RunUntilRating(*calculator));
      ended += calculator->Working() ? 0 : 1;
    }
    host->StopAllRoutines();  // frees the search (joining its workers) from inside the stop
    EXPECT_TRUE(watch.expired());
  }
  EXPECT_EQ(routes.size(), ended) << "a stopped search delivers nothing";
}

TEST_F(FlankThreads, DestroyingTheMasterWhileTheWorkersRateIsSafe) {
  std::size_t ended = 0;
  for (int round = 0; round < kRounds; ++round) {
    engine::GameObject& object = world.CreateObject("enemy");
    SearchHost& master = object.AddComponent<SearchHost>();
    std::shared_ptr<FlankCalculator> calculator =
        FlankCalculator::Create(start, player, 200.0f, 50.0f, 80.0f, FlankMask(), master);
    engine::Connection heard =
        calculator->OnCalculateFlank.Connect([this](const Route& route) { routes.push_back(route); });
    ASSERT_TRUE(RunUntilRating(*calculator));
    ended += calculator->Working() ? 0 : 1;
    world.DestroyNow(object);  // its routines die with it, freeing the search's share
    Frames(1);
  }
  EXPECT_EQ(routes.size(), ended) << "a search whose master went delivers nothing";
}

TEST_F(FlankThreads, FourSearchesAtOnceEachDeliverOneRoute) {
  std::vector<std::shared_ptr<FlankCalculator>> searches;
  std::vector<engine::Connection> heard;
  for (int i = 0; i < 4; ++i) {
    SearchHost& master = world.CreateObject("enemy").AddComponent<SearchHost>();
    searches.push_back(FlankCalculator::Create(start, player, 200.0f, 50.0f, 80.0f, FlankMask(), master));
    heard.push_back(searches.back()->OnCalculateFlank.Connect([this](const Route& route) { routes.push_back(route); }));
  }
  for (const auto& search : searches) RunToEnd(*search);
  for (const auto& search : searches) EXPECT_FALSE(search->Working());
  ASSERT_EQ(routes.size(), 4u);
  for (const Route& route : routes) EXPECT_NE(route[0], Vec3(0.0f)) << "every search found a first waypoint";
}

}  // namespace
}  // namespace SquadAI::testing
