#include "engine/audio/BiquadFilter.h"
#include "AudioTestUtil.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

using Type = BiquadFilter::Type;

struct Transparency {
  Type type;
  float cutoff;
  bool transparent;
};

class FilterTransparency : public ::testing::TestWithParam<Transparency> {};

TEST_P(FilterTransparency, cutoffsBeyondTheAudibleBandPassTheSignalUnchanged) {
  const Transparency c = GetParam();
  EXPECT_EQ(BiquadFilter::IsTransparent(c.type, c.cutoff), c.transparent);
  BiquadFilter f;
  f.Configure(c.type, c.cutoff, 0.7071f, kAudioSampleRate);
  EXPECT_EQ(f.IsIdentity(), c.transparent);
  std::vector<float> x = {0.5f, -0.25f, 1.0f, 0.0f, -1.0f, 0.75f};
  std::vector<float> y = x;
  f.Process(y);
  if (c.transparent) EXPECT_EQ(x, y);
  else EXPECT_NE(x, y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTransparency,
    ::testing::Values(Transparency{Type::LowPass, 22000.0f, true}, Transparency{Type::LowPass, 20000.0f, true},
                      Transparency{Type::LowPass, 19999.0f, false}, Transparency{Type::LowPass, 500.0f, false},
                      Transparency{Type::HighPass, 0.0f, true}, Transparency{Type::HighPass, 10.0f, true},
                      Transparency{Type::HighPass, 11.0f, false}, Transparency{Type::HighPass, 5000.0f, false}));

struct Response {
  Type type;
  double cutoff;
  double frequency;
  double expectedDb;  // second-order Butterworth: -3 dB at the cutoff, 12 dB per octave beyond
  double toleranceDb;
};

class FilterResponse : public ::testing::TestWithParam<Response> {};

TEST_P(FilterResponse, aSineIsAttenuatedAsTheCutoffSays) {
  const Response c = GetParam();
  BiquadFilter f;
  f.Configure(c.type, static_cast<float>(c.cutoff), 0.70710678f, kAudioSampleRate);
  EXPECT_NEAR(Db(f.Magnitude(c.frequency, kAudioSampleRate)), c.expectedDb, c.toleranceDb);
  // The same measured on a filtered signal, after the start-up transient.
  std::vector<float> x(static_cast<size_t>(kAudioSampleRate));
  for (size_t i = 0; i < x.size(); ++i)
    x[i] = 0.5f * static_cast<float>(
                      std::sin(2.0 * std::numbers::pi * c.frequency * static_cast<double>(i) / kAudioSampleRate));
  f.Process(x);
  const std::span<const float> steady(x.data() + x.size() / 2, x.size() / 2);
  EXPECT_NEAR(Db(ToneAmplitude(steady, c.frequency) / 0.5), c.expectedDb, c.toleranceDb + 0.2);
}

// Expected values: the bilinear-transformed Butterworth response, |H| = 1 / sqrt(1 + r^4) with
// r = tan(pi f / rate) / tan(pi cutoff / rate) for a low-pass (the inverse ratio for a high-pass).
INSTANTIATE_TEST_SUITE_P(Cases, FilterResponse,
                         ::testing::Values(Response{Type::LowPass, 1000, 100, -0.0004, 0.02},
                                           Response{Type::LowPass, 1000, 1000, -3.01, 0.02},
                                           Response{Type::LowPass, 1000, 2000, -12.37, 0.05},
                                           Response{Type::LowPass, 1000, 8000, -37.80, 0.1},
                                           Response{Type::LowPass, 400, 3200, -36.38, 0.1},
                                           Response{Type::HighPass, 1000, 8000, -0.0007, 0.02},
                                           Response{Type::HighPass, 1000, 1000, -3.01, 0.02},
                                           Response{Type::HighPass, 1000, 500, -12.32, 0.05},
                                           Response{Type::HighPass, 2000, 250, -36.22, 0.1}));

// The music's filters glide between transparent and a cutoff, retuned block by block.
TEST(BiquadFilter, glidingInAndOutOfTransparencyCausesNoJump) {
  BiquadFilter f;
  std::vector<float> x(48000);
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] =
        0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 200.0 * static_cast<double>(i) / kAudioSampleRate));
  }
  float cutoff = 22000.0f, largestStep = 0.0f, last = 0.0f;
  for (size_t block = 0; block < x.size(); block += 480) {
    const float target = block < x.size() / 2 ? 1000.0f : 22000.0f;
    cutoff += (target - cutoff) * 0.1f;
    f.Configure(Type::LowPass, cutoff, 0.7071f, kAudioSampleRate);
    std::span<float> part(x.data() + block, 480);
    f.Process(part);
    for (float v : part) {
      largestStep = std::max(largestStep, std::abs(v - last));
      last = v;
    }
  }
  // A 200 Hz sine at 0.5 moves by at most 0.013 per sample. Gliding changes the filter's delay
  // by about a sample per block, adding about as much again; a filter restarted from silence
  // would jump by up to the full amplitude.
  EXPECT_LT(largestStep, 0.04f);
}

}  // namespace
}  // namespace engine::test
