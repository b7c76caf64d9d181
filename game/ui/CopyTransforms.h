#pragma once
// CopyTransforms: on request (place), gives each target the world position and rotation of the
// matching start transform, once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {
class TypeRegistry;
}

class CopyTransforms : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> startTransforms;
  std::vector<engine::Ref<engine::Transform>> targetTransforms;
  bool place = false;  // copy once at the next frame

  void OnUpdate() override;
  static void Register(engine::TypeRegistry& registry);
};
