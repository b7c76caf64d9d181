#pragma once
// A second-order IIR filter (the audio cookbook's low-pass, high-pass and band-pass sections)
// in direct form I, so coefficients can change between blocks without clicks: the state holds
// past inputs and outputs, which stay meaningful whatever the coefficients.
#include <span>

namespace engine {

class BiquadFilter {
 public:
  enum class Type { LowPass, HighPass, BandPass };

  // Filters in this range of cutoffs behave as filters; outside it they pass everything.
  static constexpr float kLowPassTransparentHz = 20000.0f;  // low-pass at or above: identity
  static constexpr float kHighPassTransparentHz = 10.0f;    // high-pass at or below: identity

  // True when a filter of `type` at `cutoffHz` is defined to pass the signal unchanged.
  static bool IsTransparent(Type type, float cutoffHz);

  // Sets the response: `cutoffHz` (clamped to 10 Hz .. 0.45 x rate), `q` > 0 (clamped to
  // 0.1..20), at `sampleRate` frames per second. A transparent setting becomes the identity.
  void Configure(Type type, float cutoffHz, float q, float sampleRate);
  // Passes the signal unchanged (keeps the state running for a smooth return).
  void SetIdentity();
  bool IsIdentity() const { return identity_; }
  // Filters in place.
  void Process(std::span<float> samples);
  // Forgets the signal history (a new sound starts).
  void Reset();
  // Magnitude of the response at `frequencyHz` (1 = unchanged) for `sampleRate`.
  double Magnitude(double frequencyHz, double sampleRate) const;

 private:
  double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
  double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
  bool identity_ = true;
};

}  // namespace engine
