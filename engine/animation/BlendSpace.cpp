/*
 * Turns a blend parameter into one weight per child. The 1-D functions blend the two neighbouring
 * thresholds around the value, the angular one after wrapping it into a single turn; the 2-D one
 * scores each sample against the others and normalizes the scores. With no children they return
 * without writing anything.
 */
#include "engine/animation/BlendSpace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace engine {
namespace {

void Only(std::span<float> weights, std::size_t index) {
  std::fill(weights.begin(), weights.end(), 0.0f);
  weights[index] = 1.0f;
}

}  // namespace

void Blend1DWeights(std::span<const float> thresholds, float value, std::span<float> weights) {
  const std::size_t n = thresholds.size();
  if (n == 0) return;
  if (!std::isfinite(value) || value <= thresholds[0]) return Only(weights, 0);
  if (value >= thresholds[n - 1]) return Only(weights, n - 1);
  std::fill(weights.begin(), weights.end(), 0.0f);
  std::size_t i = 1;
  while (thresholds[i] < value) ++i;
  // Here thresholds[i - 1] < value <= thresholds[i], so the divisor is above 0 even with repeated
  // thresholds. Thresholds 0, 2, 6 and value 3 give f = 0.25: child 1 gets 0.75 and child 2 gets
  // 0.25.
  const float f = (value - thresholds[i - 1]) / (thresholds[i] - thresholds[i - 1]);
  weights[i - 1] = 1.0f - f;
  weights[i] = f;
}

void Blend1DAngularWeights(std::span<const float> thresholds, float degrees, std::span<float> weights) {
  const std::size_t n = thresholds.size();
  if (n == 0) return;
  if (!std::isfinite(degrees) || n == 1) return Only(weights, 0);
  const float first = thresholds[0];
  float v = std::fmod(degrees - first, 360.0f);
  if (v < 0.0f) v += 360.0f;
  v += first;  // now in [first, first + 360)
  const float last = thresholds[n - 1];
  if (v <= last) return Blend1DWeights(thresholds, v, weights);
  // Between the last threshold and the first one taken a full turn later.
  const float span = first + 360.0f - last;
  std::fill(weights.begin(), weights.end(), 0.0f);
  if (span <= 0.0f) return Only(weights, n - 1);
  // Thresholds -90, 0, 90 and 225 degrees give a span of 180 and f = 135 / 180 = 0.75, so the last
  // child gets 0.25 and the first 0.75. An input of -135 wraps to 225 and gives the same.
  const float f = (v - last) / span;
  weights[n - 1] = 1.0f - f;
  weights[0] += f;
}

void Blend2DWeights(std::span<const glm::vec2> positions, glm::vec2 point, std::span<float> weights) {
  const std::size_t n = positions.size();
  if (n == 0) return;
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return Only(weights, 0);
  float total = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    float h = std::numeric_limits<float>::max();
    const glm::vec2 toPoint = point - positions[i];
    for (std::size_t j = 0; j < n; ++j) {
      if (j == i) continue;
      const glm::vec2 edge = positions[j] - positions[i];
      const float lengthSquared = glm::dot(edge, edge);
      // Samples at the same spot have no band between them; skipping the pair avoids dividing by 0
      // and leaves both with equal weight.
      if (lengthSquared <= 0.0f) continue;
      // With samples at x = 0 and x = 2 and the point at x = 0.5, the scores are 0.75 and 0.25.
      h = std::min(h, 1.0f - glm::dot(toPoint, edge) / lengthSquared);
    }
    if (h == std::numeric_limits<float>::max()) h = 1.0f;  // a single sample
    weights[i] = std::max(h, 0.0f);
    total += weights[i];
  }
  if (total <= 0.0f) {
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < n; ++i)
      if (glm::distance(point, positions[i]) < glm::distance(point, positions[nearest])) nearest = i;
    return Only(weights, nearest);
  }
  // Scores need not add up to 1: beyond an end sample its own score rises above 1.
  for (std::size_t i = 0; i < n; ++i) weights[i] /= total;
}

}  // namespace engine
