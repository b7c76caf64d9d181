/*
 * Feeds each voice's OpenAL source by recycling a fixed set of buffers. Open builds the device,
 * context and voices; after that a caller asks FramesWanted how much room a voice has, hands that
 * much to Queue, and steers the source with Start, Pause and Stop. A buffer moves from the voice's
 * `free` list to the source in Queue and comes back through Reclaim or Stop. The voice methods
 * call MakeCurrent first, because the process-wide current context decides which backend's sources
 * they act on.
 */
#include "engine/audio/OpenAlBackend.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

namespace {
// The context whose calls are in flight; OpenAL has one current context per process.
OpenAlBackend* g_current = nullptr;

// World (x right, y up, z forward) to OpenAL (x right, y up, z toward the viewer).
void ToAl(const glm::vec3& v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  // Flipping z converts between the left-handed world and OpenAL's right-handed axes: (1, 2, 3)
  // becomes (1, 2, -3).
  out[2] = -v.z;
}
}  // namespace

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(Mode mode, int voices) {
  ALCdevice* device = nullptr;
  std::vector<ALCint> attributes;
  LPALCRENDERSAMPLESSOFT render = nullptr;
  if (mode == Mode::Loopback) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
      LogError("audio: OpenAL has no loopback mixer (ALC_SOFT_loopback)");
      return nullptr;
    }
    // Extension functions are looked up at run time; either lookup may give null, which the shared
    // check after this branch turns into a failed Open.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    device = open ? open(nullptr) : nullptr;
    // Plain stereo: no head-related filtering or limiter, so a render measures what was played.
    attributes = {ALC_FORMAT_CHANNELS_SOFT,
                  ALC_STEREO_SOFT,
                  ALC_FORMAT_TYPE_SOFT,
                  ALC_FLOAT_SOFT,
                  ALC_FREQUENCY,
                  kAudioSampleRate,
                  ALC_HRTF_SOFT,
                  ALC_FALSE,
                  ALC_OUTPUT_LIMITER_SOFT,
                  ALC_FALSE,
                  0};
  } else {
    device = alcOpenDevice(nullptr);
    attributes = {ALC_FREQUENCY, kAudioSampleRate, 0};
  }
  if (!device || (mode == Mode::Loopback && !render)) {
    LogError(
        fmt::format("audio: cannot open the OpenAL {}", mode == Mode::Loopback ? "loopback mixer" : "output device"));
    // In loopback mode the device may have opened while the render function is absent, so it still
    // has to be closed.
    if (device) alcCloseDevice(device);
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, attributes.data());
  if (!context || !alcMakeContextCurrent(context)) {
    LogError(fmt::format("audio: cannot create an OpenAL context (error {})", alcGetError(device)));
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // This query needs a current context, so it cannot move above alcMakeContextCurrent.
  if (!alIsExtensionPresent("AL_EXT_FLOAT32")) {
    LogError("audio: OpenAL cannot take float samples (AL_EXT_FLOAT32)");
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  // From here the backend owns device and context, and an early return releases both through its
  // destructor.
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend(mode, device, context));
  g_current = backend.get();
  backend->render_ = render;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  backend->deviceName_ = name ? name : "";
  // Gain falls as reference / (reference + rolloff * (distance - reference)), with distance held
  // between the reference and maximum distances. With reference 2 and rolloff 1, a source 8 away
  // plays at 2 / (2 + 6) = 0.25.
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  backend->voices_.resize(static_cast<size_t>(voices));
  for (Voice& v : backend->voices_) {
    alGenSources(1, &v.source);
    alGenBuffers(kBuffersPerVoice, v.buffers.data());
    v.free.assign(v.buffers.begin(), v.buffers.end());
  }
  // OpenAL keeps an error until it is read, so one check covers the whole loop.
  if (alGetError() != AL_NO_ERROR) {
    LogError(fmt::format("audio: OpenAL could not make {} voices", voices));
    return nullptr;
  }
  return backend;
}

OpenAlBackend::OpenAlBackend(Mode mode, ALCdevice* device, ALCcontext* context)
    : mode_(mode), device_(device), context_(context) {}

OpenAlBackend::~OpenAlBackend() {
  // The deletes below act on the current context, which may belong to another backend. Each source
  // is stopped and detached before its buffers go, since OpenAL refuses to delete a buffer still
  // attached to a source.
  MakeCurrent();
  for (Voice& v : voices_) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    alDeleteSources(1, &v.source);
    alDeleteBuffers(kBuffersPerVoice, v.buffers.data());
  }
  alcMakeContextCurrent(nullptr);
  // Clearing this makes another live backend bind its own context again at its next MakeCurrent.
  g_current = nullptr;
  alcDestroyContext(context_);
  alcCloseDevice(device_);
}

void OpenAlBackend::MakeCurrent() {
  if (g_current == this) return;
  alcMakeContextCurrent(context_);
  g_current = this;
}

// Reading the error also clears it, so `what` names the method that made the check, though the
// failing call may be an earlier unchecked one.
void OpenAlBackend::CheckError(const char* what) {
  const ALenum error = alGetError();
  if (error == AL_NO_ERROR || errorLogged_) return;
  errorLogged_ = true;  // one line: a failing call tends to fail every frame
  LogError(fmt::format("audio: OpenAL error {:#x} in {}", error, what));
}

// Sends only the parameters that differ from the last ones applied; the first call sends them all,
// because `applied` then holds defaults OpenAL was never given.
void OpenAlBackend::SetVoice(int voice, const VoiceParams& p) {
  MakeCurrent();
  Voice& v = voices_[static_cast<size_t>(voice)];
  const VoiceParams& a = v.applied;
  const bool all = !v.appliedValid;
  if (all || p.gain != a.gain) alSourcef(v.source, AL_GAIN, std::clamp(p.gain, 0.0f, 1.0f));
  if (all || p.pitch != a.pitch) alSourcef(v.source, AL_PITCH, std::max(p.pitch, 0.01f));
  if (all || p.spatial != a.spatial) {
    // A voice that is not spatial sits at the listener's own origin with no rolloff, so neither
    // position nor distance changes its level.
    alSourcei(v.source, AL_SOURCE_RELATIVE, p.spatial ? AL_FALSE : AL_TRUE);
    alSourcef(v.source, AL_ROLLOFF_FACTOR, p.spatial ? 1.0f : 0.0f);
  }
  // A change of `spatial` resends the position even if it is equal, as the source holds the origin
  // while not spatial.
  if (all || p.spatial != a.spatial || p.position != a.position) {
    ALfloat pos[3] = {0.0f, 0.0f, 0.0f};
    if (p.spatial) ToAl(p.position, pos);
    alSourcefv(v.source, AL_POSITION, pos);
  }
  if (all || p.minDistance != a.minDistance) alSourcef(v.source, AL_REFERENCE_DISTANCE, std::max(p.minDistance, 0.01f));
  if (all || p.maxDistance != a.maxDistance) alSourcef(v.source, AL_MAX_DISTANCE, std::max(p.maxDistance, 0.01f));
  // The values are stored unclamped so that the next comparison is against what the caller passed.
  v.applied = p;
  v.appliedValid = true;
  CheckError("SetVoice");
}

// Moves the buffers the source has finished with back to `free`. Buffers still waiting or playing
// stay queued.
void OpenAlBackend::Reclaim(Voice& v) {
  ALint processed = 0;
  alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
  while (processed-- > 0) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(v.source, 1, &buffer);
    v.free.push_back(buffer);
  }
}

int OpenAlBackend::FramesWanted(int voice) {
  MakeCurrent();
  Voice& v = voices_[static_cast<size_t>(voice)];
  Reclaim(v);
  // Room is counted in whole buffers: three free ones give 3 * 1024 = 3072 frames, however far the
  // playing one has got.
  return static_cast<int>(v.free.size()) * kBufferFrames;
}

// Splits the samples into buffers: 2500 samples fill two of 1024 and one of 452, and the short one
// still uses a whole slot. Copying ends when `free` is empty, so pass no more than FramesWanted
// returned.
void OpenAlBackend::Queue(int voice, std::span<const float> samples) {
  MakeCurrent();
  Voice& v = voices_[static_cast<size_t>(voice)];
  while (!samples.empty() && !v.free.empty()) {
    const size_t n = std::min(samples.size(), static_cast<size_t>(kBufferFrames));
    const ALuint buffer = v.free.back();
    v.free.pop_back();
    alBufferData(buffer, AL_FORMAT_MONO_FLOAT32, samples.data(), static_cast<ALsizei>(n * sizeof(float)),
                 kAudioSampleRate);
    alSourceQueueBuffers(v.source, 1, &buffer);
    samples = samples.subspan(n);
  }
  // A source that ran dry (a long frame) stops by itself; start it again.
  if (v.playing && SourceState(voice) != AL_PLAYING) alSourcePlay(v.source);
  CheckError("Queue");
}

void OpenAlBackend::Start(int voice) {
  MakeCurrent();
  Voice& v = voices_[static_cast<size_t>(voice)];
  // Set even when nothing is queued: the source is then left alone, and Queue starts it once
  // samples arrive.
  v.playing = true;
  ALint queued = 0;
  alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
  if (queued > 0 && SourceState(voice) != AL_PLAYING) alSourcePlay(v.source);
  CheckError("Start");
}

void OpenAlBackend::Pause(int voice) {
  MakeCurrent();
  Voice& v = voices_[static_cast<size_t>(voice)];
  // Cleared so that a Queue during the pause tops up the buffers without restarting the source.
  v.playing = false;
  if (SourceState(voice) == AL_PLAYING) alSourcePause(v.source);
  CheckError("Pause");
}

void OpenAlBackend::Stop(int voice) {
  MakeCurrent();
  Voice& v = voices_[static_cast<size_t>(voice)];
  v.playing = false;
  // The source must be stopped first, since OpenAL does not let the buffer of a playing or paused
  // source be changed.
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, 0);  // unqueues everything
  v.free.assign(v.buffers.begin(), v.buffers.end());
  CheckError("Stop");
}

bool OpenAlBackend::Drained(int voice) {
  MakeCurrent();
  Voice& v = voices_[static_cast<size_t>(voice)];
  Reclaim(v);
  // True when no buffer is left on the source, which includes a voice that was never fed.
  return v.free.size() == v.buffers.size();
}

ALint OpenAlBackend::SourceState(int voice) {
  MakeCurrent();
  ALint state = AL_INITIAL;
  alGetSourcei(voices_[static_cast<size_t>(voice)].source, AL_SOURCE_STATE, &state);
  return state;
}

void OpenAlBackend::SetListener(const ListenerParams& l) {
  MakeCurrent();
  ALfloat pos[3];
  ToAl(l.position, pos);
  // OpenAL takes the orientation as six floats, the forward vector followed by up.
  ALfloat orientation[6];
  ToAl(l.forward, orientation);
  ToAl(l.up, orientation + 3);
  alListenerfv(AL_POSITION, pos);
  alListenerfv(AL_ORIENTATION, orientation);
  alListenerf(AL_GAIN, std::clamp(l.gain, 0.0f, 1.0f));
  CheckError("SetListener");
}

void OpenAlBackend::Render(int frames) {
  if (mode_ != Mode::Loopback || frames <= 0) return;
  MakeCurrent();
  // Two floats per frame, left and right: 512 frames need 1024. The buffer is reused by the next
  // call, so a sink must copy what it wants to keep.
  renderBuffer_.resize(static_cast<size_t>(frames) * 2);
  render_(device_, renderBuffer_.data(), frames);
  if (sink_) sink_(renderBuffer_);
}

}  // namespace engine
