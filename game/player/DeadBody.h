#pragma once
// DeadBody: the physics body left in a killed enemy's place, pushed off-centre by the killing
// blow so it tumbles.
#include "engine/core/MathUtil.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class RigidBody;
class TypeRegistry;
}  // namespace engine

class DeadBody : public engine::Component {
 public:
  engine::Ref<engine::RigidBody> mainBody;    // the body that receives the push (content)
  engine::Vec2 randomForceRange{0.0f, 0.0f};  // (min, max) world units between the body's centre and the push point

  // Applies `force` (newtons, world space), scaled by a random factor in [1, 1.3], to mainBody for
  // its next physics step at a random sideways and vertical offset from its centre, at most
  // randomForceRange.y world units away. A zero force pushes nothing; without a mainBody nothing.
  void Push(engine::Vec3 force);

  static void Register(engine::TypeRegistry& registry);
};
