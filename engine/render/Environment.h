#pragma once
// The lighting of a world: one directional light (the only shadow caster), ambient light, a
// sky gradient and distance fog. Per world palettes are content that fill this record.
#include "engine/render/Colour.h"

#include <glm/vec3.hpp>

namespace engine {

struct DirectionalLight {
  glm::vec3 direction{-0.3f, -1.0f, 0.5f};  // the way the light travels (need not be unit)
  Colour colour{1.0f, 0.96f, 0.9f, 1.0f};
  float intensity = 1.0f;  // >= 0
  bool castShadows = true;
};

struct PointLight {
  glm::vec3 position{0.0f};
  Colour colour{1.0f};
  float intensity = 1.0f;  // >= 0
  float range = 10.0f;     // world units; no light at or beyond it
};

struct SkyGradient {
  Colour top{0.25f, 0.45f, 0.85f, 1.0f};
  Colour horizon{0.75f, 0.85f, 0.95f, 1.0f};
  Colour bottom{0.35f, 0.35f, 0.4f, 1.0f};
};

struct Fog {
  bool enabled = false;
  Colour colour{0.7f, 0.75f, 0.8f, 1.0f};
  float start = 20.0f;  // world units from the camera where fog begins
  float end = 120.0f;   // where it is complete (> start)
};

struct Environment {
  DirectionalLight sun;
  Colour ambient{0.35f, 0.37f, 0.42f, 1.0f};  // added to every lit surface, unshadowed
  SkyGradient sky;
  Fog fog;
  float shadowDistance = 40.0f;  // world units from the shadow camera that receive shadows
};

}  // namespace engine
