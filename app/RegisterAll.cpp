#include "app/RegisterAll.h"

#include "game/common/RegisterCommon.h"

void RegisterAllTypes(engine::TypeRegistry& registry) { RegisterCommonTypes(registry); }
