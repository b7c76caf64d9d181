#include "app/RegisterAll.h"

#include "engine/navigation/RegisterNavigation.h"
#include "engine/physics/RegisterPhysics.h"
#include "engine/services/RegisterServices.h"
#include "game/common/RegisterCommon.h"

void RegisterAllTypes(engine::TypeRegistry& registry) {
  engine::RegisterNavigationTypes(registry);
  engine::RegisterPhysicsTypes(registry);
  engine::RegisterServicesTypes(registry);
  RegisterCommonTypes(registry);
}
