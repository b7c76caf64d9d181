#pragma once
// A clip: keyed transform curves on named bones, an optional root (body) motion track, a loop
// flag and events at times that name a method. Clips are immutable once loaded and may be
// shared by many controllers and players.
//
// Times are seconds of clip time in [0, duration]. "Unwrapped" clip time u counts on through
// loops (u = cycles × duration + time in cycle); for a clip that does not loop it is clamped to
// [0, duration].
#include <string>
#include <vector>

#include "engine/animation/BonePose.h"
#include "engine/animation/KeyedCurve.h"
#include "engine/animation/RootMotion.h"

namespace engine {

struct BoneTrack {
  std::string bone;    // bone name, resolved against a model when a controller binds the clip
  Vec3Curve position;  // local position; empty = not keyed
  QuatCurve rotation;  // local rotation; empty = not keyed
  Vec3Curve scale;     // local scale; empty = not keyed
};

struct ClipEvent {
  float time = 0.0f;   // seconds in the clip, 0..duration
  std::string method;  // by-name method called on the animated object's components
};

class Clip {
 public:
  std::string name;
  float duration = 1.0f;  // seconds, > 0
  bool loop = false;
  std::vector<BoneTrack> tracks;
  Vec3Curve rootPosition;         // body position relative to the clip's start frame; may be empty
  QuatCurve rootRotation;         // body rotation relative to the clip's start frame; may be empty
  std::vector<ClipEvent> events;  // ascending times

  // Clip time (0..duration) at unwrapped time `u`.
  double TimeInCycle(double u) const;
  // Writes the keyed channels of `track` at clip time `time` into `pose` (others untouched).
  static void SampleTrack(const BoneTrack& track, float time, BonePose& pose);
  // Body motion from unwrapped time u0 to u1 (u1 >= u0), in the body's space at u0; loops add
  // whole cycles. Zero when the clip has no root track.
  RootMotion MotionBetween(double u0, double u1) const;
  // Calls `fire(event)` for every event occurrence with unwrapped time in (u0, u1], or in
  // [u0, u1] when `includeStart`; in time order, once per loop cycle crossed.
  template <typename Fire>
  void ForEachEventBetween(double u0, double u1, bool includeStart, Fire&& fire) const;

 private:
  BonePose RootAt(double timeInCycle) const;
  BonePose CycleDelta() const;
};

template <typename Fire>
void Clip::ForEachEventBetween(double u0, double u1, bool includeStart, Fire&& fire) const {
  if (events.empty() || u1 < u0) return;
  const double d = static_cast<double>(duration);
  if (!loop) {
    for (const ClipEvent& e : events) {
      const double t = e.time;
      if ((t > u0 || (includeStart && t >= u0)) && t <= u1) fire(e);
    }
    return;
  }
  // Walk the cycles that the interval touches, firing each cycle's events in order.
  long long cycle = static_cast<long long>(u0 / d);
  if (cycle > 0 && static_cast<double>(cycle) * d > u0) --cycle;
  for (;; ++cycle) {
    const double base = static_cast<double>(cycle) * d;
    if (base > u1) break;
    for (const ClipEvent& e : events) {
      const double t = base + e.time;
      if ((t > u0 || (includeStart && t >= u0)) && t <= u1) fire(e);
    }
  }
}

}  // namespace engine
