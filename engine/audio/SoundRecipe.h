#pragma once
// A recipe for a synthesised sound: layers of noise or tone, each shaped by an envelope and
// filters, mixed and optionally normalised. Parsed from JSON (format in engine/audio/README.md)
// with every problem reported; SoundSynth renders it.
#include "engine/content/ContentErrors.h"
#include "engine/audio/BiquadFilter.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SoundLayer {
  enum class Source { Noise, Tone };
  enum class NoiseColour { White, Pink, Brown };
  enum class Wave { Sine, Square, Saw, Triangle };

  Source source = Source::Noise;
  NoiseColour colour = NoiseColour::White;
  std::uint32_t seed = 1;  // noise generator seed (deterministic output)
  Wave wave = Wave::Sine;
  float frequency = 440.0f;      // Hz at the layer's start
  float frequencyEnd = 0.0f;     // Hz at the layer's end; 0 = no sweep
  bool exponentialSweep = true;  // sweep in pitch (exponential) or linearly in Hz

  float start = 0.0f;     // seconds from the sound's start
  float duration = 0.0f;  // seconds; 0 = to the end of the sound
  float gain = 1.0f;

  // Envelope: ADSR (attack to 1, decay to sustain, release to 0 at the layer's end) or, when
  // `points` is not empty, straight lines through (seconds, level) points.
  float attack = 0.002f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.01f;
  std::vector<std::array<float, 2>> points;

  struct Filter {
    BiquadFilter::Type type = BiquadFilter::Type::LowPass;
    float cutoff = 1000.0f;  // Hz at the layer's start
    float cutoffEnd = 0.0f;  // Hz at the layer's end (exponential sweep); 0 = fixed
    float q = 0.70710678f;
  };
  std::vector<Filter> filters;
};

struct SoundRecipeLoad;

struct SoundRecipe {
  std::string name;
  float duration = 0.0f;  // seconds (derived from the layers when the file gives none)
  float gain = 1.0f;
  float normalize = 0.0f;  // 0 = off; else the peak is scaled to this level (0..1]
  std::vector<SoundLayer> layers;

  static SoundRecipeLoad Load(const std::string& path);
  static SoundRecipeLoad Parse(std::string_view text, const std::string& file);
  // Parses a recipe object inside a larger document (music instruments); `pointer` prefixes
  // the reported pointers. Returns nullopt after adding to `errors`.
  static std::optional<SoundRecipe> FromJson(const nlohmann::json& value, const std::string& file,
                                             const std::string& pointer, ContentErrors& errors);
};

struct SoundRecipeLoad {
  std::optional<SoundRecipe> recipe;  // set only when `errors` is empty
  ContentErrors errors;
};

}  // namespace engine
