#pragma once
// HealthpackActivator: the level's health-pack placement. When it starts it activates
// numHealthPacks of the level's health-pack pickups (inactive in the content), each drawn
// uniformly from those not yet chosen through the game's seeded random source, so a run with a
// given seed places the same packs. Asked for more than the list holds it activates them all
// (the content validator reports such a level).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class HealthpackActivator : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> healthPacks;  // the level's health-pack pickups
  int numHealthPacks = 0;                                    // how many to activate

  void OnStart() override;
  // Activates min(numHealthPacks, the pickups that exist) pickups drawn from `random`; returns
  // how many it activated.
  int ActivatePacks(engine::Random& random);

  static void Register(engine::TypeRegistry& registry);
};
