/*
 * A component whose creation hook marks its own object persistent in the world; content adds it by
 * its registered name.
 */
#include "engine/content/SurviveSceneLoads.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

void SurviveSceneLoads::OnCreate() { world().MarkPersistent(gameObject()); }

void SurviveSceneLoads::Register(TypeRegistry& registry) { registry.Component<SurviveSceneLoads>("SurviveSceneLoads"); }

}  // namespace engine
