#pragma once
// A query hit as game code sees it: the struck collider component, through which its object,
// tag and transform are reached.
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit {
  Vec3 point{0.0f};              // world contact point; the origin for a sweep's start overlap
  Vec3 normal{0.0f};             // unit surface normal facing the query
  float distance = 0.0f;         // along the query direction, world units
  Collider* collider = nullptr;  // never null in a returned hit

  GameObject& gameObject() const { return collider->gameObject(); }
};

}  // namespace engine
