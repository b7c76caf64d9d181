#pragma once
// The headless output: voices exist, take no samples and are always drained. The AudioSystem
// on top keeps the same source state and timing as with a device.
#include "engine/audio/AudioBackend.h"

#include <vector>

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  explicit NullAudioBackend(int voices = 64) : params_(static_cast<size_t>(voices)) {}

  int VoiceCount() const override { return static_cast<int>(params_.size()); }
  void SetVoice(int voice, const VoiceParams& params) override { params_[static_cast<size_t>(voice)] = params; }
  int FramesWanted(int) override { return 0; }
  void Queue(int, std::span<const float>) override {}
  void Start(int) override {}
  void Pause(int) override {}
  void Stop(int) override {}
  bool Drained(int) override { return true; }
  void SetListener(const ListenerParams& listener) override { listener_ = listener; }
  const char* Name() const override { return "null"; }

  // What the system last told each voice and the listener (for tests).
  const VoiceParams& Voice(int voice) const { return params_[static_cast<size_t>(voice)]; }
  const ListenerParams& Listener() const { return listener_; }

 private:
  std::vector<VoiceParams> params_;
  ListenerParams listener_;
};

}  // namespace engine
