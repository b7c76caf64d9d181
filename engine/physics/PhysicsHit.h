#pragma once
// Results of physics queries. Queries fill caller-owned buffers and report how much they
// found, so a caller can tell a full buffer from a complete answer.
#include "engine/physics/ColliderId.h"

#include <glm/glm.hpp>

#include <cstddef>

namespace engine {

struct PhysicsHit {
  glm::vec3 point{0.0f};   // world contact point; the query origin for a sweep's start overlap
  glm::vec3 normal{0.0f};  // unit surface normal facing the query; minus the direction for start overlaps
  float distance = 0.0f;   // along the query direction from its origin, world units
  ColliderId collider;
  void* user = nullptr;  // the collider's owner handle
};

struct QueryCount {
  std::size_t written = 0;  // entries stored in the caller's buffer, best first
  std::size_t found = 0;    // entries that matched; above `written` when the buffer was short
  bool Truncated() const { return found > written; }
};

// What blocked a character capsule during its last move.
struct CharacterCollisions {
  bool below = false;  // ended standing on or touching something underneath
  bool sides = false;  // the horizontal part was blocked or deflected
  bool above = false;  // the upward part met a ceiling
};

}  // namespace engine
