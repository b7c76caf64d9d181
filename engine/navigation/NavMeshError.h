#pragma once
// Why a navigation mesh could not be built or loaded, and the result type that carries it.
#include <memory>
#include <string>

namespace engine {

class NavMesh;

enum class NavMeshErrorCode {
  kNone,
  kInvalidSettings,    // a settings field is out of its limits
  kInvalidGeometry,    // no triangles, a bad index or a non-finite coordinate
  kTooLarge,           // the geometry needs more voxels or vertices than one mesh can hold
  kNoWalkableSurface,  // nothing is walkable for an agent of the given size and slope
  kBuildFailed,        // Recast or Detour failed (usually out of memory)
  kCorruptData,        // serialized mesh data failed its checks
};

struct NavMeshError {
  NavMeshErrorCode code = NavMeshErrorCode::kNone;
  std::string field;   // offending settings field or geometry part; may be empty
  std::string reason;  // one sentence for a person

  // "navigation mesh: <field>: <reason>" (the field part is left out when empty).
  std::string Describe() const;
};

// A mesh, or the reason there is none.
struct NavMeshResult {
  std::shared_ptr<const NavMesh> mesh;  // null on failure
  NavMeshError error;                   // set when mesh is null
  bool fromCache = false;               // true when the mesh was read from the disk cache

  explicit operator bool() const { return mesh != nullptr; }
  static NavMeshResult Failure(NavMeshErrorCode code, std::string field, std::string reason);
};

}  // namespace engine
