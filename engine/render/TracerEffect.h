#pragma once
// A tracer fired from its object's position to a world point: a streak that flies there and
// fades (see Tracer). Advanced by the render pass with the frame's scaled delta. With a target
// and a repeat interval it also fires at that target by itself (background gunfire, showcases).
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/render/Tracer.h"

namespace engine {

class TypeRegistry;

class TracerEffect : public Component {
 public:
  TracerEffect() = default;
  TracerEffect(const TracerEffect& other)
      : Component(other), settings(other.settings), target(other.target), repeatInterval(other.repeatInterval) {}
  static void Register(TypeRegistry& registry);

  TracerSettings settings;
  // Where FireAtTarget (by name "Fire") aims; empty: it does nothing.
  Ref<Transform> target;
  // Seconds of scaled time between shots at `target` while enabled, the first at the first
  // advance; 0 fires only when told to.
  float repeatInterval = 0.0f;

  // Starts a streak from this object's position to `target` (world units).
  void Fire(const Vec3& target);
  // Fires at the target object's present position (nothing without one).
  void FireAtTarget();
  bool isActive() const { return tracer_.IsActive(); }
  Vec3 head() const { return tracer_.Head(); }

  // Render pass: repeats a due shot at the target, then moves the streak on by `dt` seconds.
  void Advance(float dt);
  void Write(RenderList& list) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  Tracer tracer_;
  float untilNextShot_ = 0.0f;  // seconds of scaled time until the next repeated shot
};

}  // namespace engine
