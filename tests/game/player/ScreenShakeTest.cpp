// The camera shake: raised to at least the strength asked for, rolling the camera by noise while
// it lasts, stopped at once below its threshold; nothing at all without a shaker.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/RegisterPlayer.h"
#include "game/player/ScreenShake.h"

namespace {

// Ticks a small world holding one camera and compares the shaker's strength with the camera's
// angles after each frame. Requests go through the static Shake, which reaches whichever instance
// registered itself on starting, so the fixture clears that shared pointer before and after a
// test. The roll is read as a signed angle, turning 350 degrees into -10, so that small rolls to
// either side can be compared by size.
float SignedRoll(const engine::Transform& camera) {
  const float z = camera.eulerAngles().z;
  return z > 180.0f ? z - 360.0f : z;
}

class ScreenShakeTest : public ::testing::Test {
 protected:
  ScreenShakeTest() {
    RegisterPlayerTypes(registry);
    world.CreateScene("Arena", 1);
    ScreenShake::screenShaker.Reset();
  }
  ~ScreenShakeTest() override { ScreenShake::screenShaker.Reset(); }

  ScreenShake& Shaker() {
    engine::GameObject& camera = world.CreateObject("camera");
    // Pitch and yaw are not zero, so a shake that overwrote them would be noticed.
    camera.transform().SetEulerAngles({10, 30, 0});
    ScreenShake& shaker = camera.AddComponent<ScreenShake>();
    shaker.cameraToShake = &camera.transform();
    shaker.shakeMultiplier = 20.0f;
    shaker.shakeSpeed = 15.0f;
    shaker.shakeLerp = 3.0f;
    // The settings are in place before this first tick, which starts the component and thereby
    // registers it as the shaker.
    world.Tick(1.0 / 60.0);
    return shaker;
  }

  engine::TypeRegistry registry;
  engine::World world{registry};
};

TEST_F(ScreenShakeTest, WithoutAShakerShakeDoesNothing) {
  ScreenShake::Shake(5.0f);  // must not crash
  engine::GameObject& camera = world.CreateObject("camera");
  // No tick follows, so this component has not started and the request must not reach it.
  ScreenShake& unstarted = camera.AddComponent<ScreenShake>();
  ScreenShake::Shake(5.0f);
  EXPECT_FLOAT_EQ(unstarted.currentShake, 0.0f) << "a shaker registers when it starts";
  EXPECT_FALSE(ScreenShake::screenShaker);
}

TEST_F(ScreenShakeTest, RequestsRaiseTheShakeToTheStrongestAndOneInstanceTakesThem) {
  ScreenShake& shaker = Shaker();
  EXPECT_EQ(ScreenShake::screenShaker.get(), &shaker);
  EXPECT_GE(shaker.randomOffset, 0.0f);
  EXPECT_LT(shaker.randomOffset, 200.0f);
  EXPECT_FLOAT_EQ(shaker.randomOffset, std::floor(shaker.randomOffset));
  struct Case {
    float before;
    std::vector<float> asks;
    float after;
  };
  // No frame runs between the requests, so nothing decays and the result is the largest of the
  // starting strength and the requests, in whatever order they come.
  for (const Case& c : {Case{0.0f, {0.3f, 2.0f}, 2.0f}, Case{0.0f, {2.0f, 0.3f}, 2.0f}, Case{1.0f, {0.5f}, 1.0f},
                        Case{0.2f, {0.2f}, 0.2f}}) {
    shaker.currentShake = c.before;
    for (float ask : c.asks) ScreenShake::Shake(ask);
    EXPECT_FLOAT_EQ(shaker.currentShake, c.after);
  }
  shaker.currentShake = 0.0f;
  shaker.SetShake(0.7f);
  EXPECT_FLOAT_EQ(shaker.currentShake, 0.7f);
}

TEST_F(ScreenShakeTest, TheShakeRollsTheCameraOnlyDecaysAndStopsBelowTheThreshold) {
  ScreenShake& shaker = Shaker();
  const engine::Transform& camera = *shaker.cameraToShake;
  ScreenShake::Shake(2.0f);
  float largestRoll = 0.0f, previousShake = shaker.currentShake;
  int frames = 0;
  while (shaker.currentShake > 0.0f && frames < 600) {
    world.Tick(1.0 / 60.0);
    ++frames;
    const float roll = SignedRoll(camera);
    largestRoll = std::max(largestRoll, std::fabs(roll));
    // Noise in [0, 1] around 0.5: at most half the multiplier times the strength of the frame.
    EXPECT_LE(std::fabs(roll), 0.5f * 20.0f * previousShake + 1e-3f);
    EXPECT_NEAR(camera.eulerAngles().x, 10.0f, 1e-2f) << "pitch kept";
    EXPECT_NEAR(camera.eulerAngles().y, 30.0f, 1e-2f) << "yaw kept";
    EXPECT_LE(shaker.currentShake, previousShake);
    previousShake = shaker.currentShake;
  }
  EXPECT_GT(largestRoll, 1.0f) << "a shake of 2 visibly rolls the camera";
  EXPECT_LT(frames, 600) << "the shake dies away";
  EXPECT_FLOAT_EQ(shaker.currentShake, 0.0f);
  EXPECT_NEAR(SignedRoll(camera), 0.0f, 1e-3f) << "the roll returns to 0";

  // The strength is zero by now, so this request raises it to 0.12, just under the threshold, and
  // a single frame must clear it.
  ScreenShake::Shake(0.12f);
  world.Tick(1.0 / 60.0);
  EXPECT_FLOAT_EQ(shaker.currentShake, 0.0f) << "below 0.13 it stops at once";
  EXPECT_NEAR(SignedRoll(camera), 0.0f, 1e-3f);
}

}  // namespace
