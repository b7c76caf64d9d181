#include "app/RegisterAll.h"

#include "engine/audio/RegisterAudio.h"
#include "engine/services/RegisterServices.h"
#include "game/common/RegisterCommon.h"

void RegisterAllTypes(engine::TypeRegistry& registry) {
  engine::RegisterServicesTypes(registry);
  engine::RegisterAudioTypes(registry);
  RegisterCommonTypes(registry);
}
