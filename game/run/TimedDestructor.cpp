/*
 * Arms a delayed call at start; when it fires, the optional death template is spawned first and
 * the object is removed after it, each through the pool or the world by its own flag.
 */
#include "game/run/TimedDestructor.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/pool/ObjectPool.h"

void TimedDestructor::OnStart() { Invoke("Timeout", timeout); }

void TimedDestructor::Timeout() {
  if (deathTemplate) {
    // Read while this object is still in place. With resetRotation only the position carries over,
    // and the identity quaternion (w first) replaces the rotation.
    const engine::Pose pose{transform().position(), resetRotation ? engine::Quat(1, 0, 0, 0) : transform().rotation()};
    if (deathTemplatePooled) engine::ObjectPool::Get(world()).Spawn(*deathTemplate, pose);
    else world().Spawn(*deathTemplate, pose);
  }
  if (pooled) engine::ObjectPool::Get(world()).GiveBack(&gameObject());
  else world().Destroy(&gameObject());
}

void TimedDestructor::Register(engine::TypeRegistry& registry) {
  // "Timeout" is also the string OnStart passes to Invoke, so a rename has to change both.
  registry.Component<TimedDestructor>("TimedDestructor")
      .Field("timeout", &TimedDestructor::timeout)
      .Field("deathTemplate", &TimedDestructor::deathTemplate)
      .Field("resetRotation", &TimedDestructor::resetRotation)
      .Field("pooled", &TimedDestructor::pooled)
      .Field("deathTemplatePooled", &TimedDestructor::deathTemplatePooled)
      .Method("Timeout", &TimedDestructor::Timeout);
}
