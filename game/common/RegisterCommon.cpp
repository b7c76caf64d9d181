/*
 * Registers the difficulty names and hooks in the reset that drops the in-memory preferences.
 */
#include "game/common/RegisterCommon.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/Difficulty.h"
#include "game/common/GamePrefs.h"

void RegisterCommonTypes(engine::TypeRegistry& registry) {
  RegisterDifficulty(registry);
  registry.AddStaticsReset(&ResetCommonStatics);
}

void ResetCommonStatics() { ClearFallbackGamePrefs(); }
