#pragma once
// ShootingRange: brings shot-down practice targets back, one per second at most, at their
// recorded places.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class ShootingRange : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> targets;  // one slot per target
  std::vector<engine::Vec3> positions;                   // recorded at start, one per target
  engine::Ref<engine::GameObject> original;              // the target template

  void OnStart() override;
  // Refills the first empty slot: a copy of the template at its place, turned -90 degrees about up.
  void Tick();

  static void Register(engine::TypeRegistry& registry);
};
