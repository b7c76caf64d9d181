// Sound measured on an offline OpenAL render (the loopback mixer): what the system plays is
// what comes out, filters mean their cutoffs, and the null backend keeps the same state.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "AudioTestUtil.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// Plays sounds through the audio system into OpenAL Soft's loopback mixer and measures the samples
// that come out. A fixture collects the rendered stereo as two channels; tests change a source,
// run some frames and measure level or tone strength in the part just rendered. Frames right after
// a change are often run and thrown away, so that the transition does not enter the measurement.
// Clip lengths must cover the discarded and measured frames together. One test also runs the null
// backend beside the mixer and compares their state.
constexpr double kFrame = 1.0 / 60.0;
// 800 samples per channel at 48000 Hz.
constexpr int kFrameSamples = kAudioSampleRate / 60;

// An AudioSystem over a loopback render whose output is kept, one channel at a time.
class Render : public ::testing::Test {
 protected:
  // Skipping here keeps the test body from running, so tests can use audio without a null check.
  void SetUp() override {
    std::unique_ptr<OpenAlBackend> backend = OpenAlBackend::Open(OpenAlBackend::Mode::Loopback, 8);
    if (!backend) GTEST_SKIP() << "OpenAL Soft's loopback mixer is not available";
    // The sink is attached while the backend is still at hand, before the system takes ownership.
    // Samples arrive interleaved, left then right, and are split into the two vectors.
    backend->SetCaptureSink([this](std::span<const float> stereo) {
      for (size_t i = 0; i + 1 < stereo.size(); i += 2) {
        left.push_back(stereo[i]);
        right.push_back(stereo[i + 1]);
      }
    });
    audio = std::make_unique<AudioSystem>(std::move(backend));
  }
  // Runs `frames` frames and returns the left channel they produced.
  std::vector<float> Frames(int frames) {
    // An index, not an iterator, because the updates append to the vector and may move its
    // storage. Works because the sink has received the samples by the time Update returns.
    const size_t from = left.size();
    for (int i = 0; i < frames; ++i) audio->Update(kFrame);
    return {left.begin() + static_cast<std::ptrdiff_t>(from), left.end()};
  }
  std::unique_ptr<AudioSystem> audio;
  std::vector<float> left, right;
};

TEST_F(Render, eachUpdateRendersExactlyItsDuration) {
  Frames(3);
  EXPECT_EQ(left.size(), 3u * kFrameSamples);
  // Durations that are not whole frames count too: 0.001 s is 48 samples, so two updates add 96.
  audio->Update(0.001);
  audio->Update(0.001);
  EXPECT_EQ(left.size(), 3u * kFrameSamples + 96u);
}

TEST_F(Render, aPlayingClipIsHeardUntilItEndsOrStops) {
  AudioSourceId s = audio->CreateSource();
  audio->SetClip(s, ToneClip({440}, 0.5));
  // Having a clip is not enough to make sound; the source is silent until Play.
  EXPECT_LT(Rms(Frames(3)), 1e-6);
  audio->Play(s);
  const std::vector<float> playing = Frames(12);
  EXPECT_GT(ToneAmplitude(playing, 440), 0.1);
  audio->Pause(s);
  EXPECT_LT(Rms(Frames(6)), 1e-6);
  audio->Play(s);
  EXPECT_GT(Rms(Frames(6)), 0.05);
  audio->Stop(s);
  EXPECT_LT(Rms(Frames(6)), 1e-6);
  audio->Play(s);
  // Stop rewound the clip, so it plays its full 0.5 s again: 31 frames are about 0.517 s.
  Frames(31);  // the whole clip and then some
  EXPECT_FALSE(audio->IsPlaying(s));
  EXPECT_LT(Rms(Frames(6)), 1e-6);
}

TEST_F(Render, muteSilencesWithoutStoppingAndVolumeScales) {
  AudioSourceId s = audio->CreateSource();
  audio->SetClip(s, ToneClip({440}, 2.0));
  audio->Play(s);
  const double full = ToneAmplitude(Frames(30), 440);
  audio->SetVolume(s, 0.5f);
  // This frame holds the change of volume and is left out of the measurement.
  Frames(1);
  const double half = ToneAmplitude(Frames(30), 440);
  EXPECT_NEAR(half / full, 0.5, 0.02);
  audio->SetMute(s, true);
  Frames(1);
  // 72 frames, or 1.2 s, have run by the end of this check. The 2 s clip is far from over, so the
  // silence comes from the mute.
  EXPECT_LT(Rms(Frames(10)), 1e-6);
  EXPECT_TRUE(audio->IsPlaying(s));
}

TEST_F(Render, oneShotsOnOneSourceSoundTogether) {
  AudioSourceId s = audio->CreateSource();
  // The two pitches are far apart, so each can be measured in the mix. Had the second shot
  // replaced the first, the 300 Hz tone would be missing.
  audio->PlayOneShot(s, ToneClip({300}, 1.0));
  audio->PlayOneShot(s, ToneClip({1700}, 1.0));
  const std::vector<float> out = Frames(30);
  EXPECT_GT(ToneAmplitude(out, 300), 0.1);
  EXPECT_GT(ToneAmplitude(out, 1700), 0.1);
}

// One filter setting and the change in decibels it must cause in a low and a high test tone.
struct FilterCase {
  const char* name;
  bool lowPass;
  float cutoff;
  bool enabled;
  double lowDb;   // expected change of the 200 Hz tone
  double highDb;  // expected change of the 6400 Hz tone
  double tolerance;
};

// Inherits the loopback setup, including the skip when the mixer is missing.
class RenderFilter : public Render, public ::testing::WithParamInterface<FilterCase> {};

// Two tones, one well below and one well above the cutoffs used, rendered with and without
// the filter; the change in each tone is what the cutoff promises.
TEST_P(RenderFilter, theCutoffInHertzHasItsAudibleMeaning) {
  const FilterCase c = GetParam();
  auto clip = ToneClip({200, 6400}, 1.2, 0.2f);
  AudioSourceId plain = audio->CreateSource();
  audio->SetClip(plain, clip);
  audio->Play(plain);
  // Drops the first 0.1 s, where the sound and the filter start up. With the 48 measured frames
  // that makes 0.9 s of the 1.2 s clip.
  Frames(6);
  const std::vector<float> reference = Frames(48);
  // The reference must be silent before the filtered source starts, or its unfiltered tones would
  // add to the measurement.
  audio->Stop(plain);

  AudioSourceId filtered = audio->CreateSource();
  audio->SetClip(filtered, clip);
  const AudioFilter filter{c.enabled, c.cutoff};
  if (c.lowPass) audio->SetLowPass(filtered, filter);
  else audio->SetHighPass(filtered, filter);
  audio->Play(filtered);
  Frames(6);
  const std::vector<float> out = Frames(48);

  // Dividing by the reference cancels the clip's amplitude and the mixer's own gain, leaving only
  // what the filter does.
  EXPECT_NEAR(Db(ToneAmplitude(out, 200) / ToneAmplitude(reference, 200)), c.lowDb, c.tolerance) << c.name;
  EXPECT_NEAR(Db(ToneAmplitude(out, 6400) / ToneAmplitude(reference, 6400)), c.highDb, c.tolerance) << c.name;
}

// Found by GoogleTest through the type's namespace, so a failure prints the case's description
// instead of raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

// The expected values fit a second-order Butterworth filter made digital with the bilinear
// transform. For the 800 Hz low-pass at 6400 Hz, the ratio of tangents is 0.4452 / 0.0524 = 8.5,
// and 10 * log10(1 + 8.5^4) is about 37.2 dB. Tests are named by index because the descriptions
// contain characters a test name may not have.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderFilter,
    ::testing::Values(FilterCase{"low-pass 22000 Hz is transparent", true, 22000, true, 0.0, 0.0, 0.01},
                      FilterCase{"high-pass 0 Hz is transparent", false, 0, true, 0.0, 0.0, 0.01},
                      FilterCase{"a disabled filter is bypassed", true, 300, false, 0.0, 0.0, 0.01},
                      FilterCase{"low-pass 800 Hz keeps 200 Hz and cuts 6400 Hz", true, 800, true, -0.017, -37.17, 0.3},
                      FilterCase{"low-pass 6400 Hz halves the power at the cutoff", true, 6400, true, 0.0, -3.01, 0.1},
                      FilterCase{"high-pass 1600 Hz cuts 200 Hz and keeps 6400 Hz", false, 1600, true, -36.19, -0.013,
                                 0.3},
                      FilterCase{"high-pass 200 Hz halves the power at the cutoff", false, 200, true, -3.01, 0.0, 0.1}),
    [](const auto& testCase) { return "case" + std::to_string(testCase.index); });

TEST_F(Render, aFilterSweepReachesItsTargetWithoutClicks) {
  AudioSourceId s = audio->CreateSource();
  audio->SetClip(s, ToneClip({200, 6400}, 3.0, 0.2f));
  AudioFilter low{true, 22000.0f};
  audio->SetLowPass(s, low);
  audio->Play(s);
  std::vector<float> all;
  for (int i = 0; i < 60; ++i) {
    // After n frames the cutoff is 500 + 21500 * 0.9^n: 19850 Hz after the first and about 539 Hz
    // after all 60.
    low.cutoffHz += (500.0f - low.cutoffHz) * 0.1f;  // a per-frame lerp toward 500 Hz
    audio->SetLowPass(s, low);
    const std::vector<float> f = Frames(1);
    all.insert(all.end(), f.begin(), f.end());
  }
  const std::vector<float> settled = Frames(30);
  // 0.2 is the tone's amplitude, 0.7071 the gain of an unpanned sound in one channel, and 0.01 a
  // cut of 40 dB.
  EXPECT_LT(ToneAmplitude(settled, 6400), 0.2 * 0.7071 * 0.01);
  float largestStep = 0.0f;
  // The frames were joined into one signal, so a jump at a frame border, where the cutoff changes,
  // is seen as well.
  for (size_t i = 1; i < all.size(); ++i) largestStep = std::max(largestStep, std::abs(all[i] - all[i - 1]));
  EXPECT_LT(largestStep, 0.2f);  // the 6400 Hz tone alone moves up to ~0.12 per sample
}

TEST_F(Render, aSoundToTheRightOfTheListenerIsLouderOnTheRight) {
  // Facing +z with +y up, +x counts as right here. OpenAL's own axes are right-handed and would
  // put it on the left, so a lost conversion shows up as swapped channels.
  audio->SetListener({{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 1.0f});
  AudioSourceId s = audio->CreateSource();
  audio->SetClip(s, ToneClip({500}, 1.0));
  audio->SetSpatial(s, true);
  audio->SetPosition(s, {3, 0, 0});
  audio->Play(s);
  Frames(6);
  const size_t from = left.size();
  Frames(24);
  // The spans are made after rendering, since appending samples may move the vectors. The second
  // half makes new ones for the same reason.
  const std::span<const float> l(left.data() + from, left.size() - from);
  const std::span<const float> r(right.data() + from, right.size() - from);
  EXPECT_GT(Rms(r), 2.0 * Rms(l));
  // Turned around, the same source is on the left.
  audio->SetListener({{0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 1.0f});
  // The four runs add up to 60 frames, exactly the 1 s clip; measuring longer needs a longer clip.
  Frames(6);
  const size_t from2 = left.size();
  Frames(24);
  EXPECT_GT(Rms(std::span<const float>(left.data() + from2, left.size() - from2)),
            2.0 * Rms(std::span<const float>(right.data() + from2, right.size() - from2)));
}

TEST_F(Render, farSpatialSoundsAreQuieter) {
  AudioSourceId near = audio->CreateSource();
  audio->SetClip(near, ToneClip({500}, 1.0));
  audio->SetSpatial(near, true);
  // No listener is set, so this relies on the default one standing at the origin.
  audio->SetPosition(near, {0, 0, 1});
  audio->Play(near);
  Frames(6);
  const double atOne = Rms(Frames(12));
  audio->SetPosition(near, {0, 0, 8});
  Frames(2);
  const double atEight = Rms(Frames(12));
  EXPECT_NEAR(atEight / atOne, 1.0 / 8.0, 0.02);  // inverse distance from 1 world unit
}

// The same script on the null backend and on a real render gives the same state every frame.
TEST_F(Render, theNullBackendKeepsTheSameStateAndTiming) {
  AudioSystem null(std::make_unique<NullAudioBackend>(8));
  struct Pair {
    AudioSourceId a, b;
  };
  auto make = [&](AudioSystem& sys) {
    AudioSourceId s = sys.CreateSource();
    sys.SetClip(s, ToneClip({440}, 0.4));
    // At 1.5 times the speed the 0.4 s clip lasts about 0.267 s, or 16 frames. It plays 8 frames
    // before the pause at frame 10, ends some 8 frames after resuming at 15, and plays again from
    // 40, so the script covers pausing, ending and restarting.
    sys.SetPitch(s, 1.5f);
    return s;
  };
  const AudioSourceId real = make(*audio), fake = make(null);
  auto shot = ToneClip({880}, 0.25);
  std::string realLog, fakeLog;
  for (int frame = 0; frame < 90; ++frame) {
    for (auto [sys, s, log] : {std::tuple{audio.get(), real, &realLog}, std::tuple{&null, fake, &fakeLog}}) {
      if (frame == 2 || frame == 40) sys->Play(s);
      if (frame == 10) sys->Pause(s);
      if (frame == 15) sys->Play(s);
      // A new shot comes before the last one has ended, so the count of overlapping shots is
      // compared too.
      if (frame % 7 == 0) sys->PlayOneShot(s, shot);
      sys->Update(kFrame);
      *log += fmt::format("{}:{}:{:.6f} ", sys->IsPlaying(s), sys->OneShotCount(s), sys->PlaybackTime(s));
    }
  }
  // One comparison covers all 90 frames; the logs hold playing state, shot count and time to a
  // microsecond.
  EXPECT_EQ(realLog, fakeLog);
}

TEST_F(Render, aStreamedSongPlaysAndLoops) {
  MusicSongLoad load = MusicSong::Parse(R"({
    "tempo": 120, "stepsPerBeat": 2,
    "instruments": {"beep": {"duration": 0.1, "layers": [{"source": "tone", "frequency": 660}]}},
    "patterns": {"A": [{"instrument": "beep", "steps": "x . x ."}]},
    "order": ["A"]})",
                                        "song.json");
  ASSERT_TRUE(load.song.has_value()) << (load.errors.empty() ? "" : load.errors[0].ToString());
  auto clip = std::make_shared<AudioClip>("song", std::make_shared<MusicSong>(std::move(*load.song)));
  // At 120 beats a minute and two steps a beat, a step is 0.25 s, and the pattern's four steps
  // make 1 s.
  EXPECT_NEAR(clip->LengthSeconds(), 1.0, 1e-9);
  AudioSourceId s = audio->CreateSource();
  audio->SetClip(s, clip);
  audio->SetLoop(s, true);
  audio->Play(s);
  const std::vector<float> out = Frames(150);  // 2.5 passes
  EXPECT_TRUE(audio->IsPlaying(s));
  // A beep starts every half second and lasts 0.1 s.
  for (int beat = 0; beat < 5; ++beat) {
    const size_t at = static_cast<size_t>(beat) * kAudioSampleRate / 2;
    // Listens from 10 to 60 ms after the beat, inside the beep, then from 150 to 350 ms, well
    // after it. Beats 2 and 4 begin new passes, so a gap or a late start at the loop would fail
    // here.
    EXPECT_GT(Rms(std::span<const float>(out.data() + at + 480, 2400)), 0.05) << "beat " << beat;
    EXPECT_LT(Rms(std::span<const float>(out.data() + at + 7200, 9600)), 1e-6) << "after beat " << beat;
  }
}

}  // namespace
}  // namespace engine::test
