// The weapon model's sway over fixed steps: the slow vertical breathing while standing (speed up
// to 1 unit/s), the figure of eight while walking at a pace that follows the speed, the lag
// against the turn and its return, and a shot's kick that the easing brings back.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "PresentationFixture.h"
#include "game/player/GunWalkAnimation.h"
#include "game/player/PlayerMovement.h"

namespace presentation_testing {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class GunWalkAnimationTest : public PresentationTest {
 protected:
  // Walk frequency 5 pi: at the top speed the vertical bob peaks after 5 steps (0.1 s) and the
  // sideways swing after 10. Easing at 50/s reaches the desired pose in every step.
  GunWalkAnimation& Sway(float lerpSpeed = 50.0f) {
    engine::GameObject& player = world.CreateObject("player");
    player.SetActive(false);  // only its top speed is read
    movement = &player.AddComponent<PlayerMovement>();
    movement->speed = 6.0f;
    GunWalkAnimation& sway = OnModel<GunWalkAnimation>([&](GunWalkAnimation& s) {
      s.movement = movement;
      s.walkSpeed = 5.0f * kPi;
      s.walkAmount = engine::Vec2(0.3f, 0.2f);
      s.idleSpeed = 2.0f;
      s.idleAmount = 0.05f;
      s.rotateAmount = 3.0f;
      s.lerpSpeed = lerpSpeed;
      s.shootRecoil = engine::Vec3(0.0f, 0.1f, -1.0f);
    });
    return sway;
  }
  engine::Vec3 Offset() const { return Model().localPosition() - kModelPosition; }

  PlayerMovement* movement = nullptr;
};

TEST_F(GunWalkAnimationTest, itStartsFromTheModelsOwnPlacement) {
  GunWalkAnimation& sway = Sway();
  EXPECT_EQ(sway.originalPosition, kModelPosition);
  EXPECT_NEAR(sway.originalEuler.y, kModelEuler.y, 1e-3f);
  EXPECT_EQ(sway.weapon.get(), gun) << "the weapon among the parents";
  EXPECT_FLOAT_EQ(sway.t, 0.0f);
}

TEST_F(GunWalkAnimationTest, standingItBreathesVerticallyWalkingItSwingsInAFigureOfEight) {
  struct Case {
    const char* name;
    float speed;  // units/s
    int steps;
    engine::Vec3 offset;  // from the original position after the steps
  } cases[] = {
      // Idle: the phase grows by step x idleSpeed, the height is sin(idleSpeed x phase) x 0.005.
      {"standing", 0.0f, 10, {0.0f, std::sin(2.0f * 0.4f) * 0.005f, 0.0f}},
      {"creeping at 1 unit/s is still standing", 1.0f, 10, {0.0f, std::sin(2.0f * 0.4f) * 0.005f, 0.0f}},
      {"standing longer", 0.5f, 40, {0.0f, std::sin(2.0f * 1.6f) * 0.005f, 0.0f}},
      // Walking at the top speed: phase = seconds; height sin(5 pi t) x 0.02, side sin(2.5 pi t) x 0.03.
      {"top of the bob", 6.0f, 5, {std::sin(0.25f * kPi) * 0.03f, 0.02f, 0.0f}},
      {"far side, level", 6.0f, 10, {0.03f, 0.0f, 0.0f}},
      {"bottom of the bob", 6.0f, 15, {std::sin(0.75f * kPi) * 0.03f, -0.02f, 0.0f}},
      {"middle again", 6.0f, 20, {0.0f, 0.0f, 0.0f}},
      {"other side, level", 6.0f, 30, {-0.03f, 0.0f, 0.0f}},
      // Half the speed: half the pace.
      {"half speed, far side", 3.0f, 20, {0.03f, 0.0f, 0.0f}},
  };
  GunWalkAnimation& sway = Sway();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sway.t = 0.0f;
    for (int i = 0; i < c.steps; ++i) sway.Step(kStep, c.speed, 0.0f);
    EXPECT_NEAR(Offset().x, c.offset.x, 1e-4f);
    EXPECT_NEAR(Offset().y, c.offset.y, 1e-4f);
    EXPECT_NEAR(Offset().z, 0.0f, 1e-6f);
  }
}

TEST_F(GunWalkAnimationTest, theGunLagsAgainstTheTurnAndSettlesBack) {
  GunWalkAnimation& sway = Sway(5.0f);  // a tenth of the way per step
  const engine::Quat original = engine::EulerToQuat(kModelEuler);
  const engine::Quat lagged = engine::EulerToQuat(kModelEuler + engine::Vec3(0.0f, -6.0f, 0.0f));  // look 2 x 3
  sway.Step(kStep, 0.0f, 2.0f);
  EXPECT_NEAR(DegreesBetween(Model().localRotation(), original), 0.6f, 0.01f) << "a tenth of the lag";
  for (int i = 0; i < 100; ++i) sway.Step(kStep, 0.0f, 2.0f);
  EXPECT_LT(DegreesBetween(Model().localRotation(), lagged), 0.01f) << "turning right swings the gun left";
  for (int i = 0; i < 100; ++i) sway.Step(kStep, 0.0f, 0.0f);
  EXPECT_LT(DegreesBetween(Model().localRotation(), original), 0.01f) << "back in place once the turn stops";
}

TEST_F(GunWalkAnimationTest, aShotKicksTheGunByATenthOfTheRecoilAndTheEasingBringsItBack) {
  GunWalkAnimation& sway = Sway(5.0f);
  sway.idleAmount = 0.0f;  // no breathing: the return is the easing alone
  gun->OnShoot.Invoke();
  EXPECT_NEAR(Offset().y, 0.01f, 1e-6f);
  EXPECT_NEAR(Offset().z, -0.1f, 1e-6f);
  float previous = -0.1f;
  for (int i = 0; i < 10; ++i) {
    sway.Step(kStep, 0.0f, 0.0f);
    EXPECT_GT(Offset().z, previous) << "moving back every step";
    previous = Offset().z;
  }
  EXPECT_NEAR(Offset().z, -0.1f * std::pow(0.9f, 10.0f), 1e-5f);
  for (int i = 0; i < 90; ++i) sway.Step(kStep, 0.0f, 0.0f);
  EXPECT_NEAR(Offset().z, 0.0f, 1e-5f);
  EXPECT_NEAR(Offset().y, 0.0f, 1e-5f);
}

TEST_F(GunWalkAnimationTest, thePhaseRestartsBeyondTenThousandAndAStoppedMovementFreezesTheWalk) {
  GunWalkAnimation& sway = Sway();
  sway.t = 10000.5f;
  sway.Step(kStep, 0.0f, 0.0f);
  EXPECT_NEAR(sway.t, kStep * 2.0f, 1e-6f);
  movement->speed = 0.0f;  // nothing to divide the pace by
  sway.Step(kStep, 4.0f, 0.0f);
  EXPECT_NEAR(sway.t, kStep * 2.0f, 1e-6f);
  EXPECT_TRUE(std::isfinite(Model().localPosition().x));
}

}  // namespace
}  // namespace presentation_testing
