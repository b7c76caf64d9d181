/*
 * Plays many sources through a fixed set of voices, each paired by index with a backend voice. A
 * voice goes from Free to Playing, may move between Playing and Paused, and turns Draining when
 * its logical time is over but the backend may still be sounding it; then it is Free again. Play
 * calls only claim and set up a voice; Update advances time, sends levels, feeds samples and frees
 * voices, in that order. Sources and voices refer to each other by index, and FreeVoice keeps both
 * sides in step.
 */
#include "engine/audio/AudioSystem.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The voice count is read once, so voices_ keeps its size and an index into it stays a valid
// backend voice number.
AudioSystem::AudioSystem(std::unique_ptr<AudioBackend> backend)
    : backend_(std::move(backend)), voices_(static_cast<size_t>(backend_->VoiceCount())), scratch_(kBlockFrames) {
  backend_->SetListener(listener_);
  // A scene's sources come and go within this many without the lists growing mid-frame.
  sources_.reserve(kReservedSources);
  freeSources_.reserve(kReservedSources);
}

void AudioSystem::SetMusicCache(const std::filesystem::path& directory) {
  // An empty path turns the cache off, and songs then get a null cache. StartVoice hands out the
  // raw pointer and replacing the cache destroys the old one, so set it before songs play, as
  // AudioService does in its constructor.
  musicCache_ = directory.empty() ? nullptr : std::make_unique<MusicRenderCache>(directory);
}

AudioSystem::~AudioSystem() {
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].state != VoiceState::Free) backend_->Stop(static_cast<int>(i));
  }
}

// ---- Sources ----

AudioSourceId AudioSystem::CreateSource() {
  std::uint32_t index = 0;
  if (!freeSources_.empty()) {
    index = freeSources_.back();
    freeSources_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(sources_.size());
    sources_.emplace_back();
  }
  Source& s = sources_[index];
  // The slot is reset to defaults but keeps its generation, which tells its new user apart from
  // the old one.
  const std::uint32_t generation = s.generation;
  s = Source{};
  s.generation = generation;
  s.alive = true;
  return {index, generation};
}

void AudioSystem::DestroySource(AudioSourceId id) {
  Source* s = Find(id);
  if (!s) return;
  // The source's voices are stopped while the slot is still its own, because the index is about to
  // be reused and leftover voices would then follow a stranger's settings.
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].state != VoiceState::Free && voices_[i].source == static_cast<int>(id.index)) {
      StopVoice(static_cast<int>(i));
    }
  }
  s->alive = false;
  s->clip.reset();
  // Makes old handles stale. After slot 3 of generation 0 is destroyed, the next source there is
  // {3, 1}, and Find rejects {3, 0}.
  ++s->generation;
  freeSources_.push_back(id.index);
}

bool AudioSystem::IsValid(AudioSourceId id) const { return Find(id) != nullptr; }

AudioSystem::Source* AudioSystem::Find(AudioSourceId id) {
  if (id.index >= sources_.size()) return nullptr;
  // The returned pointer lasts only until CreateSource grows sources_, so callers look the source
  // up anew on each call.
  Source& s = sources_[id.index];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}

const AudioSystem::Source* AudioSystem::Find(AudioSourceId id) const {
  return const_cast<AudioSystem*>(this)->Find(id);
}

void AudioSystem::SetClip(AudioSourceId id, std::shared_ptr<const AudioClip> clip) {
  Source* s = Find(id);
  if (!s) return;
  // Only the clip's own voice stops; one-shots of the source play on.
  if (s->clipVoice >= 0) StopVoice(s->clipVoice);
  s->clip = std::move(clip);
}

const AudioClip* AudioSystem::Clip(AudioSourceId id) const {
  const Source* s = Find(id);
  return s ? s->clip.get() : nullptr;
}

bool AudioSystem::Play(AudioSourceId id) {
  Source* s = Find(id);
  if (!s) return false;
  if (s->paused) {
    // Resume the clip and the one-shots where they were held.
    s->paused = false;
    bool any = false;
    for (size_t i = 0; i < voices_.size(); ++i) {
      Voice& v = voices_[i];
      if (v.state == VoiceState::Paused && v.source == static_cast<int>(id.index)) {
        v.state = VoiceState::Playing;
        // A voice paused before its first feed was not started on the backend; it is left to Feed,
        // which queues samples before starting it.
        if (v.started) backend_->Start(static_cast<int>(i));
        any = any || !v.oneShot;
      }
    }
    // If only one-shots were held, no clip was resumed, and the code goes on to start the clip
    // from its beginning.
    if (any) return true;
  }
  if (!s->clip) return false;
  // The clip has a single voice per source, so a replay cuts the old one, including a tail that is
  // still draining.
  if (s->clipVoice >= 0) StopVoice(s->clipVoice);
  const int voice = StartVoice(static_cast<int>(id.index), false, s->clip, 1.0f);
  // When no voice could be had this stores -1, the same value that means no clip voice.
  s->clipVoice = voice;
  return voice >= 0;
}

void AudioSystem::Pause(AudioSourceId id) {
  Source* s = Find(id);
  if (!s) return;
  s->paused = true;
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    // Draining voices are left alone: their logical time is over, and what remains of them sounds
    // to its end.
    if (v.state == VoiceState::Playing && v.source == static_cast<int>(id.index)) {
      v.state = VoiceState::Paused;
      backend_->Pause(static_cast<int>(i));
    }
  }
}

void AudioSystem::Stop(AudioSourceId id) {
  Source* s = Find(id);
  if (!s) return;
  s->paused = false;
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].state != VoiceState::Free && voices_[i].source == static_cast<int>(id.index)) {
      StopVoice(static_cast<int>(i));
    }
  }
}

bool AudioSystem::IsPlaying(AudioSourceId id) const {
  const Source* s = Find(id);
  // A draining clip already counts as ended, so the answer follows logical time and not how much
  // the backend has buffered.
  return s && s->clipVoice >= 0 && voices_[static_cast<size_t>(s->clipVoice)].state == VoiceState::Playing;
}

bool AudioSystem::IsPaused(AudioSourceId id) const {
  const Source* s = Find(id);
  return s && s->paused;
}

double AudioSystem::PlaybackTime(AudioSourceId id) const {
  const Source* s = Find(id);
  if (!s || s->clipVoice < 0) return 0.0;
  const Voice& v = voices_[static_cast<size_t>(s->clipVoice)];
  // The position is counted in clip frames, so at pitch 2 this time runs twice as fast as real
  // time.
  return v.state == VoiceState::Draining ? 0.0 : v.position / kAudioSampleRate;
}

bool AudioSystem::PlayOneShot(AudioSourceId id, std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!Find(id) || !clip) return false;
  return StartVoice(static_cast<int>(id.index), true, std::move(clip), std::clamp(volumeScale, 0.0f, 1.0f)) >= 0;
}

int AudioSystem::OneShotCount(AudioSourceId id) const {
  if (!Find(id)) return 0;
  int n = 0;
  for (const Voice& v : voices_) {
    // Draining one-shots are left out, in line with IsPlaying.
    n += (v.oneShot && v.source == static_cast<int>(id.index) &&
          (v.state == VoiceState::Playing || v.state == VoiceState::Paused))
             ? 1
             : 0;
  }
  return n;
}

void AudioSystem::SetVolume(AudioSourceId id, float volume) {
  // Out-of-range values are clamped, not refused: 1.5 becomes 1. A stale handle changes nothing,
  // here and in the other setters.
  if (Source* s = Find(id)) s->volume = std::clamp(volume, 0.0f, 1.0f);
}
float AudioSystem::Volume(AudioSourceId id) const {
  const Source* s = Find(id);
  return s ? s->volume : 0.0f;
}
void AudioSystem::SetPitch(AudioSourceId id, float pitch) {
  if (Source* s = Find(id)) s->pitch = std::clamp(pitch, 0.01f, 10.0f);
}
float AudioSystem::Pitch(AudioSourceId id) const {
  const Source* s = Find(id);
  return s ? s->pitch : 1.0f;
}
void AudioSystem::SetLoop(AudioSourceId id, bool loop) {
  if (Source* s = Find(id)) s->loop = loop;
}
bool AudioSystem::Loop(AudioSourceId id) const {
  const Source* s = Find(id);
  return s && s->loop;
}
void AudioSystem::SetMute(AudioSourceId id, bool mute) {
  if (Source* s = Find(id)) s->mute = mute;
}
bool AudioSystem::Mute(AudioSourceId id) const {
  const Source* s = Find(id);
  return s && s->mute;
}
void AudioSystem::SetSpatial(AudioSourceId id, bool spatial) {
  if (Source* s = Find(id)) s->spatial = spatial;
}
bool AudioSystem::Spatial(AudioSourceId id) const {
  const Source* s = Find(id);
  return s && s->spatial;
}
void AudioSystem::SetPosition(AudioSourceId id, glm::vec3 position) {
  if (Source* s = Find(id)) s->position = position;
}
glm::vec3 AudioSystem::Position(AudioSourceId id) const {
  const Source* s = Find(id);
  return s ? s->position : glm::vec3(0.0f);
}
void AudioSystem::SetDistances(AudioSourceId id, float minDistance, float maxDistance) {
  if (Source* s = Find(id)) {
    // The minimum is settled first and is then the floor for the maximum: (5, 2) becomes 5 and 5,
    // and (0, 0) becomes 0.01 and 0.01.
    s->minDistance = std::max(minDistance, 0.01f);
    s->maxDistance = std::max(maxDistance, s->minDistance);
  }
}
void AudioSystem::SetLowPass(AudioSourceId id, std::optional<AudioFilter> filter) {
  if (Source* s = Find(id)) s->lowPass = filter;
}
void AudioSystem::SetHighPass(AudioSourceId id, std::optional<AudioFilter> filter) {
  if (Source* s = Find(id)) s->highPass = filter;
}
std::optional<AudioFilter> AudioSystem::LowPass(AudioSourceId id) const {
  const Source* s = Find(id);
  return s ? s->lowPass : std::nullopt;
}
std::optional<AudioFilter> AudioSystem::HighPass(AudioSourceId id) const {
  const Source* s = Find(id);
  return s ? s->highPass : std::nullopt;
}

// ---- Shared one-shots ----

bool AudioSystem::PlayShared(std::shared_ptr<const AudioClip> clip, float volume, std::optional<glm::vec3> position) {
  if (!clip) return false;
  // Source -1 marks a voice without an owner, so Pause, Stop and DestroySource, which match on a
  // source index, pass it by.
  const int voice = StartVoice(-1, true, std::move(clip), std::clamp(volume, 0.0f, 1.0f));
  if (voice < 0) return false;
  // StartVoice cleared the position, so it is set afterwards. This is in time: the backend voice
  // starts in Feed, and Update sends the parameters before feeding.
  voices_[static_cast<size_t>(voice)].sharedPosition = position;
  return true;
}

int AudioSystem::SharedCount() const {
  int n = 0;
  for (const Voice& v : voices_) n += (v.source < 0 && v.state == VoiceState::Playing) ? 1 : 0;
  return n;
}

void AudioSystem::SetListener(const ListenerParams& listener) {
  listener_ = listener;
  backend_->SetListener(listener_);
}

// ---- Voices ----

int AudioSystem::StartVoice(int source, bool oneShot, std::shared_ptr<const AudioClip> clip, float volume) {
  // Callers must pass a non-null clip. The first free voice is preferred; stealing happens only
  // when none is free.
  int chosen = -1;
  for (size_t i = 0; i < voices_.size() && chosen < 0; ++i) {
    if (voices_[i].state == VoiceState::Free) chosen = static_cast<int>(i);
  }
  if (chosen < 0) {
    // Take the voice of the oldest one-shot; a clip voice is never taken.
    std::uint64_t oldest = UINT64_MAX;
    // Serials grow with each start, so the smallest one among the one-shots is the oldest. With
    // serials 4, 9 and 6 the voice holding 4 is taken, paused or not.
    for (size_t i = 0; i < voices_.size(); ++i) {
      if (voices_[i].oneShot && voices_[i].serial < oldest) {
        oldest = voices_[i].serial;
        chosen = static_cast<int>(i);
      }
    }
    if (chosen < 0) {
      // Logged once per busy spell; the next sound that does get a voice clears the flag.
      if (!busyLogged_)
        LogError(fmt::format("audio: all {} voices play clips; \"{}\" is not played", voices_.size(), clip->Name()));
      busyLogged_ = true;
      return -1;
    }
    StopVoice(chosen);
  }
  busyLogged_ = false;
  Voice& v = voices_[static_cast<size_t>(chosen)];
  v.state = VoiceState::Playing;
  v.source = source;
  v.oneShot = oneShot;
  // Has to come before the clip is moved on the next line. Each voice gets its own stream, so one
  // song can play on several voices at separate positions.
  v.song = clip->IsStreamed() ? std::make_unique<SequencerStream>(clip->Song(), musicCache_.get()) : nullptr;
  v.clip = std::move(clip);
  v.position = 0.0;
  v.cursor = 0;
  v.fed = false;
  v.started = false;
  v.volume = volume;
  v.sharedPosition.reset();
  v.low.Reset();
  v.high.Reset();
  // Real targets use 0 when disabled, so -1 matches none of them, and the first TuneFilters call
  // on a source's voice sets its filters up instead of keeping what the voice's last user left.
  v.lowApplied = v.highApplied = AudioFilter{false, -1.0f, -1.0f};
  v.serial = ++serial_;
  backend_->Stop(chosen);
  // Only levels are sent here; samples and the backend's Start follow in the next Update.
  backend_->SetVoice(chosen, ParamsOf(v));
  return chosen;
}

void AudioSystem::StopVoice(int voice) {
  backend_->Stop(voice);
  FreeVoice(voice);
}

void AudioSystem::FreeVoice(int voice) {
  Voice& v = voices_[static_cast<size_t>(voice)];
  // The owner's link is cleared only if it names this voice; freeing a one-shot must not detach
  // the source's clip.
  if (v.source >= 0 && sources_[static_cast<size_t>(v.source)].clipVoice == voice) {
    sources_[static_cast<size_t>(v.source)].clipVoice = -1;
  }
  v.state = VoiceState::Free;
  v.source = -1;
  v.oneShot = false;
  v.clip.reset();
  v.song.reset();
}

bool AudioSystem::Loops(const Voice& v) const {
  // One-shots ignore the source's loop setting, since a looping one would hold its voice without
  // end.
  return !v.oneShot && v.source >= 0 && sources_[static_cast<size_t>(v.source)].loop;
}

VoiceParams AudioSystem::ParamsOf(const Voice& v) const {
  VoiceParams p;
  // Unowned voices set only gain and placement; pitch and distances stay at the VoiceParams
  // defaults.
  if (v.source < 0) {
    p.gain = v.volume;
    p.spatial = v.sharedPosition.has_value();
    p.position = v.sharedPosition.value_or(glm::vec3(0.0f));
    return p;
  }
  const Source& s = sources_[static_cast<size_t>(v.source)];
  // Mute zeroes the gain while the voice keeps advancing. Otherwise the two volumes multiply: a
  // source at 0.5 with a one-shot at 0.5 plays at 0.25.
  p.gain = s.mute ? 0.0f : s.volume * v.volume;
  p.pitch = s.pitch;
  p.spatial = s.spatial;
  p.position = s.position;
  p.minDistance = s.minDistance;
  p.maxDistance = s.maxDistance;
  return p;
}

void AudioSystem::TuneFilters(Voice& v) {
  if (v.source < 0) return;
  const Source& s = sources_[static_cast<size_t>(v.source)];
  auto tune = [](BiquadFilter& f, AudioFilter& applied, const std::optional<AudioFilter>& want,
                 BiquadFilter::Type type) {
    // A missing and a disabled filter map to the same target, so switching between them causes no
    // change.
    const AudioFilter target = want && want->enabled ? *want : AudioFilter{false, 0.0f, 0.0f};
    // Coefficients are recomputed only when a setting differs, although this runs for each block
    // fed.
    if (target.enabled == applied.enabled && target.cutoffHz == applied.cutoffHz &&
        target.resonance == applied.resonance) {
      return;
    }
    applied = target;
    if (target.enabled) f.Configure(type, target.cutoffHz, target.resonance, static_cast<float>(kAudioSampleRate));
    else f.SetIdentity();
  };
  tune(v.high, v.highApplied, s.highPass, BiquadFilter::Type::HighPass);
  tune(v.low, v.lowApplied, s.lowPass, BiquadFilter::Type::LowPass);
}

size_t AudioSystem::Read(Voice& v, std::span<float> out) {
  const bool loop = Loops(v);
  if (v.song) {
    const size_t n = v.song->Read(out, loop);
    // A short read means the song has no more to give; fed stops further reads for this voice.
    if (n < out.size()) v.fed = true;
    return n;
  }
  const std::span<const float> samples = v.clip->Samples();
  size_t written = 0;
  // Fills across the loop seam: for a looping clip of 1000 samples with the cursor at 900 and 256
  // wanted, it copies 100, wraps to 0 and copies 156. A clip that does not loop returns the 100
  // and is marked fed.
  while (written < out.size()) {
    if (v.cursor >= static_cast<std::int64_t>(samples.size())) {
      // Without the empty test a looping clip with no samples would spin here forever.
      if (!loop || samples.empty()) {
        v.fed = true;
        break;
      }
      v.cursor = 0;
    }
    const size_t n = std::min(out.size() - written, samples.size() - static_cast<size_t>(v.cursor));
    std::copy_n(samples.begin() + v.cursor, n, out.begin() + static_cast<std::ptrdiff_t>(written));
    written += n;
    v.cursor += static_cast<std::int64_t>(n);
  }
  return written;
}

void AudioSystem::Feed() {
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    // Draining voices are still fed: a sound shorter than one frame step reaches its logical end
    // before its first samples are queued, and would otherwise go unheard.
    if ((v.state != VoiceState::Playing && v.state != VoiceState::Draining) || v.fed) continue;
    const int voice = static_cast<int>(i);
    int wanted = backend_->FramesWanted(voice);
    while (wanted > 0 && !v.fed) {
      // All voices share the one scratch buffer, so each block is read, filtered in place and
      // queued before the next read.
      const std::span<float> block(scratch_.data(), static_cast<size_t>(std::min(wanted, kBlockFrames)));
      const size_t n = Read(v, block);
      if (n == 0) break;
      // Filters are updated per block, so a change applies to samples fed from now on; those
      // already queued keep the earlier filtering.
      TuneFilters(v);
      const std::span<float> got = block.first(n);
      v.high.Process(got);
      v.low.Process(got);
      backend_->Queue(voice, got);
      wanted -= static_cast<int>(n);
    }
    // The backend voice starts after its first samples are queued, so it has something to play at
    // once.
    if (!v.started) {
      v.started = true;
      backend_->Start(voice);
    }
  }
}

void AudioSystem::Update(double seconds) {
  // Negative time counts as zero, so positions do not run backwards.
  const double dt = std::max(0.0, seconds);
  // 1. Logical time: positions advance, finished sounds end now, on every backend alike.
  for (Voice& v : voices_) {
    if (v.state != VoiceState::Playing) continue;
    const double pitch = v.source >= 0 ? sources_[static_cast<size_t>(v.source)].pitch : 1.0;
    v.position += dt * kAudioSampleRate * pitch;
    const double length = static_cast<double>(v.clip->LengthFrames());
    if (v.position < length) continue;
    // The remainder carries over the seam: position 1050 in a clip of 1000 frames becomes 50. The
    // length test keeps fmod from dividing by zero.
    if (Loops(v) && length > 0.0) v.position = std::fmod(v.position, length);
    else v.state = VoiceState::Draining;
  }
  // 2. Levels and placement.
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].state != VoiceState::Free) backend_->SetVoice(static_cast<int>(i), ParamsOf(voices_[i]));
  }
  // 3. Samples; an offline backend mixes exactly `seconds` worth, in blocks it can be fed for.
  if (backend_->RendersOffline()) {
    // The fraction of a frame is carried so that rounding does not add up: steps of 800.4 frames
    // render 800, 800 and then 801, with 0.2 left over.
    renderCarry_ += dt * kAudioSampleRate;
    auto frames = static_cast<std::int64_t>(std::floor(renderCarry_));
    renderCarry_ -= static_cast<double>(frames);
    while (frames > 0) {
      const int chunk = static_cast<int>(std::min<std::int64_t>(frames, kBlockFrames / 2));
      // Voices are topped up before each chunk, so a long step does not outrun what has been
      // queued.
      Feed();
      backend_->Render(chunk);
      frames -= chunk;
    }
  }
  // Feeds a live device, and refills an offline backend after its last chunk.
  Feed();
  // 4. Voices whose sound has been heard to the end are free again.
  for (size_t i = 0; i < voices_.size(); ++i) {
    // Both conditions are needed: a Playing voice may run short of samples without being over, and
    // a draining one may still be sounding.
    if (voices_[i].state == VoiceState::Draining && backend_->Drained(static_cast<int>(i))) {
      FreeVoice(static_cast<int>(i));
    }
  }
}

int AudioSystem::ActiveVoices() const {
  int n = 0;
  for (const Voice& v : voices_) n += v.state != VoiceState::Free ? 1 : 0;
  return n;
}

}  // namespace engine
