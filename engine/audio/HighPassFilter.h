#pragma once
// A high-pass filter on the AudioSource of the same object: frequencies below the cutoff fade
// out (second-order Butterworth, -3 dB at the cutoff). 10 Hz and below is transparent; a
// disabled filter is bypassed. Changes are heard from the end of the frame.
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

class HighPassFilter : public Component {
 public:
  float cutoffFrequency = 0.0f;   // Hz, 0..24000
  float resonance = 0.70710678f;  // Q; 1/sqrt(2) is flat

  static void Register(TypeRegistry& registry);
};

}  // namespace engine
