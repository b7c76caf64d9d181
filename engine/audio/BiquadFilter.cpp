/*
 * Turns a cutoff, Q and sample rate into five normalised coefficients and runs samples through
 * them in place. Process carries two past inputs and two past outputs from call to call. Configure
 * and SetIdentity leave that history alone, so a response can change in the middle of a sound,
 * while Reset clears it. Magnitude evaluates the same coefficients without touching the history.
 */
#include "engine/audio/BiquadFilter.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace engine {

bool BiquadFilter::IsTransparent(Type type, float cutoffHz) {
  switch (type) {
    case Type::LowPass: return cutoffHz >= kLowPassTransparentHz;
    case Type::HighPass: return cutoffHz <= kHighPassTransparentHz;
    case Type::BandPass: return false;
  }
  return false;
}

void BiquadFilter::Configure(Type type, float cutoffHz, float q, float sampleRate) {
  // The negated test also catches a NaN rate, and a rate of 0 never reaches the division below.
  if (IsTransparent(type, cutoffHz) || !(sampleRate > 0.0f)) {
    SetIdentity();
    return;
  }
  const double f0 = std::clamp(static_cast<double>(cutoffHz), 10.0, 0.45 * sampleRate);
  const double qq = std::clamp(static_cast<double>(q), 0.1, 20.0);
  const double w0 = 2.0 * std::numbers::pi * f0 / sampleRate;
  const double cosw = std::cos(w0);
  const double alpha = std::sin(w0) / (2.0 * qq);
  const double a0 = 1.0 + alpha;
  double b0 = 0, b1 = 0, b2 = 0;
  switch (type) {
    case Type::LowPass:
      b0 = (1.0 - cosw) / 2.0;
      b1 = 1.0 - cosw;
      b2 = b0;
      break;
    case Type::HighPass:
      b0 = (1.0 + cosw) / 2.0;
      b1 = -(1.0 + cosw);
      b2 = b0;
      break;
    case Type::BandPass:
      b0 = alpha;
      b1 = 0.0;
      b2 = -alpha;
      break;
  }
  // Dividing by a0 makes the factor on the current output 1, so Process needs no a0 term.
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0 * cosw / a0;
  a2_ = (1.0 - alpha) / a0;
  identity_ = false;
}

void BiquadFilter::SetIdentity() {
  b0_ = 1.0;
  b1_ = b2_ = a1_ = a2_ = 0.0;
  identity_ = true;
}

// Identity gets no shortcut: the sum still runs with b0 = 1, which keeps the history current.
void BiquadFilter::Process(std::span<float> samples) {
  for (float& s : samples) {
    const double x = s;
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    if (std::abs(y) < 1e-20) y = 0.0;  // keep silence from decaying into denormals
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    s = static_cast<float>(y);
  }
}

void BiquadFilter::Reset() { x1_ = x2_ = y1_ = y2_ = 0.0; }

double BiquadFilter::Magnitude(double frequencyHz, double sampleRate) const {
  // z stands for one sample of delay, hence the negative angle.
  const std::complex<double> z = std::polar(1.0, -2.0 * std::numbers::pi * frequencyHz / sampleRate);
  const std::complex<double> num = b0_ + b1_ * z + b2_ * z * z;
  const std::complex<double> den = 1.0 + a1_ * z + a2_ * z * z;
  return std::abs(num / den);
}

}  // namespace engine
