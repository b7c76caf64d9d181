/*
 * Hands the registry to SurviveSceneLoads::Register, the one registration made here.
 */
#include "engine/content/ContentTypes.h"

#include "engine/content/SurviveSceneLoads.h"

namespace engine {

void RegisterContentTypes(TypeRegistry& registry) { SurviveSceneLoads::Register(registry); }

}  // namespace engine
