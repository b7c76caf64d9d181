/*
 * Drives one experience bar from an old total to a new one and records the levels it announces, in
 * order, and where the slider stands when it reports that it is done. Each case builds a fresh bar
 * in the same world, sets the slider to the starting total, starts the sequence and then ticks the
 * world at 60 frames a second. The tween system has to exist alongside the world for the filling
 * to advance.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/LevelupSequence.h"
#include "game/economy/RegisterEconomy.h"

namespace {

class LevelupSequenceTest : public ::testing::Test {
 protected:
  LevelupSequenceTest() {
    engine::RegisterUiTypes(registry);
    RegisterEconomyTypes(registry);
    world.CreateScene("PostGame", 15);
  }
  struct Result {
    std::vector<int> levels;
    // Stays at -1, outside the slider's range, if the bar never finishes.
    float finalSlider = -1.0f;
    bool done = false;
  };
  Result Run(int starting, int ending, int boundaries, int maxXP) {
    engine::GameObject& root = world.CreateObject("bar");
    auto& bar = root.AddComponent<LevelupSequence>();
    auto& slider = world.CreateObject("slider", &root).AddComponent<engine::Slider>();
    slider.SetRange(0.0f, 100.0f);
    bar.xpSlider = &slider;
    bar.rootObject = &root;
    bar.levelupPause = 0.1f;
    Result result;
    engine::Connection listening = bar.OnLevelUp.Connect([&](int level) { result.levels.push_back(level); });
    engine::Connection listening2 = bar.OnDone.Connect([&] {
      result.done = true;
      result.finalSlider = slider.value();
    });
    // Places the slider at the starting total first; DoLevelUp then fills on from there.
    bar.InitSlider(starting, boundaries);
    bar.DoLevelUp(starting, ending, boundaries, maxXP);
    // Gives up after 1800 ticks, 30 simulated seconds, so a stuck bar shows up as done being
    // false.
    for (int i = 0; i < 60 * 30 && !result.done; ++i) world.Tick(1.0 / 60.0);
    return result;
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::UiSystem ui{world};
  engine::TweenSystem tweens{world};
};

TEST_F(LevelupSequenceTest, BarsAnnounceEveryLevelGainedAndEndAtTheNewTotal) {
  struct Case {
    int starting, ending, boundaries, maxXP;
    std::vector<int> levels;
    float slider;
  };
  // The final slider is the remainder within the level: 120000 - 104000 leaves 16000, or 15.38
  // percent. Landing exactly on a boundary announces the level and leaves 0. In the last case
  // 500000 is held to 416000, so only level 4 follows level 3.
  const Case cases[] = {
      {50000, 120000, 104000, 416000, {1}, 16000.0f / 104000.0f * 100.0f},
      {50000, 120000, 11100, 333000, {5, 6, 7, 8, 9, 10}, (120000 % 11100) / 11100.0f * 100.0f},
      {50000, 104000, 104000, 416000, {1}, 0.0f},
      {400000, 500000, 104000, 416000, {4}, 0.0f},
  };
  for (const Case& c : cases) {
    Result r = Run(c.starting, c.ending, c.boundaries, c.maxXP);
    EXPECT_TRUE(r.done);
    EXPECT_EQ(r.levels, c.levels) << c.starting << " -> " << c.ending << " / " << c.boundaries;
    EXPECT_NEAR(r.finalSlider, c.slider, 0.05f) << c.starting << " -> " << c.ending;
  }
}

}  // namespace
