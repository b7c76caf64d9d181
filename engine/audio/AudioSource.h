#pragma once
// A sound emitter on a scene object: plays its clip, overlapping one-shots, from the object's
// position (3-D) or centred (2-D). The settings are plain fields that game code may change at
// any time; they reach the sound at the end of the frame (Play applies them first). Low-pass
// and high-pass filter components on the same object shape everything it plays.
//
// Lifetime: the sound stops when the component is disabled or its object deactivated, and when
// it is destroyed (one-shots included). Sounds that must outlive their object go through the
// shared one-shot player (AudioService::PlayShared). Without an AudioService every call does
// nothing and reads as not playing.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Settings.h"

#include <memory>

namespace engine {

class AudioService;
class TypeRegistry;

class AudioSource : public Component {
 public:
  Asset<AudioClip> clip;       // what Play plays
  float volume = 1.0f;         // 0..1
  float pitch = 1.0f;          // playback speed, 0.01..10
  bool loop = false;           // the clip starts over at its end
  bool mute = false;           // silent, still playing and advancing
  bool spatial = false;        // 3-D from the object's position; 2-D otherwise
  float minDistance = 1.0f;    // world units: full volume up to here
  float maxDistance = 500.0f;  // world units: no quieter beyond here
  bool playOnEnable = false;   // plays the clip from the start whenever it becomes enabled

  AudioSource() = default;
  // Copies the settings only; the copy has its own sound.
  AudioSource(const AudioSource& other);

  static void Register(TypeRegistry& registry);

  // Plays the clip from its start (restarting it), or after Pause resumes clip and one-shots.
  // On an inactive or disabled source: logs once and does nothing.
  void Play();
  // Holds the clip and the one-shots where they are.
  void Pause();
  // Silences the clip and the one-shots.
  void Stop();
  // The clip is playing (not paused, not ended); one-shots do not count.
  bool IsPlaying() const;
  bool IsPaused() const;
  // Seconds into the clip.
  double Time() const;
  // Plays `sound` once on top of whatever plays, at `volumeScale` (0..1) of the volume.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& sound, float volumeScale = 1.0f);
  // One-shots still sounding.
  int OneShotCount() const;

  // Sends the settings, the position and the filters to the audio system now.
  void Sync();
  // The source inside the audio system (invalid without a service).
  AudioSourceId Id() const { return id_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  friend class AudioService;
  // The source in the current service, made on first need; null without a service.
  class AudioSystem* System();
  bool CanPlay(const char* what);

  AudioService* service_ = nullptr;
  AudioSourceId id_{};
  const AudioClip* appliedClip_ = nullptr;
  bool inactiveLogged_ = false;
};

}  // namespace engine
