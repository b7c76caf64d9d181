#pragma once
// Builds a navigation mesh from static geometry with Recast, then packs it for Detour.
//
// Walkability: a triangle whose plane is within settings.maxSlope of horizontal is walkable from
// above whichever way it is wound; Recast then removes every surface without agentHeight of
// headroom, every step higher than maxClimb, a margin of agentRadius along walls and ledges,
// and islands smaller than minRegionArea.
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshError.h"
#include "engine/navigation/NavMeshSettings.h"

namespace engine {

// Largest voxel grid (width x depth cells) one mesh may use; larger geometry fails with
// kTooLarge instead of exhausting memory.
inline constexpr long long kMaxNavGridCells = 1LL << 22;

// Builds the mesh, or says why it cannot: kInvalidSettings, kInvalidGeometry, kTooLarge,
// kNoWalkableSurface or kBuildFailed. Runs on any one thread; touches no engine object.
NavMeshResult BuildNavMesh(const NavGeometry& geometry, const NavMeshSettings& settings);

}  // namespace engine
