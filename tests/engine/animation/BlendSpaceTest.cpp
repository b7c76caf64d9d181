/*
 * Checks how a parameter value or a 2D point turns into one weight per child, for a clamped line,
 * a circle measured in degrees and a scattered set of points. The one-dimensional cases compare
 * tables of inputs with weights worked out by hand. The 2D case expects exact weights at samples
 * and between two of them, and elsewhere only that the weights are non-negative and sum to one.
 */
#include "engine/animation/BlendSpace.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Row of both one-dimensional tables. The loops index expected once per threshold without checking
// its size, so a row must list a weight for each child, zeros included.
struct Case1D {
  float value;
  std::vector<float> expected;
};

TEST(BlendSpace, OneDimensionalWeightsInterpolateBetweenNeighboursAndClampOutside) {
  const std::array<float, 3> thresholds{0.0f, 2.0f, 6.0f};
  // At 5 the value is (5 - 2) / (6 - 2) = 0.75 of the way from the second threshold to the third.
  // NaN must give the first child full weight instead of spreading into the weights.
  const std::vector<Case1D> cases = {
      {-1.0f, {1, 0, 0}},        {0.0f, {1, 0, 0}},
      {0.5f, {0.75f, 0.25f, 0}}, {2.0f, {0, 1, 0}},
      {5.0f, {0, 0.25f, 0.75f}}, {6.0f, {0, 0, 1}},
      {40.0f, {0, 0, 1}},        {std::numeric_limits<float>::quiet_NaN(), {1, 0, 0}},
  };
  for (const Case1D& c : cases) {
    std::array<float, 3> w{};
    Blend1DWeights(thresholds, c.value, w);
    for (std::size_t i = 0; i < 3; ++i)
      EXPECT_NEAR(w[i], c.expected[i], 1e-6f) << "value " << c.value << " child " << i;
  }
}

TEST(BlendSpace, AngularWeightsWrapAroundTheCircle) {
  // back (-180), left (-90), forward (0), right (90): from 90 on, the blend runs right -> back.
  const std::array<float, 4> thresholds{-180.0f, -90.0f, 0.0f, 90.0f};
  // 405 and -315 both reduce to 45. 170 is 80 of the 90 degrees from right to back, hence 8/9 and
  // 1/9.
  const std::vector<Case1D> cases = {
      {0.0f, {0, 0, 1, 0}},         {45.0f, {0, 0, 0.5f, 0.5f}},   {135.0f, {0.5f, 0, 0, 0.5f}},
      {180.0f, {1, 0, 0, 0}},       {-180.0f, {1, 0, 0, 0}},       {-135.0f, {0.5f, 0.5f, 0, 0}},
      {405.0f, {0, 0, 0.5f, 0.5f}}, {-315.0f, {0, 0, 0.5f, 0.5f}}, {170.0f, {8.0f / 9.0f, 0, 0, 1.0f / 9.0f}},
  };
  for (const Case1D& c : cases) {
    std::array<float, 4> w{};
    Blend1DAngularWeights(thresholds, c.value, w);
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_NEAR(w[i], c.expected[i], 1e-5f) << "angle " << c.value << " child " << i;
  }
}

TEST(BlendSpace, TwoDimensionalWeightsArePartitionsThatReproduceEverySample) {
  const std::vector<glm::vec2> samples = {{0, 0}, {-90, 0}, {90, 0}, {0, 3}, {0, 8}};
  // At a sample only that child plays.
  for (std::size_t s = 0; s < samples.size(); ++s) {
    std::vector<float> w(samples.size());
    Blend2DWeights(samples, samples[s], w);
    for (std::size_t i = 0; i < samples.size(); ++i) EXPECT_NEAR(w[i], i == s ? 1.0f : 0.0f, 1e-6f);
  }
  // Along one axis between two samples the blend is linear.
  std::vector<float> w(samples.size());
  Blend2DWeights(samples, {0.0f, 1.5f}, w);
  EXPECT_NEAR(w[0], 0.5f, 1e-5f);
  EXPECT_NEAR(w[3], 0.5f, 1e-5f);
  Blend2DWeights(samples, {0.0f, 5.5f}, w);
  EXPECT_NEAR(w[3], 0.5f, 1e-5f);
  EXPECT_NEAR(w[4], 0.5f, 1e-5f);
  // Anywhere, even far outside, the weights are a partition of one.
  for (glm::vec2 p : {glm::vec2(45, 1), glm::vec2(-200, 30), glm::vec2(10, -5)}) {
    // w still holds the previous query's weights, so a call that added to them would push the
    // total past one.
    Blend2DWeights(samples, p, w);
    float total = 0.0f;
    for (float x : w) {
      EXPECT_GE(x, 0.0f);
      total += x;
    }
    EXPECT_NEAR(total, 1.0f, 1e-5f);
  }
}

}  // namespace
}  // namespace engine
