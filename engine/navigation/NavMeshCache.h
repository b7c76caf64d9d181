#pragma once
// A disk cache of built navigation meshes, one file per name in a directory the caller chooses
// (the user's cache directory in the game). Each file records the key of the geometry and
// settings it was built from; a different key means the level changed and the mesh is rebuilt.
#include "engine/navigation/NavGeometry.h"
#include "engine/navigation/NavMeshError.h"
#include "engine/navigation/NavMeshSettings.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

class NavMeshCache {
 public:
  explicit NavMeshCache(std::filesystem::path directory) : directory_(std::move(directory)) {}

  // The cached mesh for `name` when its key matches, else a fresh build that is then written
  // to the cache (replacing any older file atomically). A corrupt cache file is reported in one
  // log line and rebuilt; a cache that cannot be written is reported in one log line and the
  // built mesh is still returned. Build failures are returned as from BuildNavMesh and leave
  // the cache untouched. Main thread (it logs).
  NavMeshResult LoadOrBuild(std::string_view name, const NavGeometry& geometry, const NavMeshSettings& settings) const;

  // The file used for `name`: characters other than letters, digits, '-', '_' and '.' become
  // '_'; an empty name becomes "navmesh".
  std::filesystem::path FileFor(std::string_view name) const;

  // 64-bit key of the geometry's exact coordinates and indices, every settings field and the
  // file and Detour format versions. Stable across runs and machines of one byte order.
  static std::uint64_t Key(const NavGeometry& geometry, const NavMeshSettings& settings);

 private:
  std::filesystem::path directory_;
};

}  // namespace engine
