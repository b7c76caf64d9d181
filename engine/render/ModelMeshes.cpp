#include "engine/render/ModelMeshes.h"

#include "engine/animation/Model.h"
#include "engine/render/Primitives.h"

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
constexpr int kRoundSegments = 10;
}

const MeshPtr& ModelMeshes::Capsule(float heightOverDiameter) {
  const int key = std::max(100, static_cast<int>(std::lround(heightOverDiameter * 100.0f)));
  MeshPtr& mesh = capsules_[key];
  if (!mesh)
    mesh = std::make_shared<Mesh>("capsule",
                                  Primitives::Capsule(0.5f, static_cast<float>(key) / 100.0f, kRoundSegments, 3));
  return mesh;
}

// A part's `size` spans the shape's box: full extents for boxes and spheres (an ellipsoid for
// unequal diameters); x and z diameters with the full y height for capsules and cylinders.
const std::vector<PartMesh>& ModelMeshes::For(const Model& model) {
  auto it = parts_.find(&model);
  if (it != parts_.end() && it->second.size() == model.parts.size()) return it->second;
  if (!box_) {
    box_ = std::make_shared<Mesh>("box", Primitives::Box(glm::vec3(1.0f)));
    sphere_ = std::make_shared<Mesh>("sphere", Primitives::Sphere(0.5f, kRoundSegments, 7));
    cylinder_ = std::make_shared<Mesh>("cylinder", Primitives::Cylinder(0.5f, 1.0f, kRoundSegments));
  }
  std::vector<PartMesh> built;
  built.reserve(model.parts.size());
  for (const ModelPart& part : model.parts) {
    const glm::vec3 size = glm::max(part.size, glm::vec3(1e-3f));
    const Mat4 pose = glm::translate(Mat4(1.0f), part.position) * glm::mat4_cast(part.rotation);
    PartMesh entry;
    switch (part.shape) {
      case PrimitiveShape::Box: entry.mesh = box_; break;
      case PrimitiveShape::Sphere: entry.mesh = sphere_; break;
      case PrimitiveShape::Cylinder: entry.mesh = cylinder_; break;
      case PrimitiveShape::Capsule: entry.mesh = Capsule(size.y / size.x); break;
    }
    glm::vec3 scale = size;
    if (part.shape == PrimitiveShape::Capsule) {
      // The capsule mesh is one unit across with the part's proportions; scale it by the
      // diameter (depth stretched for unequal diameters).
      scale = glm::vec3(size.x, size.x, size.z);
    }
    entry.local = glm::scale(pose, scale);
    built.push_back(entry);
  }
  return parts_[&model] = std::move(built);
}

}  // namespace engine
