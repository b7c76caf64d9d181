/*
 * Single entry point that makes this module's component types known to the type registry, and the
 * matching reset of its static instances. Registration also hands the reset function to the
 * registry, so whoever tears down the last world needs no knowledge of this module.
 */
#include "game/ui/RegisterGameUi.h"

#include "engine/core/TypeRegistry.h"
#include "game/ui/CameraSetPos.h"
#include "game/ui/CashText.h"
#include "game/ui/CenterScrollOnSelect.h"
#include "game/ui/CharacterCreation.h"
#include "game/ui/CopyTransforms.h"
#include "game/ui/DestroyOnExitView.h"
#include "game/ui/DetatchAndReset.h"
#include "game/ui/GetTargetGraphic.h"
#include "game/ui/GrenadeHUDTracker.h"
#include "game/ui/HudManager.h"
#include "game/ui/MoneyFX.h"
#include "game/ui/MultiplierFX.h"
#include "game/ui/LockCursorOnStart.h"
#include "game/ui/MusicManager.h"
#include "game/ui/MusicToggle.h"
#include "game/ui/PauseButton.h"
#include "game/ui/PlayOnEnable.h"
#include "game/ui/RandomSound.h"
#include "game/ui/SelectButtonOnEnable.h"
#include "game/ui/SelectSliderOnEnable.h"
#include "game/ui/SoundFXPlayer.h"
#include "game/ui/Tips.h"
#include "game/ui/ToggleFX.h"
#include "game/ui/UnlockCursorOnStart.h"
#include "game/ui/PauseSlider.h"
#include "game/ui/SliderPrefs.h"
#include "game/ui/ControlsCaption.h"

// A new component of the module needs its header included above and its Register call in this
// list.
void RegisterGameUiTypes(engine::TypeRegistry& registry) {
  MusicManager::Register(registry);
  MusicToggle::Register(registry);
  ToggleFX::Register(registry);
  SoundFXPlayer::Register(registry);
  RandomSound::Register(registry);
  PlayOnEnable::Register(registry);
  CameraSetPos::Register(registry);
  CashText::Register(registry);
  CharacterCreation::Register(registry);
  CenterScrollOnSelect::Register(registry);
  CopyTransforms::Register(registry);
  DestroyOnExitView::Register(registry);
  DetatchAndReset::Register(registry);
  GetTargetGraphic::Register(registry);
  HudManager::Register(registry);
  GrenadeHUDTracker::Register(registry);
  MoneyFX::Register(registry);
  MultiplierFX::Register(registry);
  PauseButton::Register(registry);
  SelectButtonOnEnable::Register(registry);
  SelectSliderOnEnable::Register(registry);
  Tips::Register(registry);
  UnlockCursorOnStart::Register(registry);
  LockCursorOnStart::Register(registry);
  // Only the function's address is passed on; nothing is reset while types are being registered.
  registry.AddStaticsReset(&ResetGameUiStatics);
  PauseSlider::Register(registry);
  SliderPrefs::Register(registry);
  ControlsCaption::Register(registry);
}

// Static references outlive a world, so they are emptied here to keep the next world from starting
// with instances of the old one. A component that gains a static instance reference needs a line
// here too.
void ResetGameUiStatics() {
  HudManager::HUD = {};
  MusicManager::music = nullptr;
  SoundFXPlayer::SFX = nullptr;
}
