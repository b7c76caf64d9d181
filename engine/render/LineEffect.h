#pragma once
// A glowing polyline through `points` (in its object's space unless worldSpace), from
// startColor at the first point to endColor at the last, `width` world units wide, blended
// additively. Drawn on its object's layer while enabled.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Settings.h"
#include "engine/render/RenderList.h"

#include <vector>

namespace engine {

class TypeRegistry;

class LineEffect : public Component {
 public:
  static void Register(TypeRegistry& registry);

  std::vector<Vec3> points;
  bool worldSpace = false;
  bool loop = false;  // also joins the last point to the first
  float width = 0.05f;
  Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color endColor{1.0f, 1.0f, 1.0f, 1.0f};

  void SetPoint(int index, const Vec3& point);
  void Write(RenderList& list) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
