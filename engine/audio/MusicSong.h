#pragma once
// A music loop for the pattern sequencer: instruments (sound recipes, rendered once per note
// they play), patterns of steps, and the order the patterns play in. Parsed from JSON (format
// in engine/audio/README.md); SequencerStream plays it block by block.
#include "engine/content/ContentErrors.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct MusicSongLoad;

class MusicSong {
 public:
  // One note starting on a step: which rendered sound, at what level.
  struct Hit {
    int sound = 0;
    float gain = 1.0f;
  };

  static MusicSongLoad Load(const std::string& path);
  static MusicSongLoad Parse(std::string_view text, const std::string& file);
  // Reads a song object inside a larger document; `pointer` prefixes the reported pointers and
  // the song is named after the file.
  static MusicSongLoad FromJson(const nlohmann::json& value, const std::string& file, const std::string& pointer);

  const std::string& Name() const { return name_; }
  float Tempo() const { return tempo_; }              // beats per minute
  int StepsPerBeat() const { return stepsPerBeat_; }
  float Gain() const { return gain_; }
  // Steps in one pass through the order.
  int StepCount() const { return static_cast<int>(stepStart_.size()); }
  // Frame (at kAudioSampleRate) where step `step` (0 .. StepCount()) begins; StepCount() gives
  // the length of one pass.
  std::int64_t StepFrame(int step) const;
  std::int64_t LengthFrames() const { return StepFrame(StepCount()); }
  // The hits starting on `step`.
  std::span<const Hit> HitsAt(int step) const;
  // Rendered instrument notes, mono at kAudioSampleRate.
  const std::vector<std::vector<float>>& Sounds() const { return sounds_; }

 private:
  friend class MusicSongParser;
  std::string name_;
  float tempo_ = 120.0f;
  int stepsPerBeat_ = 4;
  float gain_ = 1.0f;
  std::vector<std::vector<float>> sounds_;
  std::vector<Hit> hits_;        // all hits in play order
  std::vector<int> stepStart_;   // per step: first index into hits_
};

struct MusicSongLoad {
  std::optional<MusicSong> song;  // set only when `errors` is empty
  ContentErrors errors;
};

}  // namespace engine
