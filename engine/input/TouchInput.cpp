/*
 * Keeps one record per finger in `fingers_`, in touch-down order, and turns the records into the
 * published `list_` once per frame. `Down`, `Move` and `Up` only edit records, so several moves
 * within a frame collapse into one net change that `EndFrame` reports. A lifted finger keeps its
 * record, and so its id, until the `BeginFrame` after its Ended entry, which is why the two calls
 * must alternate.
 */
#include "engine/input/TouchInput.h"

namespace engine {

void TouchInput::BeginFrame(double time) {
  now_ = time;
  // Drop the fingers whose Ended entry went out last frame, keeping touch-down order.
  int kept = 0;
  for (int i = 0; i < fingerCount_; ++i) {
    if (!fingers_[i].endListed) fingers_[kept++] = fingers_[i];
  }
  fingerCount_ = kept;
}

// Skips lifted fingers, so a platform id reused while its old touch still waits to be listed as
// Ended gets a record of its own.
TouchInput::Finger* TouchInput::FindDown(std::int64_t platformId) {
  for (int i = 0; i < fingerCount_; ++i) {
    Finger& f = fingers_[i];
    if (f.platformId == platformId && !f.lifted) return &f;
  }
  return nullptr;
}

// With ids 0 and 2 held, the result is 1. Lifted fingers still hold theirs.
int TouchInput::LowestFreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = false;
    for (int i = 0; i < fingerCount_ && !used; ++i) used = fingers_[i].fingerId == id;
    if (!used) return id;
  }
}

void TouchInput::Down(std::int64_t platformId, glm::vec2 position) {
  if (FindDown(platformId)) {
    // A second down without an up: the platform lost the up; treat it as a move.
    Move(platformId, position);
    return;
  }
  if (fingerCount_ == kMaxTouches) return;
  Finger& f = fingers_[fingerCount_];
  f = Finger{};
  f.platformId = platformId;
  f.fingerId = LowestFreeFingerId();
  f.position = position;
  f.listedPosition = position;
  f.lastChange = now_;
  // Counted only now, because the search for a free id would otherwise see this record's own
  // default id 0 as taken.
  ++fingerCount_;
}

void TouchInput::Move(std::int64_t platformId, glm::vec2 position) {
  if (Finger* f = FindDown(platformId)) f->position = position;
}

void TouchInput::Up(std::int64_t platformId, glm::vec2 position) {
  if (Finger* f = FindDown(platformId)) {
    f->position = position;
    f->lifted = true;
  }
}

void TouchInput::EndFrame() {
  listCount_ = 0;
  for (int i = 0; i < fingerCount_; ++i) {
    Finger& f = fingers_[i];
    Touch& t = list_[listCount_++];
    t.fingerId = f.fingerId;
    t.position = f.position;
    if (!f.listed) {
      // Began wins over a lift in the same frame; the lift is published next frame.
      t.phase = TouchPhase::Began;
      t.deltaPosition = glm::vec2(0.0f);
      t.deltaTime = 0.0f;
      f.listed = true;
      f.lastChange = now_;
    } else {
      const bool moved = f.position != f.listedPosition;
      t.phase = f.lifted ? TouchPhase::Ended : (moved ? TouchPhase::Moved : TouchPhase::Stationary);
      t.deltaPosition = f.position - f.listedPosition;
      // Read before `lastChange` is updated: down at 1.0 s, still at 1.1, moved at 1.2 gives 0.1
      // and then 0.2.
      t.deltaTime = static_cast<float>(now_ - f.lastChange);
      if (moved) f.lastChange = now_;
      f.endListed = f.lifted;
    }
    f.listedPosition = f.position;
  }
}

int TouchInput::ActiveCount() const {
  int n = 0;
  for (int i = 0; i < fingerCount_; ++i) n += fingers_[i].lifted ? 0 : 1;
  return n;
}

}  // namespace engine

namespace engine {

std::vector<std::pair<std::int64_t, glm::vec2>> TouchInput::DownFingers() const {
  std::vector<std::pair<std::int64_t, glm::vec2>> out;
  for (int i = 0; i < fingerCount_; ++i)
    if (!fingers_[i].lifted) out.emplace_back(fingers_[i].platformId, fingers_[i].position);
  return out;
}

}  // namespace engine
