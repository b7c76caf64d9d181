#pragma once
// Plays a MusicSong block by block: hits start on their steps and ring out over step, pattern
// and loop boundaries. Nothing is rendered ahead of what is read, so a song of any length costs
// only its rendered instrument notes; those are rendered (or read from the cache) at the first
// Read of the song by any stream, so a stream that is never read renders nothing.
#include "engine/audio/MusicSong.h"

#include <array>
#include <memory>
#include <span>

namespace engine {

class SequencerStream {
 public:
  // At most this many notes sound at once; a new note beyond that replaces the oldest.
  static constexpr int kMaxNotes = 32;

  // `cache` (may be null: notes rendered in memory only) must outlive the stream.
  explicit SequencerStream(std::shared_ptr<const MusicSong> song, const MusicRenderCache* cache = nullptr);

  // Writes the next frames of the song (mono, kAudioSampleRate) into `out`. With `loop` the song
  // starts over after its last step; without, it ends there. Returns the frames written, fewer
  // than out.size() only at the end of a song that does not loop.
  size_t Read(std::span<float> out, bool loop);
  // Back to the first step, silence.
  void Rewind();
  // Frames read since the start of the current pass.
  std::int64_t Position() const { return frame_; }

 private:
  struct Note {
    int sound = -1;     // index into the song's sounds; -1 = free
    size_t offset = 0;  // next frame of that sound
    float gain = 0.0f;
    std::uint64_t age = 0;
  };
  void Trigger(int step);
  void Mix(std::span<float> out);

  std::shared_ptr<const MusicSong> song_;
  const MusicRenderCache* cache_ = nullptr;
  const std::vector<std::vector<float>>* sounds_ = nullptr;  // the song's notes once read
  std::array<Note, kMaxNotes> notes_{};
  std::int64_t frame_ = 0;
  int nextStep_ = 0;
  std::uint64_t triggered_ = 0;
};

}  // namespace engine
