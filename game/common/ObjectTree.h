#pragma once
// Walks over an object and its descendants, as content checks read a scene or template.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

// Appends `object` and all its descendants to `out`, parents before their children.
void CollectTree(const engine::GameObject& object, std::vector<const engine::GameObject*>& out);

// The object's name after its parents' names from the root down, '/' between them ("Level/Spawner").
std::string PathOf(const engine::GameObject& object);
