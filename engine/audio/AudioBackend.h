#pragma once
// What the AudioSystem needs from an output: a fixed set of voices that play queued mono
// samples, and a listener. The system owns every decision (what plays, when it ends, where it
// is); a backend only turns queued samples into sound. So every backend shows the same source
// state and timing, and the null backend is the same program without the sound.
#include "engine/audio/AudioTypes.h"

#include <functional>
#include <span>

namespace engine {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Number of voices, indexed 0 .. VoiceCount() - 1.
  virtual int VoiceCount() const = 0;
  // Level, speed and placement of one voice; applies to what plays from now on.
  virtual void SetVoice(int voice, const VoiceParams& params) = 0;
  // Frames the voice can take now (0: it does not need samples, as with no output at all).
  virtual int FramesWanted(int voice) = 0;
  // Appends mono samples at kAudioSampleRate to the voice's queue (at most FramesWanted).
  virtual void Queue(int voice, std::span<const float> samples) = 0;
  // Plays what is queued (starting, or resuming after Pause).
  virtual void Start(int voice) = 0;
  virtual void Pause(int voice) = 0;
  // Silences the voice at once and drops its queue.
  virtual void Stop(int voice) = 0;
  // True when everything queued has been heard (or nothing is queued).
  virtual bool Drained(int voice) = 0;
  virtual void SetListener(const ListenerParams& listener) = 0;
  // True for a backend that mixes only when Render is called (offline capture).
  virtual bool RendersOffline() const { return false; }
  // Mixes `frames` of output now (offline backends only).
  virtual void Render(int frames) { (void)frames; }
  // Short name for logs ("null", "OpenAL device", "OpenAL loopback").
  virtual const char* Name() const = 0;
};

}  // namespace engine
