/*
 * Builds one mono buffer out of a recipe's layers. Render sizes the buffer from the recipe's
 * duration, has RenderLayer add the layers to it one after another, then measures the peak of the
 * mix and applies a single scale to it. A layer is made in a scratch buffer of its own: noise or
 * tone times EnvelopeAt, then the filters in place, then the layer gain as it is added to the mix.
 * Noise, phase and filter state start afresh for each layer, so nothing carries over between
 * layers or calls.
 */
#include "engine/audio/SoundSynth.h"

#include "engine/audio/AudioTypes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// xorshift32: a tiny generator with a fixed definition, so noise is the same everywhere.
class NoiseSource {
 public:
  // Zero maps to itself under xorshift, so a zero seed would yield the same value for ever; a
  // fixed non-zero state replaces it.
  explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  // Uniform in [-1, 1).
  float White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly: 0 gives -1, and 0xffffff gives just under 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
  }
  // Pink (-3 dB per octave): a sum of first-order sections over white noise.
  float Pink() {
    const float w = White();
    p0_ = 0.99765f * p0_ + w * 0.0990460f;
    p1_ = 0.96300f * p1_ + w * 0.2965164f;
    p2_ = 0.57000f * p2_ + w * 1.0526913f;
    return (p0_ + p1_ + p2_ + w * 0.1848f) * 0.1f;  // RMS about 0.17, peaks below 1
  }
  // Brown (-6 dB per octave): leaky integration of white noise.
  float Brown() {
    // With input in [-1, 1) the state stays within -1..1, so the output can in principle reach 3.5
    // in magnitude; Render's limit deals with such peaks.
    brown_ = (brown_ + 0.02f * White()) / 1.02f;
    return brown_ * 3.5f;
  }

 private:
  std::uint32_t state_;
  float p0_ = 0.0f, p1_ = 0.0f, p2_ = 0.0f;
  float brown_ = 0.0f;
};

// `phase` is in cycles and must be in [0, 1). The triangle starts at its lowest point: 0 gives -1,
// 0.25 gives 0 and 0.5 gives 1.
float WaveValue(SoundLayer::Wave wave, double phase) {
  switch (wave) {
    case SoundLayer::Wave::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
    case SoundLayer::Wave::Square: return phase < 0.5 ? 1.0f : -1.0f;
    case SoundLayer::Wave::Saw: return static_cast<float>(2.0 * phase - 1.0);
    case SoundLayer::Wave::Triangle: return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
  }
  return 0.0f;
}

// Envelope level at `t` seconds into a layer lasting `length` seconds.
float EnvelopeAt(const SoundLayer& layer, float t, float length) {
  // Points must be in ascending time, because the first one at or after `t` ends the segment used.
  // With (0, 0), (0.1, 1), (0.3, 0), t = 0.2 is halfway through the last segment and gives 0.5.
  // Before the first point and after the last, the end levels hold.
  if (!layer.points.empty()) {
    const auto& p = layer.points;
    if (t <= p.front()[0]) return p.front()[1];
    for (size_t i = 1; i < p.size(); ++i) {
      if (t <= p[i][0]) {
        const float span = p[i][0] - p[i - 1][0];
        const float f = span > 0.0f ? (t - p[i - 1][0]) / span : 1.0f;
        return p[i - 1][1] + (p[i][1] - p[i - 1][1]) * f;
      }
    }
    return p.back()[1];
  }
  // A zero attack or decay makes its comparison fail, so neither division sees a zero divisor.
  auto adsr = [&](float x) {
    if (x < layer.attack) return x / layer.attack;
    if (x < layer.attack + layer.decay) return 1.0f + (layer.sustain - 1.0f) * (x - layer.attack) / layer.decay;
    return layer.sustain;
  };
  const float releaseStart = std::max(0.0f, length - layer.release);
  // The release fades from the level reached at its start, not from `sustain`, so a layer that is
  // still in its attack or decay does not jump.
  if (layer.release > 0.0f && t >= releaseStart) {
    return adsr(releaseStart) * std::max(0.0f, (length - t) / layer.release);
  }
  return adsr(t);
}

void RenderLayer(const SoundLayer& layer, float soundSeconds, float pitchRatio, std::vector<float>& out) {
  const double rate = kAudioSampleRate;
  const float length = layer.duration > 0.0f ? layer.duration : std::max(0.0f, soundSeconds - layer.start);
  const size_t first = static_cast<size_t>(std::llround(layer.start * rate));
  // Only the rendered frames are cut at the end of the mix; `length` is unchanged, so the envelope
  // keeps its timing and a cut layer may end before its release. The size test keeps the unsigned
  // subtraction from wrapping.
  const size_t count =
      std::min(static_cast<size_t>(std::llround(length * rate)), out.size() > first ? out.size() - first : 0);
  if (count == 0) return;

  std::vector<float> buffer(count);
  NoiseSource noise(layer.seed);
  double phase = 0.0;
  const double f0 = static_cast<double>(layer.frequency) * pitchRatio;
  const double f1 = layer.frequencyEnd > 0.0f ? static_cast<double>(layer.frequencyEnd) * pitchRatio : f0;
  for (size_t i = 0; i < count; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(count);  // 0..1 through the layer
    float v = 0.0f;
    if (layer.source == SoundLayer::Source::Noise) {
      switch (layer.colour) {
        case SoundLayer::NoiseColour::White: v = noise.White(); break;
        case SoundLayer::NoiseColour::Pink: v = noise.Pink(); break;
        case SoundLayer::NoiseColour::Brown: v = noise.Brown(); break;
      }
    } else {
      // Halfway from 200 to 800 Hz the exponential sweep is at 400 Hz, the linear one at 500 Hz.
      const double f = layer.exponentialSweep ? f0 * std::pow(f1 / f0, u) : f0 + (f1 - f0) * u;
      v = WaveValue(layer.wave, phase);
      // Adding up phase frame by frame keeps the wave continuous while the frequency moves. A step
      // is at most half a cycle, and the floor below wraps the phase back to the range WaveValue
      // needs.
      phase += std::min(f, rate / 2.0) / rate;
      phase -= std::floor(phase);
    }
    buffer[i] = v * EnvelopeAt(layer, static_cast<float>(i / rate), length);
  }

  // Filters, with swept cutoffs re-tuned every 32 frames.
  constexpr size_t kRetune = 32;
  // Filters run in series, each over the whole layer before the next one starts.
  for (const SoundLayer::Filter& wanted : layer.filters) {
    BiquadFilter filter;
    for (size_t i = 0; i < count; i += kRetune) {
      // The last block may be short: 100 frames are processed as 32, 32, 32 and 4.
      const size_t n = std::min(kRetune, count - i);
      const double u = static_cast<double>(i) / static_cast<double>(count);
      const double cutoff =
          wanted.cutoffEnd > 0.0f ? wanted.cutoff * std::pow(wanted.cutoffEnd / wanted.cutoff, u) : wanted.cutoff;
      filter.Configure(wanted.type, static_cast<float>(cutoff), wanted.q, static_cast<float>(rate));
      filter.Process(std::span<float>(buffer.data() + i, n));
    }
  }
  for (size_t i = 0; i < count; ++i) out[first + i] += buffer[i] * layer.gain;
}

}  // namespace

SynthResult SoundSynth::Render(const SoundRecipe& recipe, float pitchRatio) {
  SynthResult result;
  const size_t frames = static_cast<size_t>(std::llround(static_cast<double>(recipe.duration) * kAudioSampleRate));
  result.samples.assign(frames, 0.0f);
  const float ratio = pitchRatio > 0.0f ? pitchRatio : 1.0f;
  for (const SoundLayer& layer : recipe.layers) RenderLayer(layer, recipe.duration, ratio, result.samples);

  float peak = 0.0f;
  for (float s : result.samples) peak = std::max(peak, std::abs(s));
  float scale = recipe.gain;
  // Normalising replaces the recipe's gain rather than adding to it. A silent mix has no peak to
  // divide by and keeps the gain.
  if (recipe.normalize > 0.0f && peak > 0.0f) scale = recipe.normalize / peak;
  // Stored before the limit below. A mix peaking at 2 with gain 0.8 reports 1.6, and its scale
  // drops from 0.8 to 0.5 so that the samples top out at 1.
  result.peak = peak * scale;
  if (result.peak > 1.0f) scale /= result.peak;  // never leave full scale
  for (float& s : result.samples) s *= scale;
  return result;
}

}  // namespace engine
