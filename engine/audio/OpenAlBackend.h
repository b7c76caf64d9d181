#pragma once
// Output through OpenAL Soft: every voice is an OpenAL source fed from a small ring of queued
// buffers. Device mode plays on the default output in real time; loopback mode (the
// ALC_SOFT_loopback extension) mixes only when Render is called and hands each block to a
// capture sink, for offline renders in headless runs and for tests that measure sound.
#include "engine/audio/AudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class OpenAlBackend final : public AudioBackend {
 public:
  enum class Mode { Device, Loopback };
  static constexpr int kBufferFrames = 1024;  // frames per queued buffer (21 ms)
  static constexpr int kBuffersPerVoice = 4;  // queue depth: 85 ms of sound ahead

  // Opens the default output device, or a loopback mixer rendering stereo floats at
  // kAudioSampleRate. nullptr, with a log line saying why, when OpenAL refuses.
  static std::unique_ptr<OpenAlBackend> Open(Mode mode, int voices = 64);
  ~OpenAlBackend() override;
  OpenAlBackend(const OpenAlBackend&) = delete;
  OpenAlBackend& operator=(const OpenAlBackend&) = delete;

  // Loopback: receives every rendered block as interleaved stereo floats (left, right).
  void SetCaptureSink(std::function<void(std::span<const float>)> sink) { sink_ = std::move(sink); }
  // The device's own name.
  const std::string& DeviceName() const { return deviceName_; }

  int VoiceCount() const override { return static_cast<int>(voices_.size()); }
  void SetVoice(int voice, const VoiceParams& params) override;
  int FramesWanted(int voice) override;
  void Queue(int voice, std::span<const float> samples) override;
  void Start(int voice) override;
  void Pause(int voice) override;
  void Stop(int voice) override;
  bool Drained(int voice) override;
  void SetListener(const ListenerParams& listener) override;
  bool RendersOffline() const override { return mode_ == Mode::Loopback; }
  void Render(int frames) override;
  const char* Name() const override { return mode_ == Mode::Loopback ? "OpenAL loopback" : "OpenAL device"; }

  // The OpenAL state of a voice's source (AL_INITIAL, AL_PLAYING, AL_PAUSED, AL_STOPPED).
  ALint SourceState(int voice);

 private:
  struct Voice {
    ALuint source = 0;
    std::array<ALuint, kBuffersPerVoice> buffers{};
    std::vector<ALuint> free;  // buffers not queued
    bool playing = false;      // the system wants it audible
    VoiceParams applied;       // last parameters sent to OpenAL
    bool appliedValid = false;
  };
  OpenAlBackend(Mode mode, ALCdevice* device, ALCcontext* context);
  void MakeCurrent();
  void Reclaim(Voice& v);
  void CheckError(const char* what);

  Mode mode_;
  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::string deviceName_;
  std::vector<Voice> voices_;
  LPALCRENDERSAMPLESSOFT render_ = nullptr;
  std::vector<float> renderBuffer_;
  std::function<void(std::span<const float>)> sink_;
  bool errorLogged_ = false;
};

}  // namespace engine
