#pragma once
// Signals and measurements for the audio tests.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

namespace engine::test {

// A clip summing sines of `frequencies` (Hz), each at `amplitude`, for `seconds`.
inline std::shared_ptr<AudioClip> ToneClip(std::vector<double> frequencies, double seconds, float amplitude = 0.25f,
                                           const char* name = "tone") {
  const size_t n = static_cast<size_t>(std::llround(seconds * kAudioSampleRate));
  std::vector<float> s(n, 0.0f);
  for (double f : frequencies) {
    for (size_t i = 0; i < n; ++i) {
      s[i] += amplitude *
              static_cast<float>(std::sin(2.0 * std::numbers::pi * f * static_cast<double>(i) / kAudioSampleRate));
    }
  }
  return std::make_shared<AudioClip>(name, std::move(s));
}

// A clip of `seconds` of silence (for state and timing tests).
inline std::shared_ptr<AudioClip> SilentClip(double seconds, const char* name = "silence") {
  return std::make_shared<AudioClip>(
      name, std::vector<float>(static_cast<size_t>(std::llround(seconds * kAudioSampleRate)), 0.0f));
}

// Amplitude of the `frequency` component of `x` (Goertzel over the whole buffer, Hann window,
// scaled so a sine of amplitude A reads A).
inline double ToneAmplitude(std::span<const float> x, double frequency, double rate = kAudioSampleRate) {
  const double w = 2.0 * std::numbers::pi * frequency / rate;
  const double c = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0, windowSum = 0.0;
  const size_t n = x.size();
  for (size_t i = 0; i < n; ++i) {
    const double hann =
        0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n - 1));
    windowSum += hann;
    const double s0 = x[i] * hann + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
  return 2.0 * std::sqrt(std::max(power, 0.0)) / windowSum;
}

inline double Rms(std::span<const float> x) {
  double sum = 0.0;
  for (float v : x) sum += static_cast<double>(v) * v;
  return x.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(x.size()));
}

inline double Db(double ratio) { return 20.0 * std::log10(std::max(ratio, 1e-12)); }

}  // namespace engine::test
