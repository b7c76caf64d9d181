#pragma once
// The renderer's showcase: every primitive in the palette of each of the five worlds (one row
// per world, lit by that world's sun and ambient on a shared ground), an emissive lamp row for
// bloom, a spark fountain, tracers and a point light.
#include "engine/render/ParticleSimulation.h"
#include "engine/render/RenderList.h"
#include "engine/render/Tracer.h"

#include <vector>

namespace engine::bench {

struct WorldPalette {
  const char* name;
  Colour primary, secondary, accent, ground;
  SkyGradient sky;
  Colour ambient;
  Fog fog;
};

// Simulation, Facility, Surface, Space, Ruin.
const std::vector<WorldPalette>& WorldPalettes();

class ShowcaseScene {
 public:
  // `world` picks the palette of sky, fog and ground (0-4).
  explicit ShowcaseScene(int world = 0);
  void Fill(RenderList& list, float dt);

 private:
  struct Placed {
    MeshPtr mesh;
    MaterialPtr material;
    glm::mat4 world;
  };
  int world_;
  std::vector<MeshPtr> meshes_;
  std::vector<MaterialPtr> materials_;
  std::vector<Placed> placed_;
  ParticleSimulation sparks_;
  ParticleSimulation streaks_;
  std::vector<Tracer> tracers_;
  float time_ = 0.0f;
};

}  // namespace engine::bench
