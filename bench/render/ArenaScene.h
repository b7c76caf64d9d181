#pragma once
// A typical arena frame for benchmarks and look checks: floor, walls, cover crates, ramps,
// pillars, lamps, 24 multi-part robots sharing one mesh and team materials, a first-person
// weapon drawn by a second camera over the world camera, impact particles, tracers and bloom.
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RenderList.h"
#include "engine/render/Tracer.h"

#include <vector>

namespace engine::bench {

class ArenaScene {
 public:
  explicit ArenaScene(int robots = 24);
  // Advances the effects by `dt` seconds and refills `list` (cleared first) for the frame.
  void Fill(RenderList& list, float dt);

 private:
  struct Placed {
    MeshPtr mesh;
    MaterialPtr material;
    glm::mat4 world;
    std::uint32_t layer;
  };
  MeshPtr robot_, gun_;
  std::vector<MaterialPtr> teams_;
  MaterialPtr gunMaterial_;
  std::vector<Placed> statics_;
  std::vector<glm::vec3> robotPositions_;
  std::vector<ParticleSimulation> sparks_;
  std::vector<glm::mat4> sparkPoses_;
  std::vector<Tracer> tracers_;
  float time_ = 0.0f;
};

}  // namespace engine::bench
