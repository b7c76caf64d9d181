#pragma once
// BasicAILocomotion: an animation-free enemy body. The same requests as AnimatedLocomotion
// (move along moveDirection at `speed` units per second, face lookDirection) slide and turn the
// body's transform directly; facing the walking direction, it stands while it is more than 45
// degrees off. Runs in EnemyUpdateOrder::kLocomotion.
#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace engine {
class NavigationAgent;
class TypeRegistry;
}  // namespace engine

class BasicAILocomotion : public engine::Component {
 public:
  // ---- Settings ----
  float speed = 3.5f;           // units per second
  float turnSpeed = 180.0f;     // degrees per second
  float angleThreshold = 4.0f;  // degrees

  // ---- Requests ----
  bool turn = false;
  bool move = false;
  bool lookWhereMoving = false;
  engine::Vec3 moveDirection{0.0f};
  engine::Vec3 lookDirection{0.0f};

  engine::Ref<engine::NavigationAgent> navigation;  // taken at start

  void Move();
  void Turn();

  void OnStart() override;
  void OnUpdate() override;
  int UpdateGroup() const override;

  static void Register(engine::TypeRegistry& registry);
};
