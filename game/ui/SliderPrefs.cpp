/*
 * Loads a slider's stored value at start and writes each later change back, with the key as the
 * only link between the two.
 */
#include "game/ui/SliderPrefs.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/GamePrefs.h"

void SliderPrefs::OnStart() {
  engine::PrefStore& prefs = GamePrefs();
  // Without a stored value the slider keeps the one set in content.
  if (slider && !key.empty() && prefs.HasKey(key)) slider->SetValue(prefs.GetFloat(key));
}

void SliderPrefs::SliderChanged() {
  if (!slider || key.empty()) return;
  engine::PrefStore& prefs = GamePrefs();
  prefs.SetFloat(key, slider->value());
  prefs.Save();
}

void SliderPrefs::Register(engine::TypeRegistry& registry) {
  registry.Component<SliderPrefs>("SliderPrefs")
      .Field("slider", &SliderPrefs::slider)
      .Field("key", &SliderPrefs::key)
      .Method("SliderChanged", &SliderPrefs::SliderChanged);
}
