#pragma once
// The audio service: sources, one-shots, the shared one-shot player and the listener, over an
// AudioBackend (an OpenAL device, an OpenAL loopback render, or nothing).
//
// The system decides everything that game code can observe: whether a source is playing, how
// far into its clip it is, when a sound ends. Time advances only through Update (unscaled
// seconds: sound keeps playing while the game is paused), so every backend, the null one
// included, gives the same state at the same moment.
//
// Sources play their clip on one voice; each one-shot gets a voice of its own, so one-shots
// overlap each other and the clip. Volume, pitch, mute, placement and filters of a source apply
// to all its voices at once. Shared one-shots belong to no source and play to their end
// whatever happens to the object that asked for them. When every voice is busy, the oldest
// one-shot gives its voice up; clip voices are never taken.
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/BiquadFilter.h"
#include "engine/audio/MusicRenderCache.h"
#include "engine/audio/SequencerStream.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class AudioSystem {
 public:
  // Frames read from a clip and filtered per step of the feed.
  static constexpr int kBlockFrames = 1024;
  // Sources made and destroyed without allocating (more are possible; the lists then grow).
  static constexpr std::size_t kReservedSources = 64;

  explicit AudioSystem(std::unique_ptr<AudioBackend> backend);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend& Backend() { return *backend_; }
  // Where songs' rendered notes are kept between runs ("" or never called: rendered in memory
  // each run). Notes are rendered only when a backend first takes a song's samples, so the null
  // backend never renders a song.
  void SetMusicCache(const std::filesystem::path& directory);

  // ---- Sources. Calls on a destroyed or invalid id do nothing and read neutral values. ----
  AudioSourceId CreateSource();
  // Stops the source's clip and one-shots at once and frees it.
  void DestroySource(AudioSourceId id);
  bool IsValid(AudioSourceId id) const;

  // Sets the clip (nullptr: none); a playing clip stops.
  void SetClip(AudioSourceId id, std::shared_ptr<const AudioClip> clip);
  const AudioClip* Clip(AudioSourceId id) const;
  // Starts the clip from its beginning (restarting it if playing); after Pause, resumes the
  // clip and the one-shots instead. Returns false when there is no clip.
  bool Play(AudioSourceId id);
  // Holds the clip and the one-shots where they are.
  void Pause(AudioSourceId id);
  // Silences the clip and the one-shots; the next Play starts from the beginning.
  void Stop(AudioSourceId id);
  // True while the clip plays (not paused, not ended). One-shots do not count.
  bool IsPlaying(AudioSourceId id) const;
  bool IsPaused(AudioSourceId id) const;
  // Seconds into the clip (0 when stopped).
  double PlaybackTime(AudioSourceId id) const;
  // Plays `clip` once on a new voice of the source, its volume scaled by `volumeScale`
  // (0..1). Returns false when there is no clip or no voice.
  bool PlayOneShot(AudioSourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
  // One-shots of the source still sounding.
  int OneShotCount(AudioSourceId id) const;

  void SetVolume(AudioSourceId id, float volume);  // clamped to 0..1
  float Volume(AudioSourceId id) const;
  void SetPitch(AudioSourceId id, float pitch);  // clamped to 0.01..10
  float Pitch(AudioSourceId id) const;
  void SetLoop(AudioSourceId id, bool loop);
  bool Loop(AudioSourceId id) const;
  void SetMute(AudioSourceId id, bool mute);  // silent but still playing and advancing
  bool Mute(AudioSourceId id) const;
  // 3-D (attenuated and panned from the position) or 2-D (centred, full level).
  void SetSpatial(AudioSourceId id, bool spatial);
  bool Spatial(AudioSourceId id) const;
  void SetPosition(AudioSourceId id, glm::vec3 position);  // world units
  glm::vec3 Position(AudioSourceId id) const;
  // Full volume up to `minDistance`, no further attenuation beyond `maxDistance` (world units).
  void SetDistances(AudioSourceId id, float minDistance, float maxDistance);

  // Filters on the source (nullopt: none). See AudioFilter for what the cutoff means.
  void SetLowPass(AudioSourceId id, std::optional<AudioFilter> filter);
  void SetHighPass(AudioSourceId id, std::optional<AudioFilter> filter);
  std::optional<AudioFilter> LowPass(AudioSourceId id) const;
  std::optional<AudioFilter> HighPass(AudioSourceId id) const;

  // ---- The shared one-shot player ----
  // Plays `clip` once at `volume` (0..1), 2-D, or 3-D at `position`. Belongs to no source.
  bool PlayShared(std::shared_ptr<const AudioClip> clip, float volume = 1.0f,
                  std::optional<glm::vec3> position = std::nullopt);
  int SharedCount() const;

  // ---- Listener ----
  void SetListener(const ListenerParams& listener);
  const ListenerParams& Listener() const { return listener_; }

  // Advances every sound by `seconds` of unscaled time (>= 0), ends finished sounds and feeds
  // the backend (an offline backend renders exactly that much).
  void Update(double seconds);
  // Voices in use (playing, paused, or finishing on the device).
  int ActiveVoices() const;

 private:
  struct Source {
    std::uint32_t generation = 1;
    bool alive = false;
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool spatial = false;
    glm::vec3 position{0.0f};
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    std::optional<AudioFilter> lowPass;
    std::optional<AudioFilter> highPass;
    int clipVoice = -1;  // voice playing the clip, or -1
    bool paused = false;
  };
  enum class VoiceState { Free, Playing, Paused, Draining };
  struct Voice {
    VoiceState state = VoiceState::Free;
    int source = -1;  // owning source index; -1 for shared one-shots
    bool oneShot = false;
    std::shared_ptr<const AudioClip> clip;
    std::unique_ptr<SequencerStream> song;  // songs only
    double position = 0.0;                  // frames of the clip heard so far (logical time)
    std::int64_t cursor = 0;                // frames of the clip handed to the backend
    bool fed = false;                       // the whole clip went to the backend
    bool started = false;                   // the backend was told to start
    float volume = 1.0f;                    // one-shot scale, or the shared volume
    std::optional<glm::vec3> sharedPosition;
    BiquadFilter low, high;
    AudioFilter lowApplied{false, -1.0f, -1.0f}, highApplied{false, -1.0f, -1.0f};
    std::uint64_t serial = 0;  // start order
  };

  Source* Find(AudioSourceId id);
  const Source* Find(AudioSourceId id) const;
  int StartVoice(int source, bool oneShot, std::shared_ptr<const AudioClip> clip, float volume);
  void StopVoice(int voice);
  void FreeVoice(int voice);
  bool Loops(const Voice& v) const;
  VoiceParams ParamsOf(const Voice& v) const;
  void TuneFilters(Voice& v);
  size_t Read(Voice& v, std::span<float> out);
  void Feed();

  std::unique_ptr<AudioBackend> backend_;
  std::unique_ptr<MusicRenderCache> musicCache_;  // null: songs rendered in memory only
  std::vector<Source> sources_;
  std::vector<std::uint32_t> freeSources_;
  std::vector<Voice> voices_;
  std::vector<float> scratch_;
  ListenerParams listener_;
  std::uint64_t serial_ = 0;
  double renderCarry_ = 0.0;
  bool busyLogged_ = false;
};

}  // namespace engine
