#pragma once
// Easing curves for tweens, evaluated by tweeny. Each maps progress t in [0, 1] to an eased
// fraction with Ease(0) = 0 and Ease(1) = 1; elastic and back curves overshoot in between.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
  Linear,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  BackIn,
  BackOut,
  BackInOut,
  CircularIn,
  CircularOut,
  CircularInOut,
};

// The eased fraction at progress `t` (clamped to [0, 1]).
float EvaluateEase(Ease ease, float t);

}  // namespace engine
