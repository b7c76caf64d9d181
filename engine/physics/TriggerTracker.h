#pragma once
// Internal to the physics module: after each step, finds every overlapping pair of a trigger
// and a body or capsule among the broadphase candidates (an exact Bullet contact test per
// candidate) and turns the change since the previous step into enter, stay and exit events.
// Events come in a fixed order: by trigger creation, then by the other's creation.
#include "engine/physics/TriggerEvent.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class BulletContext;
struct ColliderRecord;

class TriggerTracker {
 public:
  // Rebuilds the overlap set from the current Bullet state and fills the events.
  void Update(BulletContext& context);
  // Forgets every pair involving `record` without an exit event (destruction, disabling).
  // The last step's events are kept as they are.
  void Forget(const ColliderRecord& record);

  std::span<const TriggerEvent> Events() const { return events_; }

 private:
  struct Pair {
    std::uint64_t triggerSerial = 0;
    std::uint64_t otherSerial = 0;
    ColliderRecord* trigger = nullptr;
    ColliderRecord* other = nullptr;
  };
  static bool Before(const Pair& a, const Pair& b);

  std::vector<Pair> current_;  // overlapping at the last step, sorted
  std::vector<Pair> next_;     // scratch for the step being evaluated
  std::vector<TriggerEvent> events_;
};

}  // namespace engine
