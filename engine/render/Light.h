#pragma once
// A light at its object's pose. The first enabled directional light is the sun (it shines along
// its object's forward axis and alone casts shadows); point lights light within their range
// (the renderer uses the few nearest each camera).
#include "engine/core/Component.h"
#include "engine/core/Settings.h"

namespace engine {

class TypeRegistry;

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  static void Register(TypeRegistry& registry);

  LightType type = LightType::Directional;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float intensity = 1.0f;  // >= 0
  float range = 10.0f;     // point lights: world units
  bool shadows = true;     // directional lights only

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
