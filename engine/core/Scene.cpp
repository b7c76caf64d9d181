/*
 * Destroys a scene together with its root objects.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {
// Defaulted here because deleting roots_ needs the complete GameObject type.
Scene::~Scene() = default;
}  // namespace engine
