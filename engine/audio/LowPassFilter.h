#pragma once
// A low-pass filter on the AudioSource of the same object: frequencies above the cutoff fade
// out (second-order Butterworth, -3 dB at the cutoff). 20000 Hz and above is transparent; a
// disabled filter is bypassed. Changes are heard from the end of the frame.
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

class LowPassFilter : public Component {
 public:
  float cutoffFrequency = 22000.0f;  // Hz, 10..24000
  float resonance = 0.70710678f;     // Q; 1/sqrt(2) is flat

  static void Register(TypeRegistry& registry);
};

}  // namespace engine
