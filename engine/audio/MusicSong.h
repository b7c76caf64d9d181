#pragma once
// A music loop for the pattern sequencer: instruments (sound recipes, rendered once per note
// they play), patterns of steps, and the order the patterns play in. Parsed from JSON (format
// in engine/audio/README.md); SequencerStream plays it block by block. Parsing renders
// nothing: the notes are rendered (or read from a MusicRenderCache) the first time they are
// asked for, so a song that is never heard, as in a headless run, costs only its parse.
#include "engine/audio/SoundRecipe.h"
#include "engine/content/ContentErrors.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct MusicSongLoad;
class MusicRenderCache;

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
  float Tempo() const { return tempo_; }  // beats per minute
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
  // Distinct instrument notes the song plays (the sounds Hit::sound indexes).
  int SoundCount() const { return static_cast<int>(notes_.size()); }
  // A hash of everything the notes are rendered from (see MusicRenderCache::Key).
  std::uint64_t Key() const { return key_; }
  // The rendered instrument notes, mono at kAudioSampleRate, SoundCount() of them. Rendered the
  // first time they are asked for: read from `cache` when it holds them, else synthesised (and
  // then written to `cache` when given). Main thread.
  const std::vector<std::vector<float>>& Sounds(const MusicRenderCache* cache = nullptr) const;
  // True once Sounds has rendered or read the notes.
  bool IsRendered() const { return rendered_; }

 private:
  friend class MusicSongParser;
  // One distinct note: an instrument's recipe with its tone frequencies scaled by `ratio`.
  struct Note {
    int instrument = 0;  // index into instruments_
    float ratio = 1.0f;
  };
  std::string name_;
  float tempo_ = 120.0f;
  int stepsPerBeat_ = 4;
  float gain_ = 1.0f;
  std::uint64_t key_ = 0;
  std::vector<SoundRecipe> instruments_;  // the recipes the notes are rendered from
  std::vector<Note> notes_;
  mutable std::vector<std::vector<float>> sounds_;  // notes_ rendered, once rendered_
  mutable bool rendered_ = false;
  std::vector<Hit> hits_;       // all hits in play order
  std::vector<int> stepStart_;  // per step: first index into hits_
};

struct MusicSongLoad {
  std::optional<MusicSong> song;  // set only when `errors` is empty
  ContentErrors errors;
};

}  // namespace engine
