#pragma once
// Caller-owned, fixed-capacity list of the animation events fired during one Advance, so a
// steady frame allocates nothing. Events beyond the capacity are counted, not stored.
#include <array>
#include <span>

#include "engine/animation/Clip.h"

namespace engine {

struct FiredEvent {
  const ClipEvent* event = nullptr;  // lives as long as the controller that played it
  int state = 0;                     // index of the controller state whose clip fired it
  float weight = 0.0f;               // that state's blend weight when it fired
};

class AnimationEventBuffer {
 public:
  static constexpr int kCapacity = 32;

  void Clear() {
    count_ = 0;
    dropped_ = 0;
  }
  // Appends `event`; returns false (and counts it as dropped) when the buffer is full.
  bool Push(const FiredEvent& event) {
    if (count_ == kCapacity) {
      ++dropped_;
      return false;
    }
    events_[static_cast<std::size_t>(count_++)] = event;
    return true;
  }
  std::span<const FiredEvent> events() const { return {events_.data(), static_cast<std::size_t>(count_)}; }
  int dropped() const { return dropped_; }

 private:
  std::array<FiredEvent, kCapacity> events_{};
  int count_ = 0;
  int dropped_ = 0;
};

}  // namespace engine
