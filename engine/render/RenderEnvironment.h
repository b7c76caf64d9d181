#pragma once
// The look of a world for the scene it is in: ambient light, sky gradient, fog and shadow
// distance (the sun is the first directional Light). The first enabled one on an active object
// is used; without one the renderer's defaults apply.
#include "engine/core/Component.h"
#include "engine/core/Settings.h"
#include "engine/render/Environment.h"

namespace engine {

class TypeRegistry;

class RenderEnvironment : public Component {
 public:
  static void Register(TypeRegistry& registry);

  Color ambient{0.35f, 0.37f, 0.42f, 1.0f};
  Color skyTop{0.25f, 0.45f, 0.85f, 1.0f};
  Color skyHorizon{0.75f, 0.85f, 0.95f, 1.0f};
  Color skyBottom{0.35f, 0.35f, 0.4f, 1.0f};
  bool fog = false;
  Color fogColor{0.7f, 0.75f, 0.8f, 1.0f};
  float fogStart = 20.0f;  // world units
  float fogEnd = 120.0f;
  float shadowDistance = 40.0f;

  // Fills everything but the sun.
  void Apply(Environment& env) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
