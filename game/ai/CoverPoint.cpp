/*
 * Keeps track of a cover position's holder and tests by ray whether the player is visible from it.
 */
#include "game/ai/CoverPoint.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/ai/AIController.h"

namespace SquadAI {

void CoverPoint::SetOccupied(bool occupied) {
  if (!occupied) occupier = nullptr;
}

bool CoverPoint::TraceToPlayer() {
  // Reset first, so that the early returns do not leave an older result behind.
  canSeePlayer = false;
  engine::GameObject* player = player_.get();
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world());
  if (!player || !physics) return false;
  const engine::Vec3 lift(0.0f, traceHeight, 0.0f);
  const engine::Vec3 from = transform().position() + lift;
  // The lift cancels out, so the ray runs parallel to the line between the two origins.
  const engine::Vec3 toPlayer = player->transform().position() + lift - from;
  if (glm::dot(toPlayer, toPlayer) <= 0.0f) return false;
  const auto hit = physics->Raycast(from, toPlayer, kTraceLength, rayMask);
  // Anything in rayMask that stands in front of the player is hit first and makes this false.
  canSeePlayer = hit && hit->gameObject().tag() == "Player";
  return canSeePlayer;
}

void CoverPoint::Register(engine::TypeRegistry& registry) {
  registry.Component<CoverPoint>("CoverPoint")
      .Field("rayMask", &CoverPoint::rayMask)
      .Field("traceHeight", &CoverPoint::traceHeight)
      .Field("occupier", &CoverPoint::occupier);
}

}  // namespace SquadAI
