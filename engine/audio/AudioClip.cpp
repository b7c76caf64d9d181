/*
 * Holds either finished samples or a song, and the constructor used decides which. Length comes
 * from the song when there is one; the level measurements read only the samples.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioTypes.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, std::shared_ptr<const MusicSong> song)
    : name_(std::move(name)), song_(std::move(song)) {}

std::int64_t AudioClip::LengthFrames() const {
  return song_ ? song_->LengthFrames() : static_cast<std::int64_t>(samples_.size());
}

double AudioClip::LengthSeconds() const { return static_cast<double>(LengthFrames()) / kAudioSampleRate; }

float AudioClip::Peak() const {
  float peak = 0.0f;
  // A song leaves the samples empty, so the peak stays 0.
  for (float s : samples_) peak = std::max(peak, std::abs(s));
  return peak;
}

float AudioClip::Rms() const {
  if (samples_.empty()) return 0.0f;
  // Summed in double so that long clips do not lose small squares to rounding.
  double sum = 0.0;
  for (float s : samples_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples_.size())));
}

}  // namespace engine
