#pragma once
// CustomControlsSettings: a settings toggle whose on/off state is kept in the preference store
// as 1 or 0 under `key` ("Controls", the touch layout choice, unless content names another key,
// such as "HD" for the high display resolution). Content binds the toggle's value-changed event
// to ToggleControls with the widget's value. Keep the toggle's isOn and customControls equal in
// content: the stored value reaches customControls through the toggle's event, which a toggle
// raises only when its state changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace engine {
class TypeRegistry;
}

class CustomControlsSettings : public engine::Component {
 public:
  engine::Ref<engine::Toggle> controlsToggle;  // the settings screen's toggle
  std::string key = "Controls";                // preference key of the stored choice
  bool customControls = false;                 // the choice shown and stored

  // When `key` is stored, switches the toggle on exactly when the stored value is 1 (raising
  // its value-changed event if that changes it). Nothing when the key is absent.
  void OnStart() override;
  // Sets customControls to `on`, stores it under `key` as 1 or 0 and saves the store.
  void ToggleControls(bool on);
  // Stores the current customControls under `key` as 1 or 0 and saves the store.
  void StoreControlSettings();

  static void Register(engine::TypeRegistry& registry);
};
