/*
 * Works out where a character capsule ends up after one displacement and writes the result into
 * its ColliderRecord. Move starts from the recorded pose, has Recover push the capsule out of
 * overlaps, then calls Try, which rises, slides and descends by means of Sweep. Try only reads the
 * record, so a step that lands badly can be dropped and the move repeated from the same centre.
 * The Bullet callbacks all filter through Blocks, so sweeps, contact tests and rays agree on what
 * is an obstacle.
 */
#include "engine/physics/CharacterMover.h"

#include "engine/physics/BulletContext.h"
#include "engine/physics/ColliderRecord.h"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

// Motion still left after this many deflections is dropped, which bounds the cost of a move in a
// tight corner.
constexpr int kMaxDeflections = 4;
constexpr int kMaxRecoverPasses = 4;
// Overlaps shallower than this are left alone: sweeps treat them as touching.
constexpr btScalar kPenetrationTolerance = btScalar(1e-4);
constexpr btScalar kTinyMotion = btScalar(1e-6);
// The ray that tells a ledge's rounded edge from a slope starts this far into the obstacle
// and this high above the contact, and reaches twice as deep.
constexpr btScalar kLedgeProbeInset = btScalar(0.02);
constexpr btScalar kLedgeProbeRise = btScalar(0.05);

const btVector3 kUp(0, 1, 0);

// Takes the place of Bullet's own group and mask test in the callbacks below. The capsule is
// itself in the world it sweeps through, so without the self test it could be its own obstacle.
bool Blocks(const BulletContext& context, const ColliderRecord& self, const ColliderRecord& other) {
  return &other != &self && !other.trigger && other.kind != ColliderKind::Body &&
         context.LayersCollide(self.layer, other.layer);
}

const ColliderRecord* RecordOf(const btBroadphaseProxy* proxy) {
  return ColliderRecord::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

btTransform At(const btVector3& center) { return btTransform(btQuaternion::getIdentity(), center); }

struct BlockingSweep : btCollisionWorld::ConvexResultCallback {
  BlockingSweep(const BulletContext& owner, const ColliderRecord& mover, const btVector3& sweepDirection)
      : context(owner), self(mover), direction(sweepDirection) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(context, self, *RecordOf(proxy)); }
  // Keeps the nearest hit that opposes the motion. Walking along a floor gives normal (0, 1, 0)
  // and direction (1, 0, 0), a dot product of 0, so the floor is skipped; falling onto it gives -1
  // and it blocks.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool inWorldSpace) override {
    btVector3 n = inWorldSpace ? result.m_hitNormalLocal
                               : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (n.length2() <= btScalar(0)) return m_closestHitFraction;
    n.normalize();
    // A surface the capsule already touches but moves away from does not block it.
    if (n.dot(direction) >= btScalar(0)) return m_closestHitFraction;
    if (result.m_hitFraction < m_closestHitFraction) {
      m_closestHitFraction = result.m_hitFraction;
      normal = n;
      // In convex sweeps Bullet supplies this point in world space despite the field's name.
      point = result.m_hitPointLocal;
      hit = true;
    }
    return m_closestHitFraction;
  }

  const BulletContext& context;
  const ColliderRecord& self;
  btVector3 direction;
  bool hit = false;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
};

struct DeepestPenetration : btCollisionWorld::ContactResultCallback {
  DeepestPenetration(const BulletContext& owner, const ColliderRecord& mover) : context(owner), self(mover) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(context, self, *RecordOf(proxy)); }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const btScalar distance = point.getDistance();
    // Distances are negative in overlap: -0.00005 is within the tolerance and ignored, and once
    // -0.05 is stored a contact at -0.02 changes nothing.
    if (distance >= -kPenetrationTolerance || distance >= depth) return 0;
    // The normal points from the second object towards the first.
    const bool selfFirst = wrap0->getCollisionObject() == self.object.get();
    depth = distance;
    push = selfFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    return 0;
  }

  const BulletContext& context;
  const ColliderRecord& self;
  btScalar depth = 0;  // most negative distance seen
  btVector3 push{0, 0, 0};
};

struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
  GroundRay(const BulletContext& owner, const ColliderRecord& mover, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), context(owner), self(mover) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(context, self, *RecordOf(proxy)); }
  const BulletContext& context;
  const ColliderRecord& self;
};

}  // namespace

CharacterMover::Blocker CharacterMover::Sweep(const ColliderRecord& self, const btVector3& from,
                                              const btVector3& direction, float length) {
  Blocker blocker;
  if (length <= kTinyMotion) return blocker;
  const auto& capsule = std::get<btCapsuleShape>(self.bulletShape);
  BlockingSweep sweep(context_, self, direction);
  context_.World().convexSweepTest(&capsule, At(from), At(from + direction * length), sweep, 0);
  if (!sweep.hit) return blocker;
  blocker.hit = true;
  blocker.distance = static_cast<float>(sweep.m_closestHitFraction) * length;
  blocker.normal = sweep.normal;
  blocker.point = sweep.point;
  return blocker;
}

btVector3 CharacterMover::Recover(ColliderRecord& self, btVector3 center) {
  const btScalar clearance = btScalar(0.5) * self.character.skinWidth;
  for (int pass = 0; pass < kMaxRecoverPasses; ++pass) {
    // contactTest reads the object's own transform, so each trial centre has to be set first; Move
    // later replaces it with the final one.
    self.object->setWorldTransform(At(center));
    DeepestPenetration penetration(context_, self);
    context_.World().contactTest(self.object.get(), penetration);
    if (penetration.depth >= btScalar(0)) break;
    // With a skin of 0.01 and a depth of -0.05 the capsule moves 0.055 along the push. The next
    // pass tests again, since leaving one obstacle can press it into another.
    center += penetration.push * (-penetration.depth + clearance);
  }
  return center;
}

bool CharacterMover::Walkable(const ColliderRecord& self, const btVector3& center, const Blocker& blocker,
                              btScalar highestLedge) {
  const float minNormalY = self.character.minWalkableNormalY;
  // The y of a unit normal is the cosine of the slope: 1 on flat ground, about 0.707 at 45
  // degrees.
  if (blocker.normal.y() >= minNormalY) return true;
  if (blocker.point.y() > highestLedge) return false;
  btVector3 inward(blocker.point.x() - center.x(), 0, blocker.point.z() - center.z());
  // A contact straight below the centre gives no inward direction to probe.
  if (inward.length2() <= kTinyMotion * kTinyMotion) return false;
  inward.normalize();
  // The ray runs from 0.05 above the contact to 0.05 below it, 0.02 further in. On a ledge it can
  // meet the flat top, whose normal passes the test that the rounded contact failed.
  const btVector3 from = blocker.point + inward * kLedgeProbeInset + kUp * kLedgeProbeRise;
  const btVector3 to = from - kUp * (btScalar(2) * kLedgeProbeRise);
  GroundRay ray(context_, self, from, to);
  context_.World().rayTest(from, to, ray);
  return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= minNormalY;
}

btVector3 CharacterMover::Slide(const ColliderRecord& self, btVector3 center, const btVector3& motion, bool& blocked) {
  const float skin = self.character.skinWidth;
  btVector3 remaining = motion;
  btVector3 previous(0, 0, 0);
  for (int i = 0; i < kMaxDeflections; ++i) {
    const btScalar length = remaining.length();
    if (length <= kTinyMotion) break;
    const btVector3 direction = remaining / length;
    const Blocker blocker = Sweep(self, center, direction, static_cast<float>(length) + skin);
    if (!blocker.hit) {
      center += remaining;
      break;
    }
    // The sweep looked one skin past the motion, so stopping a skin short of the hit keeps the
    // gap. A motion of 1 with a hit at 0.6 and a skin of 0.01 travels 0.59 and leaves 0.41 to
    // slide.
    const btScalar travel = std::clamp<btScalar>(blocker.distance - skin, 0, length);
    center += direction * travel;
    blocked = true;

    // Ground too steep to walk acts as a vertical wall, so sliding never climbs it.
    btVector3 normal = blocker.normal;
    if (normal.y() < self.character.minWalkableNormalY) {
      normal.setY(0);
      // This is a squared length, so a horizontal part of up to 0.001 counts as none. A flat
      // ceiling ends the slide here, having no wall direction.
      if (normal.length2() <= kTinyMotion) break;
      normal.normalize();
    }
    remaining = direction * (length - travel);
    // Removes the part heading into the surface: (0.3, 0, 0.2) against normal (-1, 0, 0) becomes
    // (0, 0, 0.2). A walkable slope keeps its upward normal, which turns level motion uphill.
    remaining -= normal * remaining.dot(normal);
    // Two blockers at an angle: continue only along their crease, or stop in a corner.
    if (i > 0 && remaining.dot(previous) < btScalar(0)) {
      // Two vertical walls have a vertical crease, so level motion projects to zero and the length
      // check ends the loop. Parallel normals have no crease.
      btVector3 crease = previous.cross(normal);
      if (crease.length2() <= kTinyMotion) break;
      crease.normalize();
      remaining = crease * remaining.dot(crease);
    }
    previous = normal;
  }
  return center;
}

CharacterMover::Attempt CharacterMover::Try(const ColliderRecord& self, const btVector3& start,
                                            const btVector3& horizontal, float vertical, float lift) {
  const float skin = self.character.skinWidth;
  Attempt attempt;
  btVector3 center = start;

  const float rise = std::max(vertical, 0.0f) + lift;
  float risen = 0;
  if (rise > 0) {
    const Blocker ceiling = Sweep(self, center, kUp, rise + skin);
    risen = ceiling.hit ? std::clamp(ceiling.distance - skin, 0.0f, rise) : rise;
    attempt.up = ceiling.hit && risen < rise;
    center += kUp * risen;
  }
  // Only height gained by the step is given back on the way down. A rise of 0.1 with a lift of
  // 0.3, stopped by a ceiling after 0.25, gains 0.15; falling that far leaves the wanted 0.1.
  const float liftGained = std::max(0.0f, risen - std::max(vertical, 0.0f));

  center = Slide(self, center, horizontal, attempt.sides);

  // Probe past the fall by the skin so ground within reach counts even when not moving down;
  // ground closer than the skin (after a teleport onto it) lifts the capsule to the skin.
  const float fall = std::max(-vertical, 0.0f) + liftGained;
  const Blocker ground = Sweep(self, center, -kUp, fall + 2 * skin);
  if (ground.hit) {
    // With no fall and a skin of 0.01, ground at 0.015 leaves the capsule in place yet counts as
    // down, while ground at 0.004 raises it by 0.006.
    center -= kUp * std::clamp(ground.distance - skin, -skin, fall);
    attempt.down = true;
    // A step may climb a ledge only up to the step offset above where the feet started.
    const btScalar feet = start.y() - std::max(0.5f * self.character.height, self.character.radius);
    const btScalar highestLedge = lift > 0 ? feet + lift + kLedgeProbeInset : std::numeric_limits<btScalar>::infinity();
    attempt.grounded = Walkable(self, center, ground, highestLedge);
    attempt.landedSteep = !attempt.grounded;
  } else {
    center -= kUp * fall;
  }
  attempt.center = center;
  return attempt;
}

void CharacterMover::Move(ColliderRecord& character, const glm::vec3& displacement, float deltaSeconds) {
  CharacterState& state = character.character;
  const btVector3 start = character.ShapeTransform().getOrigin();
  const btVector3 center = Recover(character, start);
  const btVector3 horizontal(displacement.x, 0, displacement.z);

  // The grounded flag is still that of the previous move, so a capsule in the air gets no step
  // lift.
  const bool mayStep = state.grounded && state.stepOffset > 0 && horizontal.length2() > kTinyMotion * kTinyMotion;
  Attempt attempt = Try(character, center, horizontal, displacement.y, mayStep ? state.stepOffset : 0.0f);
  if (mayStep && attempt.landedSteep && attempt.center.y() > center.y() + kPenetrationTolerance) {
    attempt = Try(character, center, horizontal, displacement.y, 0.0f);
  }

  character.object->setWorldTransform(At(attempt.center));
  // Queries find objects by their bounds, so these must follow the new transform at once.
  context_.World().updateSingleAabb(character.object.get());
  character.pose = character.PoseFromShapeTransform(character.object->getWorldTransform());
  state.grounded = attempt.grounded;
  state.collisions = CharacterCollisions{attempt.down, attempt.sides, attempt.up};
  // Measured from the pose before Recover, so a push out of an overlap counts as motion. Moving
  // 0.1 units in 0.02 seconds gives 5.
  state.velocity = deltaSeconds > 0.0f ? ToGlm(attempt.center - start) / deltaSeconds : glm::vec3(0.0f);
}

}  // namespace engine
