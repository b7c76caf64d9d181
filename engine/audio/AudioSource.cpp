/*
 * Maps a scene component onto a source inside the AudioSystem. The link is made lazily: the first
 * call that needs sound goes through System(), which creates the source in the current service and
 * registers the component for the end-of-frame Sync. Sync then copies the public fields across,
 * and Play and PlayOneShot call it themselves so that edits made earlier in the frame count.
 * Stopping follows the component's disable, and the link is undone on destruction.
 */
#include "engine/audio/AudioSource.h"

#include <fmt/format.h>

#include "engine/audio/AudioService.h"
#include "engine/audio/HighPassFilter.h"
#include "engine/audio/LowPassFilter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// service_, id_ and appliedClip_ keep their defaults on purpose. A copied id_ would make both
// components drive one source, and destroying either would silence the other.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      pitch(other.pitch),
      loop(other.loop),
      mute(other.mute),
      spatial(other.spatial),
      minDistance(other.minDistance),
      maxDistance(other.maxDistance),
      playOnEnable(other.playOnEnable) {}

void AudioSource::Register(TypeRegistry& r) {
  r.Component<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("mute", &AudioSource::mute)
      .Field("spatial", &AudioSource::spatial)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Method("Play", &AudioSource::Play)
      .Method("Pause", &AudioSource::Pause)
      .Method("Stop", &AudioSource::Stop);
}

AudioSystem* AudioSource::System() {
  // Once bound, the component stays with its service until that service is destroyed or the
  // component is, even if another one becomes current.
  if (service_) return &service_->audio();
  AudioService* service = AudioService::Current();
  if (!service) return nullptr;
  service_ = service;
  id_ = service->audio().CreateSource();
  // The new source has no clip yet, so forgetting the last one sent makes the next Sync send it.
  appliedClip_ = nullptr;
  service->AddSource(*this);
  return &service->audio();
}

void AudioSource::Sync() {
  AudioSystem* sys = System();
  if (!sys) return;
  // SetClip stops the playing clip even when given the same one, so it is called only when the
  // pointer differs; otherwise each frame's Sync would cut the sound off.
  if (clip.get() != appliedClip_) {
    sys->SetClip(id_, clip);
    appliedClip_ = clip.get();
  }
  sys->SetVolume(id_, volume);
  sys->SetPitch(id_, pitch);
  sys->SetLoop(id_, loop);
  sys->SetMute(id_, mute);
  sys->SetSpatial(id_, spatial);
  sys->SetDistances(id_, minDistance, maxDistance);
  if (spatial) sys->SetPosition(id_, transform().position());
  // A missing component gives nullopt and a disabled one gives a filter with enabled false; the
  // system treats both as no filtering.
  auto filter = [](const auto* f) -> std::optional<AudioFilter> {
    if (!f) return std::nullopt;
    return AudioFilter{f->isActiveAndEnabled(), f->cutoffFrequency, f->resonance};
  };
  sys->SetLowPass(id_, filter(gameObject().GetComponent<LowPassFilter>()));
  sys->SetHighPass(id_, filter(gameObject().GetComponent<HighPassFilter>()));
}

bool AudioSource::CanPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  // The flag is not cleared again, so a component logs this once in its life, whichever call was
  // ignored.
  if (!inactiveLogged_) {
    inactiveLogged_ = true;
    LogError(
        fmt::format("audio: {} on the disabled or inactive source of \"{}\" is ignored", what, gameObject().name()));
  }
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  // Sync comes before Play because it may replace the clip, and replacing it would stop a voice
  // that had just been started.
  Sync();
  if (AudioSystem* sys = System()) sys->Play(id_);
}

void AudioSource::Pause() {
  if (AudioSystem* sys = System()) sys->Pause(id_);
}

void AudioSource::Stop() {
  if (AudioSystem* sys = System()) sys->Stop(id_);
}

// The const queries look at service_ directly instead of System(), so asking about a source does
// not create one.
bool AudioSource::IsPlaying() const { return service_ && service_->audio().IsPlaying(id_); }

bool AudioSource::IsPaused() const { return service_ && service_->audio().IsPaused(id_); }

double AudioSource::Time() const { return service_ ? service_->audio().PlaybackTime(id_) : 0.0; }

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& sound, float volumeScale) {
  // A null sound is tested first and so returns without logging, even on an inactive source.
  if (!sound || !CanPlay("PlayOneShot")) return;
  Sync();
  if (AudioSystem* sys = System()) sys->PlayOneShot(id_, sound, volumeScale);
}

int AudioSource::OneShotCount() const { return service_ ? service_->audio().OneShotCount(id_) : 0; }

void AudioSource::OnEnable() {
  if (playOnEnable && clip) Play();
}

void AudioSource::OnDisable() {
  // Stop also clears the paused state, so the next Play starts from the beginning instead of
  // resuming.
  if (service_) service_->audio().Stop(id_);
}

void AudioSource::OnDestroyed() {
  if (!service_) return;
  // The source is destroyed while service_ and id_ are still valid, then the component leaves the
  // service's list, which would otherwise keep a pointer to a dead object.
  service_->audio().DestroySource(id_);
  service_->RemoveSource(*this);
  service_ = nullptr;
}

}  // namespace engine
