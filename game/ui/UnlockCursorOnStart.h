#pragma once
// UnlockCursorOnStart: when it starts, shows the pointer and releases its lock.
#include "engine/core/Component.h"

namespace engine {
class TypeRegistry;
}

class UnlockCursorOnStart : public engine::Component {
 public:
  void OnStart() override;
  static void Register(engine::TypeRegistry& registry);
};
