#pragma once
// The small arena shared by the navigation tests and benchmarks: a 24 x 24 floor whose top is
// at y = 0, a wall across it along z = 0 (2 high, 0.6 thick) with a 2-wide gap for x in [4, 6],
// and a raised 3 x 3 platform, 1.5 high, that no agent can climb (an island of its own).
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshSettings.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::testing {

inline constexpr float kGapMinX = 4.0f;
inline constexpr float kGapMaxX = 6.0f;
inline constexpr float kWallHalfThickness = 0.3f;
inline const glm::vec3 kPlatformCentre{-8.0f, 1.5f, -8.0f};  // on its top

inline void AddBox(NavGeometry& geometry, const glm::vec3& centre, const glm::vec3& halfExtents) {
  geometry.AddBox(glm::translate(glm::mat4(1.0f), centre), halfExtents);
}

inline NavGeometry MakeArena() {
  NavGeometry arena;
  AddBox(arena, {0.0f, -0.25f, 0.0f}, {12.0f, 0.25f, 12.0f});
  AddBox(arena, {-4.0f, 1.0f, 0.0f}, {8.0f, 1.0f, kWallHalfThickness});  // x in [-12, 4]
  AddBox(arena, {9.0f, 1.0f, 0.0f}, {3.0f, 1.0f, kWallHalfThickness});   // x in [6, 12]
  AddBox(arena, {-8.0f, 0.75f, -8.0f}, {1.5f, 0.75f, 1.5f});
  return arena;
}

inline NavMeshSettings ArenaSettings() {
  NavMeshSettings settings;
  settings.agentRadius = 0.5f;
  settings.agentHeight = 2.0f;
  settings.maxClimb = 0.4f;
  settings.maxSlope = 45.0f;
  settings.cellSize = 0.2f;
  settings.cellHeight = 0.1f;
  return settings;
}

// The arena's mesh, built once per program.
inline std::shared_ptr<const NavMesh> ArenaMesh() {
  static const std::shared_ptr<const NavMesh> mesh = BuildNavMesh(MakeArena(), ArenaSettings()).mesh;
  return mesh;
}

// True when the segment a-b crosses the wall line z = 0 outside the gap.
inline bool CrossesWall(const glm::vec3& a, const glm::vec3& b) {
  if ((a.z < 0.0f) == (b.z < 0.0f)) return false;
  const float t = a.z / (a.z - b.z);
  const float x = a.x + (b.x - a.x) * t;
  return x < kGapMinX || x > kGapMaxX;
}

}  // namespace engine::testing
