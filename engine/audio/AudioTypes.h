#pragma once
// Value types shared by the audio system, its backends and the synthesiser.
#include <glm/vec3.hpp>

#include <cstdint>

namespace engine {

// Every clip is synthesised at, and every device is opened at, this rate (frames per second).
inline constexpr int kAudioSampleRate = 48000;

// A source of the AudioSystem. Reads as invalid once the source is destroyed (the generation
// no longer matches).
struct AudioSourceId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 = no source
  bool operator==(const AudioSourceId&) const = default;
};

// A low-pass or high-pass filter on a source. The cutoff has its audible meaning: the response
// is a second-order Butterworth filter (-3 dB at the cutoff, then 12 dB per octave) shaped by
// `resonance` (Q). A low-pass at or above 20000 Hz and a high-pass at or below 10 Hz pass the
// signal unchanged, as does a disabled filter.
struct AudioFilter {
  bool enabled = true;
  float cutoffHz = 22000.0f;
  float resonance = 0.70710678f;  // Q; 1/sqrt(2) is the flat Butterworth response
};

// What a voice is told each update: level, speed and where it sits.
struct VoiceParams {
  float gain = 1.0f;           // 0..1, volume times mute
  float pitch = 1.0f;          // playback speed factor, > 0
  bool spatial = false;        // 3-D: attenuated and panned from `position`; 2-D: centred
  glm::vec3 position{0.0f};    // world units, x right, y up, z forward
  float minDistance = 1.0f;    // full volume up to here (world units)
  float maxDistance = 500.0f;  // attenuation stops here
};

// The listener: where the ears are and how they are turned.
struct ListenerParams {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  float gain = 1.0f;  // master volume, 0..1
};

}  // namespace engine
