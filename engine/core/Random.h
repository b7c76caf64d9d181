#pragma once
// The engine's one seeded random source. All game randomness goes through it so a headless
// run with a given seed is reproducible. Integer ranges include the minimum and exclude the
// maximum; float ranges include both ends.
#include <cstdint>

#include "engine/core/MathUtil.h"

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  // Uniform integer in [min, maxExclusive); returns min when maxExclusive <= min.
  int Range(int min, int maxExclusive);
  // Uniform float in [min, max], both ends reachable.
  float Range(float min, float max);
  // Uniform float in [0, 1].
  float Value();
  // Uniform point inside the unit circle.
  Vec2 InsideUnitCircle();
  // Uniform unit direction.
  Vec3 OnUnitSphere();
  // Uniform point inside the unit ball.
  Vec3 InsideUnitSphere();

  std::uint64_t NextBits();

 private:
  std::uint64_t state_[4];
};

// The process-wide source the game uses; seeded by the program's --seed.
Random& GlobalRandom();

// 2-D gradient noise in [0, 1], smooth and deterministic (independent of the random source).
float PerlinNoise(float x, float y);

}  // namespace engine
