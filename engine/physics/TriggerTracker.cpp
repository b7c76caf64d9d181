/*
 * Compares the trigger overlaps found after a physics step with those of the step before and
 * writes the difference as events. Update narrows the broadphase pairs with an exact contact test,
 * sorts what is left and merges it with the previous sorted list. Pairs keep raw record pointers
 * between steps, so Forget must run before a record is destroyed.
 */
#include "engine/physics/TriggerTracker.h"

#include "engine/physics/BulletContext.h"
#include "engine/physics/ColliderRecord.h"

#include <algorithm>

namespace engine {
namespace {

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  bool overlapping = false;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // A reported point can still have a gap, a positive distance; only touching or penetrating
    // points count.
    if (point.getDistance() <= btScalar(0)) overlapping = true;
    return 0;
  }
};

TriggerEvent MakeEvent(TriggerPhase phase, ColliderRecord* trigger, ColliderRecord* other) {
  return TriggerEvent{phase, trigger->id, other->id, trigger->user, other->user};
}

}  // namespace

// Serials (2, 9) come before (3, 1): the trigger decides first, the other collider only on a tie.
bool TriggerTracker::Before(const Pair& a, const Pair& b) {
  if (a.triggerSerial != b.triggerSerial) return a.triggerSerial < b.triggerSerial;
  return a.otherSerial < b.otherSerial;
}

void TriggerTracker::Update(BulletContext& context) {
  next_.clear();
  btCollisionWorld& world = context.World();
  btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    auto* a = static_cast<btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    auto* b = static_cast<btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    ColliderRecord* ra = ColliderRecord::Of(a);
    ColliderRecord* rb = ColliderRecord::Of(b);
    if (ra->trigger == rb->trigger) continue;  // body pairs; the filter admits no trigger pairs
    OverlapCallback overlap;
    world.contactPairTest(a, b, overlap);
    if (!overlap.overlapping) continue;
    ColliderRecord* trigger = ra->trigger ? ra : rb;
    ColliderRecord* other = ra->trigger ? rb : ra;
    next_.push_back(Pair{trigger->serial, other->serial, trigger, other});
  }
  // The merge below needs both lists in this order, and the events inherit it.
  std::sort(next_.begin(), next_.end(), Before);

  events_.clear();
  auto old = current_.begin();
  auto now = next_.begin();
  // With current_ = {A, B} and next_ = {B, C} this gives Exit A, Stay B, Enter C.
  while (old != current_.end() || now != next_.end()) {
    if (now == next_.end() || (old != current_.end() && Before(*old, *now))) {
      events_.push_back(MakeEvent(TriggerPhase::Exit, old->trigger, old->other));
      ++old;
    } else if (old == current_.end() || Before(*now, *old)) {
      events_.push_back(MakeEvent(TriggerPhase::Enter, now->trigger, now->other));
      ++now;
    } else {
      events_.push_back(MakeEvent(TriggerPhase::Stay, now->trigger, now->other));
      ++old;
      ++now;
    }
  }
  // The new overlaps become the baseline for the next step, and the old buffer serves as scratch.
  current_.swap(next_);
}

// Erasing keeps the remaining pairs sorted, as the merge requires. A forgotten pair that overlaps
// at a later Update counts as new and gives Enter.
void TriggerTracker::Forget(const ColliderRecord& record) {
  std::erase_if(current_, [&](const Pair& pair) { return pair.trigger == &record || pair.other == &record; });
  // events_ is left alone: it may be being delivered right now. Its handles to this record
  // read as stale or disabled, which the deliverer checks.
}

}  // namespace engine
