// The weapon model's tilt over fixed steps: a quarter of walkAngle as pitch walking forward, the
// whole of it as roll against the strafe, eased in, and back to the starting angles on release.
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "game/player/GunRotateOnMove.h"

namespace presentation_testing {
namespace {

class GunRotateOnMoveTest : public PresentationTest {
 protected:
  GunRotateOnMove& Tilt(float lerpSpeed) {
    return OnModel<GunRotateOnMove>([&](GunRotateOnMove& t) {
      t.walkAngle = 8.0f;
      t.lerpSpeed = lerpSpeed;
    });
  }
};

TEST_F(GunRotateOnMoveTest, forwardPitchesAQuarterOfTheAngleStrafingRollsAgainstIt) {
  struct Case {
    const char* name;
    engine::Vec3 input;  // x strafe, y forward
    engine::Vec3 tilt;   // Euler degrees added to the starting angles
  } cases[] = {
      {"forward", {0, 1, 0}, {2, 0, 0}},
      {"back", {0, -1, 0}, {-2, 0, 0}},
      {"strafe right", {1, 0, 0}, {0, 0, -8}},
      {"strafe left", {-1, 0, 0}, {0, 0, 8}},
      {"forward left, half stick", {-0.5f, 0.5f, 0}, {1, 0, 4}},
      {"look input tilts nothing", {0, 0, 3}, {0, 0, 0}},
      {"released", {0, 0, 0}, {0, 0, 0}},
  };
  GunRotateOnMove& tilt = Tilt(5.0f);  // a tenth of the way per step
  EXPECT_NEAR(tilt.originalRotation.y, kModelEuler.y, 1e-3f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const engine::Quat start = Model().localRotation();
    const engine::Quat target = engine::EulerToQuat(kModelEuler + c.tilt);
    tilt.Step(kStep, c.input);
    EXPECT_NEAR(DegreesBetween(Model().localRotation(), engine::Slerp(start, target, 0.1f)), 0.0f, 1e-3f)
        << "a tenth of the way in the first step";
    for (int i = 0; i < 150; ++i) tilt.Step(kStep, c.input);
    EXPECT_LT(DegreesBetween(Model().localRotation(), target), 0.01f);
  }
  EXPECT_NEAR(Model().localPosition().x, kModelPosition.x, 1e-6f) << "the tilt never moves the model";
}

TEST_F(GunRotateOnMoveTest, withoutAMovementTheGunStaysAtItsStartingAngles) {
  Tilt(50.0f);
  Steps(20);
  EXPECT_LT(DegreesBetween(Model().localRotation(), engine::EulerToQuat(kModelEuler)), 0.01f);
}

}  // namespace
}  // namespace presentation_testing
