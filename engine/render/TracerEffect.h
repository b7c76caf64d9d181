#pragma once
// A tracer fired from its object's position to a world point: a streak that flies there and
// fades (see Tracer). Advanced by the render pass with the frame's scaled delta.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Tracer.h"

namespace engine {

class TypeRegistry;

class TracerEffect : public Component {
 public:
  TracerEffect() = default;
  TracerEffect(const TracerEffect& other) : Component(other), settings(other.settings) {}
  static void Register(TypeRegistry& registry);

  TracerSettings settings;

  // Starts a streak from this object's position to `target` (world units).
  void Fire(const Vec3& target);
  bool isActive() const { return tracer_.IsActive(); }
  Vec3 head() const { return tracer_.Head(); }

  void Advance(float dt) { tracer_.Update(dt); }
  void Write(RenderList& list) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Tracer tracer_;
};

}  // namespace engine
