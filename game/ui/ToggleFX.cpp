/*
 * Enables the volume only when the stored value equals 1, and does nothing while the reference
 * that Register exposes is empty.
 */
#include "game/ui/ToggleFX.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/GamePrefs.h"

void ToggleFX::OnCreate() {
  engine::PrefStore& prefs = GamePrefs();
  if (postProcess && prefs.HasKey("FX")) postProcess->SetEnabled(prefs.GetInt("FX") == 1);
}

void ToggleFX::Register(engine::TypeRegistry& registry) {
  registry.Component<ToggleFX>("ToggleFX").Field("postProcess", &ToggleFX::postProcess);
}
