/*
 * Ties a new enemy to the player: creation looks the player up by tag once and caches it for
 * player(), while GetPlayer() searches the world anew on each call.
 */
#include "game/ai/AIController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ai/EnemySpawner.h"

namespace SquadAI {

engine::GameObject* AIController::GetPlayer() const { return world().FindWithTag("Player"); }

void AIController::OnCreate() {
  player_ = GetPlayer();
  if (!player_) {
    world().Destroy(&gameObject());
    return;
  }
  EnemySpawner::SPAWNING_ENEMIES = false;
  // An enemy created at game time 10.0 has its grace period end at 11.3.
  graceStamp_ = world().time().time + 1.3;
}

void AIController::Register(engine::TypeRegistry& registry) {
  registry.Component<AIController>("AIController")
      .Field("intendedRange", &AIController::intendedRange)
      .Field("timeBeforeLost", &AIController::timeBeforeLost)
      .Field("customAI", &AIController::customAI);
}

}  // namespace SquadAI
