#pragma once
// ControlConfigDisabler: shows the on-screen layout the player chose. Custom when the preference
// "Controls" exists and is 1: every object of customLayoutConfig is activated and every one of
// defaultLayoutConfig deactivated; the reverse otherwise. Applied at creation, and again
// whenever it is enabled if triggerOnEnable is set (a screen that comes back after the choice
// changed).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace InputSystem {

class ControlConfigDisabler : public engine::Component {
 public:
  static constexpr const char* kControlsKey = "Controls";

  std::vector<engine::Ref<engine::GameObject>> defaultLayoutConfig;
  std::vector<engine::Ref<engine::GameObject>> customLayoutConfig;
  bool triggerOnEnable = false;

  // Activates the chosen layout's objects and deactivates the other's.
  void Apply();

  void OnCreate() override { Apply(); }
  void OnEnable() override {
    if (triggerOnEnable) Apply();
  }

  static void Register(engine::TypeRegistry& registry);
};

}  // namespace InputSystem
