#pragma once
// CriticalSpot: a rectangular keep-clear zone of a level, on a trigger volume. An enemy that
// stands still (its `move` request clear) with its body strictly inside the rectangle is walked
// out along the zone's forward axis, on the side it was heading, at "Speed" 4, through its
// AnimatedLocomotion (moveOverride set until it leaves the trigger). The walk aims at a point
// 2 units beyond the rectangle's edge on the axis line, so a zone of any size is left.
#include <cstdint>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

class AnimatedLocomotion;

class CriticalSpot : public engine::Component {
 public:
  static constexpr float kWalkOutSpeed = 4.0f;
  static constexpr float kLead = 2.0f;  // units beyond the edge the walk aims at

  engine::Vec2 extents{1.0f, 1.0f};  // half-sizes along world x (x) and world z (y)
  // Enemies in the trigger, by their object's instance identifier.
  std::unordered_map<std::int64_t, engine::Ref<AnimatedLocomotion>> ais;

  // Strictly inside the rectangle about this zone's position (y ignored).
  bool Contains(const engine::Vec3& position) const;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& registry);

 private:
  void WalkOut(AnimatedLocomotion& locomotion);
};
