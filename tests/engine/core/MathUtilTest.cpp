/*
 * Fixes the conventions the maths helpers promise: the rounding rule, the sign of angles, the
 * Euler range and the results for degenerate vectors. Tests call free functions with hand-checked
 * values and share no state.
 */
#include "engine/core/MathUtil.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RoundToInt, RoundsHalvesToEven) {
  struct Case {
    float value;
    int expected;
  };
  // A half goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4.
  for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{-2.5f, -2}, Case{-3.5f, -4}, Case{0.5f, 0}, Case{1.5f, 2},
                        Case{2.4f, 2}, Case{2.6f, 3}, Case{-0.4f, 0}})
    EXPECT_EQ(RoundToInt(c.value), c.expected) << c.value;
}

TEST(SignedAngle, IsPositiveTowardTheRightSeenFromAbove) {
  EXPECT_FLOAT_EQ(SignedAngle(kForward, kRight, kUp), 90.0f);
  EXPECT_FLOAT_EQ(SignedAngle(kForward, -kRight, kUp), -90.0f);
  EXPECT_FLOAT_EQ(SignedAngle(kForward, -kForward, kUp), 180.0f);  // zero side counts as positive
  EXPECT_FLOAT_EQ(Angle(kForward, Vec3(0.0f)), 0.0f);
}

TEST(EulerAngles, PositiveYawTurnsForwardTowardRight) {
  Vec3 turned = EulerToQuat(Vec3(0.0f, 90.0f, 0.0f)) * kForward;
  EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
  EXPECT_NEAR(turned.z, 0.0f, 1e-5f);
}

TEST(EulerAngles, ReadBackInZeroTo360) {
  for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 270, 5), Vec3(0, 359, 0), Vec3(45, 0, 300)}) {
    Vec3 back = QuatToEuler(EulerToQuat(e));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
      // Measures distance around the circle: reading 359.995 for 0 gives a remainder of 359.995,
      // so the second branch yields 0.005, not a whole turn.
      EXPECT_NEAR(std::fmod(back[i] - e[i] + 720.0f, 360.0f) < 180.0f
                      ? std::fmod(back[i] - e[i] + 720.0f, 360.0f)
                      : 360.0f - std::fmod(back[i] - e[i] + 720.0f, 360.0f),
                  0.0f, 1e-2f);
    }
  }
}

TEST(LookRotation, IsRobustWhenForwardIsParallelToUp) {
  // The cross product of parallel vectors is zero, so a plain construction would divide by zero.
  Quat q = LookRotation(kUp, kUp);
  Vec3 forward = q * kForward;
  EXPECT_NEAR(forward.y, 1.0f, 1e-5f);
  EXPECT_FALSE(std::isnan(q.w));
}

TEST(Vectors, ZeroVectorsStaySafe) {
  EXPECT_EQ(SafeNormalize(Vec3(0.0f)), Vec3(0.0f));
  // Length 5 is scaled to 1, keeping the direction.
  EXPECT_EQ(ClampMagnitude(Vec3(3, 4, 0), 1.0f), Vec3(0.6f, 0.8f, 0.0f));
  EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(Lerp(0.0f, 10.0f, -1.0f), 0.0f);
}

}  // namespace
}  // namespace engine
