#pragma once
// Renders a SoundRecipe into mono samples at kAudioSampleRate. Deterministic: the same recipe
// gives the same samples on every run and machine (noise comes from each layer's own seed, not
// from the game's random source).
#include "engine/audio/SoundRecipe.h"

#include <vector>

namespace engine {

struct SynthResult {
  std::vector<float> samples;  // mono, -1..1
  float peak = 0.0f;           // largest magnitude before the final limit (> 1 means it was scaled)
};

class SoundSynth {
 public:
  // Renders `recipe` with every tone frequency multiplied by `pitchRatio` (> 0). A mix that
  // would exceed full scale is scaled down to it (and `peak` tells by how much).
  static SynthResult Render(const SoundRecipe& recipe, float pitchRatio = 1.0f);
};

}  // namespace engine
