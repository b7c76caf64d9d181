/*
 * Links a settings toggle to one preference key. OnStart pushes the stored value into the toggle,
 * whose change event comes back through ToggleControls; loading a value that differs from the
 * toggle therefore also writes it again.
 */
#include "game/input/CustomControlsSettings.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/GamePrefs.h"

void CustomControlsSettings::OnStart() {
  engine::PrefStore& prefs = GamePrefs();
  if (controlsToggle && prefs.HasKey(key)) controlsToggle->SetIsOn(prefs.GetInt(key) == 1);
}

void CustomControlsSettings::ToggleControls(bool on) {
  customControls = on;
  StoreControlSettings();
}

// Content can call this directly too; it writes the customControls field and does not read the
// toggle.
void CustomControlsSettings::StoreControlSettings() {
  engine::PrefStore& prefs = GamePrefs();
  prefs.SetInt(key, customControls ? 1 : 0);
  prefs.Save();
}

void CustomControlsSettings::Register(engine::TypeRegistry& registry) {
  registry.Component<CustomControlsSettings>("CustomControlsSettings")
      .Field("controlsToggle", &CustomControlsSettings::controlsToggle)
      .Field("key", &CustomControlsSettings::key)
      .Field("customControls", &CustomControlsSettings::customControls)
      .Method("ToggleControls", &CustomControlsSettings::ToggleControls)
      .Method("StoreControlSettings", &CustomControlsSettings::StoreControlSettings);
}
