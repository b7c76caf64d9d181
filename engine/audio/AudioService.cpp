/*
 * Ties an AudioSystem to a World: the constructor chooses a backend, and a hook at the end of each
 * frame pushes component state into the system and then advances it. Sources add themselves to a
 * list on first use and leave it when destroyed, while listeners are kept in the order they were
 * enabled. The component lists hold raw pointers, so teardown has to detach the components and the
 * frame hook before the system goes.
 */
#include "engine/audio/AudioService.h"

#include <fmt/format.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace engine {

namespace {
// The service that components bind to; each service remembers the value it replaced and puts it
// back if it is still current when destroyed.
AudioService* current = nullptr;
}  // namespace

AudioService::AudioService(World& world, const Options& options) : world_(world), previous_(current) {
  std::unique_ptr<AudioBackend> backend;
  if (!options.headless) {
    backend = OpenAlBackend::Open(OpenAlBackend::Mode::Device, options.voices);
    if (!backend) Log("audio: no output device; the game runs without sound");
  } else if (!options.capturePath.empty()) {
    captureAsked_ = true;
    std::unique_ptr<OpenAlBackend> loopback = OpenAlBackend::Open(OpenAlBackend::Mode::Loopback, options.voices);
    capture_ = loopback ? WavWriter::Create(options.capturePath, kAudioSampleRate, 2) : nullptr;
    if (loopback && capture_) {
      // The sink holds a raw pointer to the writer, so capture_ has to stay alive as long as the
      // backend can render.
      WavWriter* writer = capture_.get();
      loopback->SetCaptureSink([writer](std::span<const float> stereo) { writer->Write(stereo); });
      backend = std::move(loopback);
    } else {
      LogError(fmt::format("audio: cannot capture sound to {}; the run continues without it", options.capturePath));
    }
  }
  // Reached when there is no device, no capture path or a failed capture, so the system is given a
  // backend in all these cases.
  if (!backend) backend = std::make_unique<NullAudioBackend>(options.voices);
  system_ = std::make_unique<AudioSystem>(std::move(backend));
  system_->SetMusicCache(options.musicCacheDir);
  Hook();
}

AudioService::AudioService(World& world, std::unique_ptr<AudioBackend> backend)
    : world_(world), system_(std::make_unique<AudioSystem>(std::move(backend))), previous_(current) {
  Hook();
}

void AudioService::Hook() {
  sources_.reserve(64);
  hook_ = world_.AddPhaseHook(FramePhase::EndOfFrame, [this] { OnEndOfFrame(); });
  current = this;
}

AudioService::~AudioService() {
  // The hook's lambda captures this, so it is removed before anything it uses is torn down.
  world_.RemovePhaseHook(hook_);
  // Components outliving the service forget it; their calls do nothing from now on.
  for (AudioSource* s : sources_) {
    // With a null service_, a component destroyed later returns early from OnDestroyed and does
    // not touch this freed object.
    s->service_ = nullptr;
    s->id_ = {};
  }
  // The system owns the backend that writes into the capture, so it is destroyed before the file
  // is closed.
  system_.reset();
  if (capture_) capture_->Close();
  if (current == this) current = previous_;
}

AudioService* AudioService::Current() { return current; }

bool AudioService::FinishCapture() {
  // No capture requested counts as success; a requested one whose writer could not be made leaves
  // capture_ null and gives false.
  if (!captureAsked_) return true;
  return capture_ && capture_->Close();
}

bool AudioService::PlayShared(const std::shared_ptr<const AudioClip>& clip, float volume,
                              std::optional<Vec3> position) {
  return system_->PlayShared(clip, volume, position);
}

bool AudioService::PlaySharedOneShot(const std::shared_ptr<const AudioClip>& clip, float volume,
                                     std::optional<Vec3> position) {
  return current && current->PlayShared(clip, volume, position);
}

void AudioService::AddSource(AudioSource& source) { sources_.push_back(&source); }

void AudioService::RemoveSource(AudioSource& source) {
  // The last entry fills the gap, so removal moves one pointer and the list order is not kept. An
  // unlisted source is ignored.
  auto it = std::find(sources_.begin(), sources_.end(), &source);
  if (it == sources_.end()) return;
  *it = sources_.back();
  sources_.pop_back();
}

void AudioService::ListenerEnabled(AudioListener& listener, bool enabled) {
  // Erasing first prevents duplicates and moves a re-enabled listener to the back: with A and B
  // listed, enabling A again gives B, A, and A becomes the one heard.
  std::erase(listeners_, &listener);
  if (enabled) listeners_.push_back(&listener);
}

void AudioService::OnEndOfFrame() {
  // A listed source already has its service_ set, so System() inside Sync returns early and cannot
  // grow this vector during the loop.
  for (AudioSource* s : sources_) {
    if (s->isActiveAndEnabled()) s->Sync();
  }
  if (!listeners_.empty()) {
    const AudioListener& l = *listeners_.back();
    const Transform& t = l.transform();
    system_->SetListener({t.position(), t.forward(), t.up(), l.volume});
  }
  // Runs last so that the sound of this frame is made with the settings and listener pose just
  // sent.
  system_->Update(world_.time().unscaledDelta);
}

}  // namespace engine
