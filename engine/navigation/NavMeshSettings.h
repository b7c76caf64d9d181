#pragma once
// Agent size and voxel resolution for building a navigation mesh. Every field takes part in the
// cache key, so changing any of them rebuilds cached meshes.
#include "engine/navigation/NavMeshError.h"

#include <optional>

namespace engine {

struct NavMeshSettings {
  float agentRadius = 0.5f;             // world units kept clear of walls [Limit: >= 0]
  float agentHeight = 2.0f;             // world units of headroom needed [Limit: > 0]
  float maxClimb = 0.4f;                // highest step walked up, world units [Limit: >= 0]
  float maxSlope = 45.0f;               // steepest walkable slope, degrees [Limit: 0..89]
  float cellSize = 0.2f;                // horizontal voxel size, world units [Limit: 0.01..10]
  float cellHeight = 0.1f;              // vertical voxel size, world units [Limit: 0.01..10]
  float minRegionArea = 2.0f;           // islands smaller than this are dropped, square units [>= 0]
  float maxEdgeLength = 12.0f;          // longest polygon edge, world units; 0 = no limit [>= 0]
  float maxSimplificationError = 1.3f;  // contour deviation allowed, in cells [Limit: 0.1..10]

  // The first field outside its limits, as a kInvalidSettings error naming it.
  std::optional<NavMeshError> Validate() const;
};

}  // namespace engine
