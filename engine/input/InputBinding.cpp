#include "engine/input/InputBinding.h"

#include <cmath>

namespace engine {

float InputBinding::Raw(float elementValue) const {
  float v = invert ? -elementValue : elementValue;
  if (IsRelative() || deadZone <= 0.0f) return v;
  const float magnitude = std::abs(v);
  if (magnitude < deadZone) return 0.0f;
  // Rescale so the response starts at 0 on the edge of the dead zone and still reaches 1.
  const float rescaled = std::fmin((magnitude - deadZone) / (1.0f - deadZone), 1.0f);
  return std::copysign(rescaled, v);
}

float InputBinding::Processed(float raw) const {
  if (raw == 0.0f) return 0.0f;
  const float shaped = curve == 1.0f ? raw : std::copysign(std::pow(std::abs(raw), curve), raw);
  return shaped * sensitivity;
}

}  // namespace engine
