#pragma once
// Handle of one collider in a PhysicsWorld. A handle outlives its collider safely: once the
// collider is destroyed the handle reads as stale (PhysicsWorld::Exists is false) and every
// call with it logs and does nothing, even after the slot is reused.
#include <cstdint>

namespace engine {

struct ColliderId {
  std::uint32_t slot = 0;        // 1-based slot in the world's table; 0 is the empty handle
  std::uint32_t generation = 0;  // bumped each time the slot is reused

  bool IsEmpty() const { return slot == 0; }
  friend bool operator==(const ColliderId&, const ColliderId&) = default;
};

}  // namespace engine
