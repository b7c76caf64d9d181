// Costs of the audio system per frame (state only, and with an offline render and filters; a
// frame of sound is 16.7 ms, so the render must stay well below that),
// of synthesising a sound and of streaming a song; and a counted-allocation check that a
// steady frame of playing sound allocates nothing.
#include <benchmark/benchmark.h>

#include "bench/common/AllocationCounter.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/MusicSong.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/audio/SequencerStream.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Log.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// Builds a sine whose samples stay within 0.2 of zero. The length is seconds times the sample
// rate, cut down to whole samples, and the phase is worked out in double so long clips do not
// drift.
std::shared_ptr<AudioClip> Tone(double frequency, double seconds) {
  std::vector<float> s(static_cast<size_t>(seconds * kAudioSampleRate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 0.2f * static_cast<float>(std::sin(6.283185307 * frequency * static_cast<double>(i) / kAudioSampleRate));
  return std::make_shared<AudioClip>("tone", std::move(s));
}

// `voices` looping sources, half of them filtered, all 3-D and moving.
void Fill(AudioSystem& audio, int voices, std::vector<AudioSourceId>& ids) {
  // Every voice gets its own clip, so pitch and loop length differ: voice 0 is 200 Hz for 1.0 s,
  // voice 63 is 2531 Hz for 7.3 s. Loop ends are therefore spread over many frames instead of
  // falling together.
  for (int i = 0; i < voices; ++i) {
    AudioSourceId s = audio.CreateSource();
    audio.SetClip(s, Tone(200.0 + 37.0 * i, 1.0 + 0.1 * i));
    audio.SetLoop(s, true);
    audio.SetSpatial(s, true);
    // Odd voices take the filter, each with its own value: 910 for voice 1, 930 for voice 3.
    if (i % 2) audio.SetLowPass(s, AudioFilter{true, 900.0f + 10.0f * i});
    audio.Play(s);
    ids.push_back(s);
  }
}

void Move(AudioSystem& audio, const std::vector<AudioSourceId>& ids, int frame) {
  for (size_t i = 0; i < ids.size(); ++i) {
    // x swings between -1 and 1 with neighbours one radian apart, and a full swing takes about 628
    // frames. Every source thus gets a new position each frame, so the update cannot be measured
    // on a motionless scene.
    audio.SetPosition(ids[i], {std::sin(frame * 0.01f + i), 0.0f, 5.0f});
  }
}

void BM_AudioFrame_Null_64Voices(benchmark::State& state) {
  AudioSystem audio(std::make_unique<NullAudioBackend>(64));
  std::vector<AudioSourceId> ids;
  Fill(audio, 64, ids);
  int frame = 0;
  // Runs one update before the count is read, so what the first frame sets up is not charged to
  // the steady ones.
  audio.Update(kFrame);
  const long before = sfbench::AllocationCount();
  for (auto _ : state) {
    Move(audio, ids, ++frame);
    audio.Update(kFrame);
  }
  const long allocations = sfbench::AllocationCount() - before;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  // The test is on the total, not on the average: one allocation in 1000 frames shows as 0.001 per
  // frame and still fails the run.
  if (allocations != 0) state.SkipWithError("a steady frame allocated memory");
}
BENCHMARK(BM_AudioFrame_Null_64Voices);

void BM_AudioFrame_LoopbackRender(benchmark::State& state) {
  // Logging is off only while the device opens and comes back before the null check, so the early
  // return leaves it on too.
  SetConsoleLogging(false);
  std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::Open(OpenAlBackend::Mode::Loopback, 64);
  SetConsoleLogging(true);
  if (!backend) {
    state.SkipWithError("no loopback mixer");
    return;
  }
  // The system takes over the backend; the local pointer is null from here on.
  AudioSystem audio(std::move(backend));
  std::vector<AudioSourceId> ids;
  Fill(audio, static_cast<int>(state.range(0)), ids);
  int frame = 0;
  // Ten frames of warm-up here, against one for the null backend, before allocations are counted.
  for (int i = 0; i < 10; ++i) audio.Update(kFrame);
  const long before = sfbench::AllocationCount();
  for (auto _ : state) {
    Move(audio, ids, ++frame);
    audio.Update(kFrame);
  }
  const long allocations = sfbench::AllocationCount() - before;
  state.counters["allocations_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  if (allocations != 0) state.SkipWithError("a steady frame allocated memory");
}
// Both voice counts stay below the 64 passed to Open.
BENCHMARK(BM_AudioFrame_LoopbackRender)->Arg(8)->Arg(32);

void BM_SynthesiseExplosion(benchmark::State& state) {
  // Parsed once ahead of the loop, so the timing covers rendering alone.
  SoundRecipeLoad load = SoundRecipe::Parse(R"({"normalize": 0.95, "layers": [
      {"source": "noise", "seed": 1, "duration": 0.12, "filters": [{"type": "lowpass", "cutoff": 9000, "cutoffEnd": 2000}]},
      {"source": "noise", "color": "brown", "seed": 2, "duration": 1.6, "filters": [{"type": "lowpass", "cutoff": 2500, "cutoffEnd": 120}]},
      {"source": "tone", "frequency": 70, "frequencyEnd": 28, "duration": 0.9}]})",
                                            "explosion.json");
  // The rendered sound is a temporary that dies at the end of the statement, so freeing it is part
  // of the measured time.
  for (auto _ : state) benchmark::DoNotOptimize(SoundSynth::Render(*load.recipe).samples.data());
  // Items are samples of the longest layer, 1.6 s, not of the three durations added up (2.62 s).
  state.SetItemsProcessed(state.iterations() * static_cast<long>(1.6 * kAudioSampleRate));
}
BENCHMARK(BM_SynthesiseExplosion);

void BM_SequencerStream_OneSecond(benchmark::State& state) {
  MusicSongLoad load = MusicSong::Parse(R"({"tempo": 132, "stepsPerBeat": 4,
    "instruments": {"k": {"duration": 0.3, "layers": [{"source": "tone", "frequency": 150, "frequencyEnd": 42}]},
                    "h": {"duration": 0.05, "layers": [{"source": "noise"}]},
                    "b": {"baseNote": "A2", "duration": 0.2, "layers": [{"source": "tone", "wave": "saw", "frequency": 110}]}},
    "patterns": {"A": [{"instrument": "k", "steps": "x . . . x . . . x . . . x . . ."},
                       {"instrument": "h", "steps": "x x x x x x x x x x x x x x x x"},
                       {"instrument": "b", "steps": "D2 D2 D3 D2 D2 D2 D3 D2 C2 C2 C3 C2 A1 A1 A2 A1"}]},
    "order": ["A"]})",
                                        "song.json");
  // The song is moved out of the load result, which must not be read for it afterwards.
  SequencerStream stream(std::make_shared<MusicSong>(std::move(*load.song)));
  std::vector<float> block(1024);
  for (auto _ : state) {
    // The stream is not rewound between iterations: each one reads on from where the last stopped,
    // overwriting the same block.
    for (int i = 0; i < kAudioSampleRate / 1024; ++i) stream.Read(block, true);
    benchmark::DoNotOptimize(block.data());
  }
}
BENCHMARK(BM_SequencerStream_OneSecond);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
