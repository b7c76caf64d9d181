/*
 * Reads the stored layout choice and switches two object lists in opposite directions.
 */
#include "game/input/ControlConfigDisabler.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/GamePrefs.h"

namespace InputSystem {

void ControlConfigDisabler::Apply() {
  engine::PrefStore& prefs = GamePrefs();
  // A missing key or any value but 1, such as 0 or 2, selects the default layout.
  const bool custom = prefs.HasKey(kControlsKey) && prefs.GetInt(kControlsKey) == 1;
  for (const engine::Ref<engine::GameObject>& o : customLayoutConfig)
    if (o) o->SetActive(custom);
  // Runs last, so an object in both lists ends up hidden when custom is chosen.
  for (const engine::Ref<engine::GameObject>& o : defaultLayoutConfig)
    if (o) o->SetActive(!custom);
}

void ControlConfigDisabler::Register(engine::TypeRegistry& registry) {
  registry.Component<ControlConfigDisabler>("ControlConfigDisabler")
      .Field("defaultLayoutConfig", &ControlConfigDisabler::defaultLayoutConfig)
      .Field("customLayoutConfig", &ControlConfigDisabler::customLayoutConfig)
      .Field("triggerOnEnable", &ControlConfigDisabler::triggerOnEnable);
}

}  // namespace InputSystem
