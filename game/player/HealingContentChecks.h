#pragma once
// HealingContentChecks: the healing content faults that play would only show as fewer health
// packs than a level asks for or a player left at the wrong speed after a heal, reported by the
// content validator for every scene of the build list:
// - a HealthpackActivator asked for a negative number of packs, or for more than the pickups
//   it lists (play then activates every pickup that exists);
// - a HealingGun whose originalPlayerSpeed differs from its movement's speed (every heal would
//   leave the player at another top speed), or with a negative healAmount or healTime.
namespace engine {
class ContentValidator;
}

class HealingContentChecks {
 public:
  // Adds the check to `validator`: one per scene of the build list.
  static void Install(engine::ContentValidator& validator);
};
