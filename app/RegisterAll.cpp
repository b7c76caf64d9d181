#include "app/RegisterAll.h"

#include "engine/content/ContentTypes.h"
#include "engine/navigation/RegisterNavigation.h"
#include "engine/services/RegisterServices.h"
#include "game/common/RegisterCommon.h"

void RegisterAllTypes(engine::TypeRegistry& registry) {
  engine::RegisterContentTypes(registry);
  engine::RegisterNavigationTypes(registry);
  engine::RegisterServicesTypes(registry);
  RegisterCommonTypes(registry);
}
