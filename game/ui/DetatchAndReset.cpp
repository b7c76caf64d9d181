/*
 * Applies its two options in order at creation, detaching first.
 */
#include "game/ui/DetatchAndReset.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

void DetatchAndReset::OnCreate() {
  if (detatch) transform().SetParent(nullptr, true);
  if (resetTransform) {
    transform().SetPositionAndRotation(engine::Vec3(0.0f), engine::Quat(1, 0, 0, 0));
    // Local scale is relative to the parent, so 1 means unscaled in the world only once the object
    // is detached.
    transform().SetLocalScale(engine::Vec3(1.0f));
  }
}

void DetatchAndReset::Register(engine::TypeRegistry& registry) {
  registry.Component<DetatchAndReset>("DetatchAndReset")
      .Field("detatch", &DetatchAndReset::detatch)
      .Field("resetTransform", &DetatchAndReset::resetTransform);
}
