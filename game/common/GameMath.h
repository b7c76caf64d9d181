#pragma once
// The small shared operations every game subsystem uses, in the game's terms.
#include "engine/core/MathUtil.h"

namespace gamemath {

// Rounds halves to the even integer (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
inline int Round(float value) { return engine::RoundToInt(value); }

// Angle in degrees (0 to 180) from `from` to `to` about the world's vertical axis, positive when
// `to` lies to the right of `from` seen from above. Only the horizontal parts count.
float SignedAngleAboutUp(const engine::Vec3& from, const engine::Vec3& to);

}  // namespace gamemath
