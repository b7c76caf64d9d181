#pragma once
// Blend weights of 1-D and 2-D blend spaces. Every function writes one weight per child into
// `weights` (same size as the thresholds or positions); the weights are >= 0 and sum to 1.
// A non-finite parameter value gives the first child full weight.
#include <span>

#include <glm/vec2.hpp>

namespace engine {

// Linear between the two thresholds around `value` (ascending thresholds); outside the range
// the end child takes all the weight.
void Blend1DWeights(std::span<const float> thresholds, float value, std::span<float> weights);

// As Blend1DWeights for an angle in degrees: `degrees` is taken modulo 360 and the range wraps,
// so beyond the last threshold the blend runs from the last child to the first one (thresholds
// ascending, spanning at most 360 degrees).
void Blend1DAngularWeights(std::span<const float> thresholds, float degrees, std::span<float> weights);

// Freeform 2-D blend by gradient bands: each child's influence falls linearly from 1 at its
// own position to 0 at every other child's position; at a child's position it alone plays.
// Outside the samples the weights extend the nearest band (no extrapolated motion).
void Blend2DWeights(std::span<const glm::vec2> positions, glm::vec2 point, std::span<float> weights);

}  // namespace engine
