/*
 * Checks the settings against one table of limits and reports the first field, in table order,
 * that breaks its own.
 */
#include "engine/navigation/NavMeshSettings.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {

std::optional<NavMeshError> NavMeshSettings::Validate() const {
  struct Limit {
    const char* name;
    float value;
    float min;
    float max;
    // True makes the lower bound itself invalid: agentHeight 0 is refused, while agentRadius 0
    // passes.
    bool minExclusive;
  };
  constexpr float kHuge = 1.0e6f;
  const Limit limits[] = {
      {"agentRadius", agentRadius, 0.0f, 100.0f, false},
      {"agentHeight", agentHeight, 0.0f, 100.0f, true},
      {"maxClimb", maxClimb, 0.0f, 100.0f, false},
      {"maxSlope", maxSlope, 0.0f, 89.0f, false},
      {"cellSize", cellSize, 0.01f, 10.0f, false},
      {"cellHeight", cellHeight, 0.01f, 10.0f, false},
      {"minRegionArea", minRegionArea, 0.0f, kHuge, false},
      {"maxEdgeLength", maxEdgeLength, 0.0f, kHuge, false},
      {"maxSimplificationError", maxSimplificationError, 0.1f, 10.0f, false},
  };
  for (const Limit& limit : limits) {
    // Written as negated comparisons so that NaN, which compares false with everything, counts as
    // below the minimum. The finite test below refuses it as well, along with both infinities.
    const bool belowMin = limit.minExclusive ? !(limit.value > limit.min) : !(limit.value >= limit.min);
    if (!std::isfinite(limit.value) || belowMin || limit.value > limit.max) {
      return NavMeshError{
          NavMeshErrorCode::kInvalidSettings, limit.name,
          fmt::format("{} is outside {}{}, {}]", limit.value, limit.minExclusive ? "(" : "[", limit.min, limit.max)};
    }
  }
  return std::nullopt;
}

}  // namespace engine
