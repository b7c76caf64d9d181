#include "game/player/RegisterPlayer.h"

#include "engine/core/TypeRegistry.h"

#include "game/player/Damage.h"
#include "game/player/DamageSource.h"
#include "game/player/DamageType.h"
#include "game/player/DeadBody.h"
#include "game/player/EnemyHealth.h"
#include "game/player/Health.h"
#include "game/player/PlayerHealth.h"
#include "game/player/ScreenShake.h"

void RegisterPlayerTypes(engine::TypeRegistry& registry) {
  RegisterDamageSource(registry);
  RegisterDamageType(registry);
  Damage::Register(registry);
  Health::Register(registry);
  EnemyHealth::Register(registry);
  PlayerHealth::Register(registry);
  DeadBody::Register(registry);
  ScreenShake::Register(registry);
  registry.AddStaticsReset(&ResetPlayerStatics);
}

void ResetPlayerStatics() { ScreenShake::screenShaker = {}; }
