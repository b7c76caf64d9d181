#pragma once
// A sound to play: mono samples at kAudioSampleRate (synthesised from a recipe when loaded), or
// a music song that is rendered while it plays. Shared and immutable: a playing voice keeps its
// clip alive.
#include "engine/audio/MusicSong.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::vector<float> samples);
  AudioClip(std::string name, std::shared_ptr<const MusicSong> song);

  const std::string& Name() const { return name_; }
  // Frames of one pass (a song: up to the end of its last step).
  std::int64_t LengthFrames() const;
  double LengthSeconds() const;
  // True for songs, which are rendered while playing instead of held as samples.
  bool IsStreamed() const { return song_ != nullptr; }
  std::span<const float> Samples() const { return samples_; }
  const std::shared_ptr<const MusicSong>& Song() const { return song_; }

  // Largest magnitude and root-mean-square level of the samples (0 for songs).
  float Peak() const;
  float Rms() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  std::shared_ptr<const MusicSong> song_;
};

}  // namespace engine
