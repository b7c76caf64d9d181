/*
 * Writes the spawn pose onto the player each physics step and reads it straight back, until enough
 * of these checks have passed.
 */
#include "game/player/PlacePlayer.h"

#include <glm/geometric.hpp>

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void PlacePlayer::OnFixedStep() {
  if (moved >= kStepsToHold) return;
  if (!player) player = world().FindWithTag("Player");
  engine::GameObject* target = player.get();
  const engine::Transform* spawn = playerSpawn.get();
  if (!target || !spawn) return;
  engine::Transform& body = target->transform();
  body.SetPositionAndRotation(spawn->position(), spawn->rotation());
  // A step outside the tolerances, or one without player or spawn, leaves moved unchanged, so the
  // 10 steps need not be consecutive.
  if (glm::distance(body.position(), spawn->position()) <= kPositionTolerance &&
      engine::Angle(body.forward(), spawn->forward()) <= kAngleTolerance)
    ++moved;
}

void PlacePlayer::Register(engine::TypeRegistry& registry) {
  registry.Component<PlacePlayer>("PlacePlayer")
      .Field("playerSpawn", &PlacePlayer::playerSpawn)
      .Field("moved", &PlacePlayer::moved);
}
