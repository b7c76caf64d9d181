/*
 * Drives the music through a small state machine. The static calls set the state on the current
 * instance and switch its filters, and OnUpdate then moves the cutoffs or volume a little each
 * frame towards that state's goal. OnStart must have set the instance before those calls take
 * effect.
 */
#include "game/ui/MusicManager.h"

#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/common/GamePrefs.h"

namespace {
constexpr float kOpenLowPass = 22000.0f;
constexpr float kOpenHighPass = 0.0f;
}  // namespace

void MusicManager::PlayMusic() {
  if (!music || !music->musicSource) return;
  // Repeated calls do not restart music that is already playing.
  if (!music->musicSource->IsPlaying()) music->musicSource->Play();
}

void MusicManager::FadeHighpass() {
  if (!music) return;
  music->state = 1;
  music->SetFilters(true, false);
}

void MusicManager::FadeToNormal() {
  if (music) music->state = 0;
}

void MusicManager::FadeLowpass() {
  if (!music) return;
  music->state = -1;
  music->SetFilters(false, true);
}

void MusicManager::Fadeout() {
  if (music) music->state = -2;
}

void MusicManager::SetFilters(bool highPassOn, bool lowPassOn) {
  if (highPass) highPass->SetEnabled(highPassOn);
  if (lowPass) lowPass->SetEnabled(lowPassOn);
}

void MusicManager::OnStart() {
  music = this;
  engine::PrefStore& prefs = GamePrefs();
  // Without a stored setting the source keeps its own mute flag; a stored 0 mutes it.
  if (musicSource && prefs.HasKey("Music")) musicSource->mute = prefs.GetInt("Music") == 0;
}

void MusicManager::OnUpdate() {
  const float dt = world().time().deltaTime();
  // The fraction of the remaining gap closed per frame: at 60 frames a second it is 0.1.
  const float r = 6.0f * dt;
  switch (state) {
    case 0:
      if (lowPass) lowPass->cutoffFrequency = engine::Lerp(lowPass->cutoffFrequency, kOpenLowPass, r);
      if (highPass) highPass->cutoffFrequency = engine::Lerp(highPass->cutoffFrequency, kOpenHighPass, r);
      // Lerp only approaches its goal, so near enough counts as arrived. From 600 Hz at r = 0.1,
      // the low-pass needs about 51 frames to pass 21900.
      if ((!lowPass || lowPass->cutoffFrequency > 21900.0f) && (!highPass || highPass->cutoffFrequency < 100.0f)) {
        if (lowPass) lowPass->cutoffFrequency = kOpenLowPass;
        if (highPass) highPass->cutoffFrequency = kOpenHighPass;
        SetFilters(false, true);
        // State 2 has no case below, so the filters are left alone until another call changes the
        // state.
        state = 2;
      }
      break;
    case 1:
      if (highPass) highPass->cutoffFrequency = engine::Lerp(highPass->cutoffFrequency, highPassFrequency, r);
      if (lowPass) lowPass->cutoffFrequency = engine::Lerp(lowPass->cutoffFrequency, kOpenLowPass, r);
      break;
    case -1:
      if (highPass) highPass->cutoffFrequency = engine::Lerp(highPass->cutoffFrequency, kOpenHighPass, r);
      if (lowPass) lowPass->cutoffFrequency = engine::Lerp(lowPass->cutoffFrequency, lowPassFrequency, r);
      break;
    case -2:
      // Fades at a third of the filters' rate and leaves the source playing.
      if (musicSource) musicSource->volume = engine::Lerp(musicSource->volume, 0.0f, 2.0f * dt);
      break;
    default: break;
  }
}

void MusicManager::Register(engine::TypeRegistry& registry) {
  registry.Component<MusicManager>("MusicManager")
      .Field("musicSource", &MusicManager::musicSource)
      .Field("highPass", &MusicManager::highPass)
      .Field("lowPass", &MusicManager::lowPass)
      .Field("highPassFrequency", &MusicManager::highPassFrequency)
      .Field("lowPassFrequency", &MusicManager::lowPassFrequency);
}
