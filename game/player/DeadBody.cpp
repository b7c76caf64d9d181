#include "game/player/DeadBody.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/RigidBody.h"

void DeadBody::Push(engine::Vec3 force) {
  engine::RigidBody* body = mainBody.get();
  if (!body) return;
  engine::Random& random = engine::GlobalRandom();
  const engine::Vec2 c = random.InsideUnitCircle() * random.Range(randomForceRange.x, randomForceRange.y);
  // The sideways axis is normalised so the offset is in world units whatever the force's
  // strength; an unnormalised cross product would put the push point metres away for a strong hit.
  const engine::Vec3 sideways = engine::SafeNormalize(glm::cross(force, engine::kUp));
  const engine::Vec3 offset = sideways * c.x + engine::kUp * c.y;
  force *= random.Range(1.0f, 1.3f);
  body->AddForceAtPosition(force, body->transform().position() + offset);
}

void DeadBody::Register(engine::TypeRegistry& registry) {
  registry.Component<DeadBody>("DeadBody")
      .Field("mainBody", &DeadBody::mainBody)
      .Field("randomForceRange", &DeadBody::randomForceRange);
}
