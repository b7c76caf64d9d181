#include "engine/content/ContentTypes.h"

#include "engine/content/MethodBinding.h"
#include "engine/content/SurviveSceneLoads.h"

namespace engine {

void RegisterContentTypes(TypeRegistry& registry) {
  SurviveSceneLoads::Register(registry);
  MethodBinding::Register(registry);
}

}  // namespace engine
