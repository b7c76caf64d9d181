#pragma once
// Meshes for the primitive parts of animated models, shared by every part and every model that
// can use them: a unit box, sphere and cylinder scaled per part, and capsules per height-to-
// diameter ratio scaled uniformly (so their caps stay round). Parts of the same shape and
// material across a whole squad therefore draw as one instanced batch. Owned by the render
// system; a model must outlive the cache's use of it (models live in the animation library for
// the world's life).
#include "engine/core/MathUtil.h"
#include "engine/render/Mesh.h"

#include <unordered_map>
#include <vector>

namespace engine {

class Model;

struct PartMesh {
  MeshPtr mesh;
  Mat4 local{1.0f};  // the part's pose in its bone's space, scale included
};

class ModelMeshes {
 public:
  // One entry per part of `model`, in part order.
  const std::vector<PartMesh>& For(const Model& model);

 private:
  const MeshPtr& Capsule(float heightOverDiameter);

  std::unordered_map<const Model*, std::vector<PartMesh>> parts_;
  MeshPtr box_, sphere_, cylinder_;
  std::unordered_map<int, MeshPtr> capsules_;  // by ratio in hundredths
};

}  // namespace engine
