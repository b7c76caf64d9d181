#pragma once
// Internal to the physics module: moves an upright character capsule by a displacement with
// Bullet convex sweeps. One move is: push out of anything the capsule was left overlapping,
// rise (upward displacement plus the step offset when walking on ground), slide the
// horizontal part along what blocks it (at most four deflections), then descend (downward
// displacement plus what the step rose) and classify the ground met. A step that would land
// the capsule higher on ground steeper than the slope limit is undone and the move retried
// without it. Blockers: static colliders and other capsules on colliding layers; never
// triggers or rigid bodies.
#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

namespace engine {

class BulletContext;
struct ColliderRecord;
struct CharacterCollisions;

class CharacterMover {
 public:
  explicit CharacterMover(BulletContext& context) : context_(context) {}

  // Moves `character` (kind Character, in the world) and updates its pose, grounded flag,
  // collisions and velocity (actual displacement / `deltaSeconds`; zero when that is <= 0).
  void Move(ColliderRecord& character, const glm::vec3& displacement, float deltaSeconds);

 private:
  struct Blocker {
    bool hit = false;
    float distance = 0;  // along the sweep, world units
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
  };
  struct Attempt {
    btVector3 center{0, 0, 0};
    bool grounded = false;
    bool landedSteep = false;
    bool up = false, sides = false, down = false;
  };

  Blocker Sweep(const ColliderRecord& self, const btVector3& from, const btVector3& direction, float length);
  btVector3 Recover(ColliderRecord& self, btVector3 center);
  Attempt Try(const ColliderRecord& self, const btVector3& start, const btVector3& horizontal, float vertical,
              float lift);
  btVector3 Slide(const ColliderRecord& self, btVector3 center, const btVector3& motion, bool& blocked);
  // Whether the ground met at `blocker` is walkable; a rounded contact on the edge of a ledge
  // no higher than `highestLedge` (world y) counts as the ledge's top, found with a short ray
  // just inside the edge.
  bool Walkable(const ColliderRecord& self, const btVector3& center, const Blocker& blocker, btScalar highestLedge);

  BulletContext& context_;
};

}  // namespace engine
