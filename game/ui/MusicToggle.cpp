/*
 * Applies the stored music setting to the music object and runs the fade as a routine spread over
 * frames.
 */
#include "game/ui/MusicToggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/GamePrefs.h"

void MusicToggle::Evaluate() {
  if (!music) return;
  engine::PrefStore& prefs = GamePrefs();
  // A setting never stored counts as on.
  music->gameObject().SetActive(!prefs.HasKey("Music") || prefs.GetInt("Music") != 0);
}

void MusicToggle::FadeOut() { StartRoutine(FadeOutRoutine()); }

engine::Routine MusicToggle::FadeOutRoutine() {
  // The reference is tested again after every frame, as the source may go away during the fade.
  // From volume 1 it takes about 50 frames.
  while (music && music->volume > 0.0f) {
    music->volume = std::max(0.0f, music->volume - 0.02f);
    co_await engine::NextFrame{};
  }
}

void MusicToggle::Register(engine::TypeRegistry& registry) {
  registry.Component<MusicToggle>("MusicToggle")
      .Field("music", &MusicToggle::music)
      .Method("Evaluate", &MusicToggle::Evaluate)
      .Method("FadeOut", &MusicToggle::FadeOut);
}
