#pragma once
// WeaponSpawner: places random weapon pickups at a level configuration's spawn points, drawn
// from a weighted pool; each point is used at most once. Its object stays inactive until the
// level chooses its configuration, so the pickups appear when that configuration is played.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/player/SpawnableWeapon.h"

namespace engine {
class TypeRegistry;
}

class WeaponSpawner : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> spawnPoints;  // where pickups may appear; used points leave the list
  std::vector<SpawnableWeapon> weaponPool;                  // the weighted pool
  int numberOfWeapons = 1;                                  // how many pickups to place
  bool spawnOnStart = true;                                 // place them when the spawner starts

  // Cuts numberOfWeapons to the number of spawn points; places the pickups if spawnOnStart.
  void OnStart() override;
  // numberOfWeapons times: a point drawn uniformly from those left, a template from the pool,
  // a copy there with the point's pose, told "OnWorldSpawn" (no receiver required); the point
  // leaves the list. Stops early when no point or no template is left.
  void spawnWeapons(engine::Random& random);
  void spawnWeapons() { spawnWeapons(engine::GlobalRandom()); }

  static void Register(engine::TypeRegistry& registry);
};
