#pragma once
// Runs the AudioSystem from a World's frame and connects the audio components to it. At the end
// of every frame (FramePhase::EndOfFrame, after deferred destruction) it sends each enabled
// AudioSource's settings, position and filters and the current AudioListener's pose, then
// advances the sound by the frame's unscaled time: sound goes on while the game is paused, and
// a headless run advances it by exactly its fixed frame step. The most recent live service is
// Current(). Main thread only.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/World.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class AudioSource;
class AudioListener;

class AudioService {
 public:
  struct Options {
    bool headless = true;
    // Headless only: render the sound offline into this 16-bit stereo WAV file ("" = none).
    std::string capturePath;
    int voices = 64;
    // Where songs' rendered notes are kept between runs ("" = rendered in memory each run).
    // Songs are rendered only for an output that plays them: never headless without a capture.
    std::string musicCacheDir;
  };

  // Windowed: the default OpenAL output device, or (logged) no sound when there is none.
  // Headless: no device; with a capture path, an OpenAL loopback render into that file.
  AudioService(World& world, const Options& options);
  // Over a given backend (tests).
  AudioService(World& world, std::unique_ptr<AudioBackend> backend);
  ~AudioService();
  AudioService(const AudioService&) = delete;
  AudioService& operator=(const AudioService&) = delete;

  // The most recently made service that still exists, or null.
  static AudioService* Current();

  AudioSystem& audio() { return *system_; }

  // The shared one-shot player: plays `clip` once at `volume` (0..1), 2-D, or 3-D at
  // `position`. The sound belongs to no object and plays to its end whatever happens to the
  // caller. Returns false without a clip or a free voice.
  bool PlayShared(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f,
                  std::optional<Vec3> position = std::nullopt);
  // The same through the current service; false when there is none.
  static bool PlaySharedOneShot(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f,
                                std::optional<Vec3> position = std::nullopt);

  // Closes the capture file (later frames capture nothing). False, logged, when a capture was
  // asked for and the file could not be made or written whole; true without one.
  bool FinishCapture();
  // Frames written to the capture file so far (0 without one).
  std::int64_t CapturedFrames() const { return capture_ ? capture_->FramesWritten() : 0; }

 private:
  friend class AudioSource;
  friend class AudioListener;
  void Hook();
  void OnEndOfFrame();
  void AddSource(AudioSource& source);
  void RemoveSource(AudioSource& source);
  void ListenerEnabled(AudioListener& listener, bool enabled);

  World& world_;
  std::unique_ptr<WavWriter> capture_;  // outlives the system that renders into it
  bool captureAsked_ = false;           // headless with a capture path
  std::unique_ptr<AudioSystem> system_;
  std::vector<AudioSource*> sources_;      // components with a source in this system
  std::vector<AudioListener*> listeners_;  // enabled listeners, oldest first
  PhaseHookId hook_ = 0;
  AudioService* previous_ = nullptr;
};

}  // namespace engine
