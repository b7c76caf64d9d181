/*
 * Reports a grenade's position to the HUD while the player is near. The player and HUD references
 * are taken once in OnStart, and OnUpdate checks both again before using them.
 */
#include "game/ui/GrenadeHUDTracker.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/ui/HudManager.h"

void GrenadeHUDTracker::OnStart() {
  HUD = HudManager::HUD;
  player = world().FindWithTag("Player");
}

void GrenadeHUDTracker::OnUpdate() {
  engine::GameObject* body = player.get();
  HudManager* hud = HUD.get();
  if (!body || !hud || !body->activeInHierarchy()) return;
  const engine::Vec3 here = transform().position();
  // Repeating the call keeps the warning alive, since ActivateGrenade pushes its switch-off time
  // forward each time.
  if (glm::distance(body->transform().position(), here) < warningRange) hud->ActivateGrenade(here);
}

void GrenadeHUDTracker::Register(engine::TypeRegistry& registry) {
  registry.Component<GrenadeHUDTracker>("GrenadeHUDTracker").Field("warningRange", &GrenadeHUDTracker::warningRange);
}
