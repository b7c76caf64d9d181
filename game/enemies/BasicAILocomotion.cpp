/*
 * Walks and turns a body directly through its transform, without animation. Each frame the
 * navigation agent first learns where the body stands, then a requested move runs, then a
 * requested turn. A move that faces its way overwrites lookDirection, so it also decides where
 * that later turn heads.
 */
#include "game/enemies/BasicAILocomotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationAgent.h"
#include "game/common/GameMath.h"
#include "game/enemies/EnemyUpdateOrder.h"

int BasicAILocomotion::UpdateGroup() const { return EnemyUpdateOrder::kLocomotion; }

void BasicAILocomotion::OnStart() { navigation = gameObject().GetComponent<engine::NavigationAgent>(); }

void BasicAILocomotion::OnUpdate() {
  if (navigation) navigation->SetSimulatedPosition(transform().position());
  if (move) Move();
  if (turn) Turn();
}

void BasicAILocomotion::Move() {
  float s = speed;
  if (lookWhereMoving) {
    lookDirection = moveDirection;
    Turn();
    // Measured after this frame's turn: a body still 60 degrees off stands while it turns, one at
    // 45 or less walks at full speed.
    if (engine::Angle(transform().forward(), moveDirection) > 45.0f) s = 0.0f;
  }
  transform().Translate(engine::SafeNormalize(moveDirection) * s * world().time().frameDelta, engine::Space::World);
}

void BasicAILocomotion::Turn() {
  const float a = gamemath::SignedAngleAboutUp(transform().forward(), lookDirection);
  if (std::abs(a) <= angleThreshold) return;
  // Never past the wanted heading, so a large step does not swing to and fro around it.
  const float step = std::min(turnSpeed * world().time().frameDelta, std::abs(a));
  // At 180 degrees per second a 0.1 s frame allows 18 degrees, but a heading 10 degrees off turns
  // by just 10.
  transform().RotateAboutUp(a > 0.0f ? step : -step);
}

void BasicAILocomotion::Register(engine::TypeRegistry& registry) {
  registry.Component<BasicAILocomotion>("BasicAILocomotion")
      .Field("speed", &BasicAILocomotion::speed)
      .Field("turnSpeed", &BasicAILocomotion::turnSpeed)
      .Field("angleThreshold", &BasicAILocomotion::angleThreshold);
}
