#include "game/ui/RegisterGameUi.h"

#include "game/ui/MusicManager.h"
#include "game/ui/MusicToggle.h"
#include "game/ui/PlayOnEnable.h"
#include "game/ui/RandomSound.h"
#include "game/ui/SoundFXPlayer.h"
#include "game/ui/ToggleFX.h"

void RegisterGameUiTypes(engine::TypeRegistry& registry) {
  MusicManager::Register(registry);
  MusicToggle::Register(registry);
  ToggleFX::Register(registry);
  SoundFXPlayer::Register(registry);
  RandomSound::Register(registry);
  PlayOnEnable::Register(registry);
}
