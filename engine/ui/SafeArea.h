#pragma once
// SafeArea: fits its element to the part of the screen that no cut-out, rounded corner or
// screen edge covers, by setting the element's anchors (its offsets are left alone, so
// sizeDelta 0 fills the safe area exactly). The element should sit directly under a
// full-screen parent (the canvas or a full-screen panel).
//
// The platform layer reports no safe area (SDL2 has no call for it), so the area is this rule:
// `edgeInset` of the screen's short side off every edge, and on screens wider than `wideAspect`
// (phones, whose cut-outs sit on the long sides in landscape) also `wideSideInset` of the
// width off the left and right. It follows the screen size every frame.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/UiRect.h"

namespace engine {

class TypeRegistry;

class SafeArea : public Component {
 public:
  static void Register(TypeRegistry& registry);

  float edgeInset = 0.02f;      // fraction of the short side off every edge [Limit: 0 to 0.25]
  float wideAspect = 2.0f;      // width / height above which the side insets apply
  float wideSideInset = 0.05f;  // fraction of the width off the left and right of a wide screen [Limit: 0 to 0.25]

  // The safe area of a `screen` (pixels, origin bottom left) under this rule.
  UiRect SafeRectFor(Vec2 screen) const;

  void OnStart() override;
  void OnLateUpdate() override;

 private:
  void Fit();
};

}  // namespace engine
