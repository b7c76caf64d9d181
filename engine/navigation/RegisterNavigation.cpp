/*
 * Hands the registry to NavigationAgent and SceneNavMesh, so each registers its own component
 * type.
 */
#include "engine/navigation/RegisterNavigation.h"

#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/SceneNavMesh.h"

namespace engine {

void RegisterNavigationTypes(TypeRegistry& registry) {
  NavigationAgent::Register(registry);
  SceneNavMesh::Register(registry);
}

}  // namespace engine
