#include "app/RegisterAll.h"

#include "engine/navigation/RegisterNavigation.h"
#include "engine/render/RegisterRender.h"
#include "engine/services/RegisterServices.h"
#include "game/common/RegisterCommon.h"

void RegisterAllTypes(engine::TypeRegistry& registry) {
  engine::RegisterNavigationTypes(registry);
  engine::RegisterRenderTypes(registry);
  engine::RegisterServicesTypes(registry);
  RegisterCommonTypes(registry);
}
