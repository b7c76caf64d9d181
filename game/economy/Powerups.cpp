/*
 * Gives the type registry a name for each perk value.
 */
#include "game/economy/Powerups.h"

#include "engine/core/TypeRegistry.h"

void RegisterPowerups(engine::TypeRegistry& registry) {
  // A new perk needs an entry here, a value in the enum and a higher kPowerupCount, which sizes
  // the status array and bounds its index check.
  registry.Enum<Powerups>("Powerups", {{"Investment", Powerups::Investment},
                                       {"Multiplier", Powerups::Multiplier},
                                       {"MaxHealthPacks", Powerups::MaxHealthPacks},
                                       {"StrongHealthPacks", Powerups::StrongHealthPacks},
                                       {"MobileHealthPacks", Powerups::MobileHealthPacks},
                                       {"ExtendedMag", Powerups::ExtendedMag},
                                       {"ExtraAmmo", Powerups::ExtraAmmo},
                                       {"StartingWeapon", Powerups::StartingWeapon}});
}
