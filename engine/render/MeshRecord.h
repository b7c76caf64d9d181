#pragma once
// A content mesh: primitives placed in model space and merged into one flat-shaded mesh.
// Each part paints with one material colour property and belongs to one material slot.
#include "engine/render/MeshData.h"
#include "engine/render/Primitives.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {

struct MeshPart {
  MeshShape shape = MeshShape::Box;
  glm::vec3 size{1.0f};        // world units, each > 0 (see Primitives::Fitted)
  glm::vec3 position{0.0f};    // model-space offset of the part's centre
  glm::vec3 rotation{0.0f};    // Euler degrees: roll (z), then pitch (x), then yaw (y)
  int segments = 12;           // round shapes only, [3, 64]
  std::string colourProperty;  // "" paints with the material's base colour
  int slot = 0;                // material slot [0, 7]
};

struct MeshRecord {
  std::string name;
  std::vector<MeshPart> parts;
};

// The merged mesh, or the first problem as "parts/i/field: reason" (never a partial mesh).
struct MeshBuildResult {
  std::optional<MeshData> mesh;
  std::string error;
};
MeshBuildResult BuildMesh(const MeshRecord& record);

}  // namespace engine
