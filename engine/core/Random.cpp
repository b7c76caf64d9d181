/*
 * Provides a seeded random generator, shapes sampled from it, and gradient noise. Seed fills the
 * state, NextBits advances it, and the number and shape draws all come down to NextBits, so a
 * result depends on the seed and on every draw before it. Rejection loops use a varying number of
 * draws, so adding or removing one call shifts what follows. PerlinNoise uses only its fixed table
 * and never touches that state.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Advances x through the reference, so repeated calls give successive words.
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// k must be 1 to 63: at 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

// The mixing is reversible, so four different counter values give four different words. The state
// therefore can't be all zero, even for seed 0; xoshiro would never leave that state.
void Random::Seed(std::uint64_t seed) {
  for (auto& word : state_) word = SplitMix(seed);
}

// xoshiro256**: fast, well distributed, identical on every platform.
std::uint64_t Random::NextBits() {
  const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  // Saved before state_[1] changes. The steps below read words already updated above them, so
  // their order is part of the algorithm.
  const std::uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

int Random::Range(int min, int maxExclusive) {
  // An empty or reversed range returns min without using a draw.
  if (maxExclusive <= min) return min;
  // Widened first because the difference may overflow int: the full int range gives 4294967295.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t bits;
  // The limit is a multiple of span. For span 10, UINT64_MAX leaves remainder 5, so the six
  // highest values are redrawn; kept ones split evenly among the ten remainders.
  do {
    bits = NextBits();
  } while (bits >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(bits % span));
}

float Random::Value() {
  // 24 bits of mantissa over [0, 2^24] inclusive so both 0 and 1 are reachable.
  constexpr std::uint64_t kSteps = 1ull << 24;
  const std::uint64_t k = NextBits() % (kSteps + 1);
  // Each k up to 2^24 over 2^24 fits a float exactly, so nothing is rounded: k = 2^23 gives 0.5.
  return static_cast<float>(static_cast<double>(k) / static_cast<double>(kSteps));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

// Draws from the enclosing square and keeps points in the circle, which spreads them evenly over
// the area. About 79% of tries pass.
Vec2 Random::InsideUnitCircle() {
  for (;;) {
    Vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    Vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vec3 Random::OnUnitSphere() {
  for (;;) {
    Vec3 p = InsideUnitSphere();
    float length = glm::length(p);
    // Points very near the center are redrawn, since dividing by a tiny length would magnify
    // rounding error or divide by zero.
    if (length > 1e-3f) return p / length;
  }
}

// One generator built on first use and shared by all callers, so a draw in one place changes what
// the next caller gets.
Random& GlobalRandom() {
  static Random source(1);
  return source;
}

namespace {

// The reference permutation of improved gradient noise, repeated to avoid index wrapping.
constexpr unsigned char kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask folds any index into the table, so 256 reads entry 0 and neighbors across the edge
// match up.
int Perm(int i) { return kPermutation[i & 255]; }
// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with zero slope at both ends, so neighboring cells join
// without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
// The low three bits pick one of eight gradient directions; the result is its dot product with the
// offset from the corner.
float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

// Blends the gradients of the four cell corners, first along x, then along y. At whole coordinates
// the offsets and weights are 0, so the result is exactly 0.5.
float PerlinNoise(float x, float y) {
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // The mask makes the pattern repeat every 256 units and handles negatives: x = -0.25 has floor
  // -1, cell 255 and offset 0.75.
  const int xi = static_cast<int>(fx) & 255;
  const int yi = static_cast<int>(fy) & 255;
  const float dx = x - fx;
  const float dy = y - fy;
  const float u = Fade(dx);
  const float v = Fade(dy);
  const int aa = Perm(Perm(xi) + yi);
  const int ab = Perm(Perm(xi) + yi + 1);
  const int ba = Perm(Perm(xi + 1) + yi);
  const int bb = Perm(Perm(xi + 1) + yi + 1);
  // Each corner sees the point relative to itself, hence dx - 1 for the right-hand corners and dy
  // - 1 for the upper pair.
  const float x1 = Grad(aa, dx, dy) + u * (Grad(ba, dx - 1.0f, dy) - Grad(aa, dx, dy));
  const float x2 = Grad(ab, dx, dy - 1.0f) + u * (Grad(bb, dx - 1.0f, dy - 1.0f) - Grad(ab, dx, dy - 1.0f));
  const float n = x1 + v * (x2 - x1);  // in about [-1, 1]
  return std::clamp((n + 1.0f) * 0.5f, 0.0f, 1.0f);
}

}  // namespace engine
