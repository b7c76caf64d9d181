/*
 * Flattens both directions onto the horizontal plane, so height differences cannot affect the
 * signed angle.
 */
#include "game/common/GameMath.h"

namespace gamemath {

float SignedAngleAboutUp(const engine::Vec3& from, const engine::Vec3& to) {
  engine::Vec3 a(from.x, 0.0f, from.z);
  engine::Vec3 b(to.x, 0.0f, to.z);
  return engine::SignedAngle(a, b, engine::kUp);
}

}  // namespace gamemath
