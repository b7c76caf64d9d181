/*
 * Forwards to the registration of the shared enum, Difficulty.
 */
#include "game/common/RegisterCommon.h"

#include "game/common/Difficulty.h"

void RegisterCommonTypes(engine::TypeRegistry& registry) { RegisterDifficulty(registry); }
