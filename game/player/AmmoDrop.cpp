/*
 * Turns the player's contact with the trigger into rounds at the player hub, then removes the
 * drop.
 */
#include "game/player/AmmoDrop.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/PlayerManager.h"

void AmmoDrop::OnTriggerEnter(engine::Collider& other) {
  // A destroyed drop can still be pending when another player collider enters, and must not pay
  // out twice.
  if (gameObject().destroyPending() || other.gameObject().tag() != "Player") return;
  PlayerManager* hub = other.gameObject().GetComponent<PlayerManager>();
  if (!hub) return;
  hub->AddAmmo(ammoType, ammoAmount);
  world().Destroy(&gameObject());
}

void AmmoDrop::Register(engine::TypeRegistry& registry) {
  registry.Component<AmmoDrop>("AmmoDrop")
      .Field("ammoType", &AmmoDrop::ammoType)
      .Field("ammoAmount", &AmmoDrop::ammoAmount);
}
