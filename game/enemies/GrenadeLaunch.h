#pragma once
// GrenadeLaunch: the launch velocity that carries a thrown body from a release point to a
// target, at a fixed elevation, under the physics world's gravity and the body's drag as the
// physics step applies them (velocity += gravity * step, then *= (1 - drag)^step, then the move).
#include <optional>

#include "engine/core/MathUtil.h"

struct GrenadeFlight {
  engine::Vec3 gravity{0.0f, -9.81f, 0.0f};  // units per second squared
  float drag = 0.0f;                         // fraction of velocity lost per second [0, 1)
  float step = 0.02f;                        // physics step, seconds (> 0)
};

// The velocity along `elevationDegrees` above the horizontal toward `to` whose flight comes
// down through `to`'s height at `to`, no faster than `maxSpeed`. When even `maxSpeed` falls
// short (or the target is out of reach above), the `maxSpeed` launch; a target straight
// above or below the release (no horizontal distance) gets a `maxSpeed` launch straight up at
// the elevation. Always finite.
engine::Vec3 SolveGrenadeLaunch(const engine::Vec3& from, const engine::Vec3& to, float elevationDegrees,
                                float maxSpeed, const GrenadeFlight& flight);

// The horizontal distance from `from` at which a body launched with `velocity` comes down
// through `from.y + drop` (the step rule above), or nothing within `maxSeconds`.
std::optional<float> GrenadeCarry(const engine::Vec3& velocity, float drop, const GrenadeFlight& flight,
                                  float maxSeconds = 8.0f);
