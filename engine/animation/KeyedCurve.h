#pragma once
// A curve of keys at ascending times, sampled with linear interpolation (vectors) or spherical
// interpolation along the short way (rotations). Before the first key and after the last the
// curve holds the end value. An empty curve is "not keyed" and must not be sampled.
#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

template <typename T>
struct CurveKey {
  float time = 0.0f;  // seconds from the clip start
  T value{};
};

template <typename T>
class KeyedCurve {
 public:
  std::vector<CurveKey<T>> keys;  // ascending times, no two equal

  bool empty() const { return keys.empty(); }

  // Value at `time` seconds (held outside the keyed range). Requires !empty().
  T Sample(float time) const {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const CurveKey<T>& k) { return t < k.time; });
    const auto prev = next - 1;
    const float f = (time - prev->time) / (next->time - prev->time);
    return Interpolate(prev->value, next->value, f);
  }

 private:
  static glm::vec3 Interpolate(const glm::vec3& a, const glm::vec3& b, float f) { return a + (b - a) * f; }
  static glm::quat Interpolate(const glm::quat& a, const glm::quat& b, float f) { return glm::slerp(a, b, f); }
};

using Vec3Curve = KeyedCurve<glm::vec3>;
using QuatCurve = KeyedCurve<glm::quat>;

}  // namespace engine
