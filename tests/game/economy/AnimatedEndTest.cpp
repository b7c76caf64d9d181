/*
 * Plays the animated end screen in a small world with the UI and tween systems and measures how
 * long it takes. Screen builds the object tree, RunToEnd starts it and ticks at 60 frames per
 * second until the static finish event fires, and the tests compare the duration, the stars shown
 * and the rank caption.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/AnimatedEnd.h"
#include "game/economy/PostGameRankCalculator.h"
#include "game/economy/RegisterEconomy.h"

namespace {

class AnimatedEndTest : public ::testing::Test {
 protected:
  AnimatedEndTest() {
    engine::RegisterUiTypes(registry);
    RegisterEconomyTypes(registry);
    world.CreateScene("PostGame", 15);
  }
  AnimatedEnd& Screen() {
    engine::GameObject& root = world.CreateObject("end");
    auto& end = root.AddComponent<AnimatedEnd>();
    end.starRoot = &world.CreateObject("stars", &root);
    for (int i = 0; i < 5; ++i) {
      engine::GameObject& star = world.CreateObject("star", &*end.starRoot);
      // Stars begin hidden, so those active at the finish are the ones the screen has revealed.
      star.SetActive(false);
      end.stars.emplace_back(&star);
    }
    end.roundNumber = &world.CreateObject("number", &root).AddComponent<engine::Text>();
    end.roundText = &world.CreateObject("caption", &root);
    end.rankText = &world.CreateObject("rank", &root).AddComponent<engine::Text>();
    end.rankText->gameObject().SetActive(false);
    return end;
  }
  // Frames until OnEndFinished, as seconds.
  // Counts the stars shown and reads the rank caption when the screen finishes.
  double RunToEnd(AnimatedEnd& end, int round) {
    bool finished = false;
    // The results are read inside the event, because the screen destroys itself at the end of that
    // frame and its objects cannot be read after the loop.
    engine::Connection listening = AnimatedEnd::OnEndFinished.Connect([&] {
      finished = true;
      starsShown = 0;
      for (auto& s : end.stars) starsShown += s && s->activeSelf() ? 1 : 0;
      rankCaption = end.rankText ? end.rankText->text() : "";
    });
    end.Initiate(round);
    int frames = 0;
    // Gives up after 1200 frames, or 20 seconds, so a screen that never finishes fails the time
    // check and does not hang.
    while (!finished && frames < 60 * 20) {
      world.Tick(1.0 / 60.0);
      ++frames;
    }
    return frames / 60.0;
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::UiSystem ui{world};
  engine::TweenSystem tweens{world};
  int starsShown = 0;
  std::string rankCaption;
};

TEST_F(AnimatedEndTest, TheStarScreenLastsTwoPointEightSecondsPlusPointFourPerStar) {
  struct Case {
    int round;
    int stars;
    double seconds;
  };
  // Round 12 shows all five stars: 2.8 + 5 * 0.4 = 4.8 seconds. Round 1 shows one: 2.8 + 0.4 =
  // 3.2.
  for (const Case& c : {Case{12, 5, 4.8}, Case{1, 1, 3.2}}) {
    AnimatedEnd& end = Screen();
    // The reference is taken before the run, since `end` dangles afterwards; it turns empty once
    // the object is destroyed.
    engine::Ref<engine::GameObject> root(&end.gameObject());
    EXPECT_NEAR(RunToEnd(end, c.round), c.seconds, 1.5 / 60.0) << c.round;
    EXPECT_EQ(starsShown, c.stars);
    EXPECT_FALSE(root);  // it destroyed itself at the end of that frame
    AnimatedEnd::OnEndFinished.Clear();
  }
}

TEST_F(AnimatedEndTest, AnEarnedRankAddsTheRankStepWithItsCaption) {
  PostGameRankCalculator::gameRank = PlayerRanks::Top10;
  AnimatedEnd& end = Screen();
  const double seconds = RunToEnd(end, 1);
  // The one-star time of 3.2 seconds plus 3.5 for the rank step.
  EXPECT_NEAR(seconds, 3.2 + 3.5, 1.5 / 60.0);
  EXPECT_EQ(rankCaption, "You are Top 10 Globally");
}

}  // namespace
