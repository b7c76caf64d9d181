/*
 * Finds the healing gun through the scene's weapon manager when none is set, then switches the
 * image by the gun's pack count.
 */
#include "game/player/ActivateOnHealthpack.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/AmmoModule.h"
#include "game/player/HealingGun.h"
#include "game/player/PlayerWeaponManager.h"

void ActivateOnHealthpack::OnUpdate() {
  // While hp is empty the search repeats every update, so a gun that turns up later is still
  // found.
  if (!hp)
    if (const PlayerWeaponManager* inventory = world().FindFirst<PlayerWeaponManager>())
      hp = dynamic_cast<HealingGun*>(inventory->HealingGun.get());
  engine::UiImage* shown = image.get();
  if (!shown) return;
  const HealingGun* gun = hp.get();
  shown->SetEnabled(gun && gun->AmmoLeft() == kShownAtPacks);
}

void ActivateOnHealthpack::Register(engine::TypeRegistry& registry) {
  registry.Component<ActivateOnHealthpack>("ActivateOnHealthpack")
      .Field("hp", &ActivateOnHealthpack::hp)
      .Field("image", &ActivateOnHealthpack::image);
}
