/*
 * Turns a song into samples by alternating between triggering the hits of a step and mixing the
 * sounding notes up to the next step. Read drives both, with `frame_` and `nextStep_` marking the
 * place in the current pass.
 */
#include "engine/audio/SequencerStream.h"

#include <algorithm>

namespace engine {

SequencerStream::SequencerStream(std::shared_ptr<const MusicSong> song, const MusicRenderCache* cache)
    : song_(std::move(song)), cache_(cache) {}

void SequencerStream::Rewind() {
  for (Note& n : notes_) n = Note{};
  frame_ = 0;
  nextStep_ = 0;
}

void SequencerStream::Trigger(int step) {
  for (const MusicSong::Hit& hit : song_->HitsAt(step)) {
    // Takes the first free slot, or else the note with the lowest `age`, which is the one
    // triggered longest ago.
    Note* slot = &notes_[0];
    for (Note& n : notes_) {
      if (n.sound < 0) {
        slot = &n;
        break;
      }
      if (n.age < slot->age) slot = &n;
    }
    *slot = Note{hit.sound, 0, hit.gain * song_->Gain(), ++triggered_};
  }
}

void SequencerStream::Mix(std::span<float> out) {
  std::fill(out.begin(), out.end(), 0.0f);
  const auto& sounds = *sounds_;
  for (Note& n : notes_) {
    if (n.sound < 0) continue;
    const std::vector<float>& s = sounds[static_cast<size_t>(n.sound)];
    const size_t count = std::min(out.size(), s.size() - n.offset);
    for (size_t i = 0; i < count; ++i) out[i] += s[n.offset + i] * n.gain;
    n.offset += count;
    if (n.offset >= s.size()) n.sound = -1;
  }
}

size_t SequencerStream::Read(std::span<float> out, bool loop) {
  if (!sounds_) sounds_ = &song_->Sounds(cache_);
  size_t written = 0;
  const int steps = song_->StepCount();
  while (written < out.size()) {
    // Chunks end on step boundaries so hits start on their exact frame: at frame 900 with a
    // boundary at 1000 and room for 512, 100 frames are mixed before the step triggers.
    const std::int64_t boundary = song_->StepFrame(nextStep_);  // next step, or the pass end
    if (frame_ >= boundary) {
      if (nextStep_ < steps) {
        Trigger(nextStep_++);
        continue;
      }
      if (!loop) break;
      // `notes_` is left alone, so tails ring into the next pass.
      frame_ = 0;
      nextStep_ = 0;
      continue;
    }
    const size_t chunk =
        static_cast<size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(out.size() - written), boundary - frame_));
    Mix(out.subspan(written, chunk));
    written += chunk;
    frame_ += static_cast<std::int64_t>(chunk);
  }
  return written;
}

}  // namespace engine
