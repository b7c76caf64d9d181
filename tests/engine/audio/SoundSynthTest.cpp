/*
 * Checks that sound recipes written as JSON are parsed, rendered to samples and refused with a
 * useful pointer when wrong. Most tests build a small recipe, render it and measure the result:
 * tone amplitude for pitch and sweeps, RMS for loudness and silence, single samples for envelopes.
 * The render result carries both the samples and a peak, and the two can disagree because the peak
 * describes the mix before it is limited to full scale. The remaining tests stop at the parser and
 * look at its errors or at the values it derives.
 */
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynth.h"
#include "AudioTestUtil.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

// On errors the test is marked as failed but goes on with an empty recipe, so later failures in
// the same test may only be consequences.
SoundRecipe RecipeFrom(const std::string& json) {
  SoundRecipeLoad load = SoundRecipe::Parse(json, "test/recipe.json");
  for (const ContentError& e : load.errors) ADD_FAILURE() << e.ToString();
  return load.recipe ? *load.recipe : SoundRecipe{};
}

std::span<const float> Window(const std::vector<float>& s, double from, double to) {
  const size_t a = static_cast<size_t>(from * kAudioSampleRate), b = static_cast<size_t>(to * kAudioSampleRate);
  return {s.data() + a, b - a};
}

// Mean tone power over a band of frequencies: a coarse spectrum level for noise.
double BandPower(std::span<const float> x, double from, double to, double step) {
  double sum = 0.0;
  int n = 0;
  // Both ends of the band count when the step divides it evenly: 100 to 500 in steps of 20
  // averages 21 frequencies. The step must be positive and the band not reversed, or the loop
  // would not end or the division would be 0 / 0.
  for (double f = from; f <= to; f += step, ++n) sum += std::pow(ToneAmplitude(x, f), 2.0);
  return sum / n;
}

struct Generator {
  const char* name;
  // One layer as a JSON object, placed into a half-second recipe by the test.
  const char* layer;
  // A floor below the level the source should reach. A full-scale sine has an RMS of about 0.707
  // and is asked for 0.6; a square wave at gain 0.5 has 0.5 and is asked for 0.4.
  double minRms;
};

class Generators : public ::testing::TestWithParam<Generator> {};

TEST_P(Generators, produceANonSilentNonClippingBufferOfTheRecipeLength) {
  const Generator& g = GetParam();
  const SoundRecipe recipe = RecipeFrom(std::string(R"({"duration": 0.5, "layers": [)") + g.layer + "]}");
  const SynthResult r = SoundSynth::Render(recipe);
  EXPECT_EQ(r.samples.size(), static_cast<size_t>(kAudioSampleRate / 2)) << g.name;
  EXPECT_GT(Rms(r.samples), g.minRms) << g.name;
  // This is the peak before limiting, so the mix itself has to stay within full scale; the loop
  // below then checks the samples as delivered.
  EXPECT_LE(r.peak, 1.0f) << g.name;
  float peak = 0.0f;
  for (float s : r.samples) peak = std::max(peak, std::abs(s));
  EXPECT_LE(peak, 1.0f) << g.name;
}

void PrintTo(const Generator& g, std::ostream* os) { *os << g.name; }

// The cases are named by index because a test name may not contain spaces, as "white noise" does.
INSTANTIATE_TEST_SUITE_P(
    Cases, Generators,
    ::testing::Values(
        Generator{"white noise", R"({"source": "noise"})", 0.5},
        Generator{"pink noise", R"({"source": "noise", "color": "pink"})", 0.05},
        Generator{"brown noise", R"({"source": "noise", "color": "brown", "seed": 4})", 0.02},
        Generator{"sine", R"({"source": "tone", "frequency": 440})", 0.6},
        Generator{"square", R"({"source": "tone", "wave": "square", "frequency": 110, "gain": 0.5})", 0.4},
        Generator{"saw sweep", R"({"source": "tone", "wave": "saw", "frequency": 800, "frequencyEnd": 60})", 0.5},
        Generator{"triangle",
                  R"({"source": "tone", "wave": "triangle", "frequency": 300, "sweep": "linear", "frequencyEnd": 200})",
                  0.5},
        Generator{"filtered noise", R"({"source": "noise", "filters": [{"type": "bandpass", "cutoff": 900, "q": 2}]})",
                  0.05}),
    [](const auto& testCase) { return "case" + std::to_string(testCase.index); });

TEST(SoundSynth, noiseIsTheSameForTheSameSeedAndDiffersOtherwise) {
  const SoundRecipe a = RecipeFrom(R"({"duration": 0.1, "layers": [{"source": "noise", "seed": 3}]})");
  const SoundRecipe b = RecipeFrom(R"({"duration": 0.1, "layers": [{"source": "noise", "seed": 4}]})");
  // The recipe is rendered twice on purpose: noise drawn from state kept between renders would
  // differ the second time.
  EXPECT_EQ(SoundSynth::Render(a).samples, SoundSynth::Render(a).samples);
  EXPECT_NE(SoundSynth::Render(a).samples, SoundSynth::Render(b).samples);
}

TEST(SoundSynth, aToneHasItsFrequencyAndAPitchRatioMovesIt) {
  // Zero attack and release keep the tone at its full 0.5 over the whole buffer, so the measured
  // amplitude can be compared with the gain directly.
  const SoundRecipe r = RecipeFrom(R"({"duration": 0.5, "layers": [{"source": "tone", "frequency": 440, "gain": 0.5,
                                       "envelope": {"attack": 0, "release": 0}}]})");
  const std::vector<float> plain = SoundSynth::Render(r).samples;
  EXPECT_NEAR(ToneAmplitude(plain, 440), 0.5, 0.01);
  EXPECT_LT(ToneAmplitude(plain, 880), 0.01);
  // A ratio of 2 doubles every cycle rate, so the 440 Hz tone should appear at 880 Hz with its
  // amplitude unchanged.
  const std::vector<float> octave = SoundSynth::Render(r, 2.0f).samples;
  EXPECT_NEAR(ToneAmplitude(octave, 880), 0.5, 0.01);
}

TEST(SoundSynth, aSweepMovesFromItsStartToItsEndFrequency) {
  const SoundRecipe r =
      RecipeFrom(R"({"duration": 1, "layers": [{"source": "tone", "frequency": 200, "frequencyEnd": 800}]})");
  const std::vector<float> s = SoundSynth::Render(r).samples;
  // A tenth of a second at each end is short enough that the sweep stays near 200 Hz in one window
  // and near 800 Hz in the other.
  const auto early = Window(s, 0.0, 0.1), late = Window(s, 0.9, 1.0);
  EXPECT_GT(ToneAmplitude(early, 210), 5 * ToneAmplitude(early, 760));
  EXPECT_GT(ToneAmplitude(late, 760), 5 * ToneAmplitude(late, 210));
}

// A moment in the rendered sound, in seconds from its start, and the level expected there.
struct EnvelopePoint {
  double time;
  float level;
};

// A square wave of amplitude 1 shows its envelope directly in |sample|.
TEST(SoundSynth, anAdsrEnvelopeShapesTheLevel) {
  const SoundRecipe r = RecipeFrom(R"({"duration": 1, "layers": [{"source": "tone", "wave": "square", "frequency": 50,
      "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2}}]})");
  const std::vector<float> s = SoundSynth::Render(r).samples;
  // The level climbs to 1 at 0.1 s, falls to 0.5 by 0.2 s, holds, and is released over the last
  // 0.2 s, from 0.8 s on. At 0.15 s it is halfway down the decay, 0.75; at 0.9 s half of 0.5 is
  // left, 0.25; at 0.999 s it is 0.5 * 0.001 / 0.2 = 0.0025.
  for (EnvelopePoint p :
       {EnvelopePoint{0.05, 0.5f}, {0.1, 1.0f}, {0.15, 0.75f}, {0.5, 0.5f}, {0.9, 0.25f}, {0.999, 0.0025f}}) {
    EXPECT_NEAR(std::abs(s[static_cast<size_t>(p.time * kAudioSampleRate)]), p.level, 0.002) << "at " << p.time;
  }
}

TEST(SoundSynth, pointEnvelopesAndStartOffsetsPlaceTheLayer) {
  const SoundRecipe r = RecipeFrom(R"({"duration": 1, "layers": [{"source": "tone", "wave": "square", "frequency": 50,
      "start": 0.5, "envelope": {"points": [[0, 0], [0.25, 1], [0.5, 0.2]]}}]})");
  const std::vector<float> s = SoundSynth::Render(r).samples;
  EXPECT_LT(Rms(Window(s, 0.0, 0.5)), 1e-9);
  // Point times count from the layer's start, not the sound's. At 0.625 s the layer is 0.125 s old
  // and halfway to 1, so 0.5; at 0.875 s it is halfway from 1 to 0.2, so 0.6.
  for (EnvelopePoint p : {EnvelopePoint{0.625, 0.5f}, {0.75, 1.0f}, {0.875, 0.6f}}) {
    EXPECT_NEAR(std::abs(s[static_cast<size_t>(p.time * kAudioSampleRate)]), p.level, 0.002) << "at " << p.time;
  }
}

TEST(SoundSynth, aLayerFilterRemovesWhatIsBeyondItsCutoff) {
  // Neither recipe names a seed, so both filter the same noise and the ratio of their band powers
  // shows the filter alone.
  const SoundRecipe plain = RecipeFrom(R"({"duration": 0.5, "layers": [{"source": "noise"}]})");
  const SoundRecipe filtered = RecipeFrom(R"({"duration": 0.5, "layers": [{"source": "noise",
      "filters": [{"type": "lowpass", "cutoff": 1000}]}]})");
  const std::vector<float> a = SoundSynth::Render(plain).samples, b = SoundSynth::Render(filtered).samples;
  const double lowLoss = BandPower(b, 100, 500, 20) / BandPower(a, 100, 500, 20);
  // The band starts at six times the cutoff, where a slope of 12 dB per octave already takes off
  // about 31 dB.
  const double highLoss = BandPower(b, 6000, 9000, 100) / BandPower(a, 6000, 9000, 100);
  // The square root turns a power ratio into the amplitude ratio that the decibel helper is given
  // elsewhere.
  EXPECT_GT(Db(std::sqrt(lowLoss)), -1.5);
  EXPECT_LT(Db(std::sqrt(highLoss)), -30.0);
}

TEST(SoundSynth, normalizeSetsThePeakAndAHotMixIsLimitedToFullScale) {
  const SoundRecipe quiet = RecipeFrom(
      R"({"duration": 0.2, "normalize": 0.8, "layers": [{"source": "tone", "frequency": 300, "gain": 0.1}]})");
  SynthResult r = SoundSynth::Render(quiet);
  // The tone's gain is only 0.1, so reaching 0.8 shows that normalizing also raises quiet sounds,
  // and that the reported peak is taken afterwards.
  EXPECT_NEAR(r.peak, 0.8f, 1e-5);
  const SoundRecipe hot = RecipeFrom(R"({"duration": 0.2, "layers": [
      {"source": "tone", "wave": "square", "frequency": 100}, {"source": "tone", "wave": "square", "frequency": 100}]})");
  r = SoundSynth::Render(hot);
  // Two identical square waves add up to 2. The reported peak keeps that value, telling how far
  // the mix went over, while the samples themselves stop at 1.
  EXPECT_NEAR(r.peak, 2.0f, 1e-5);
  float peak = 0.0f;
  for (float s : r.samples) peak = std::max(peak, std::abs(s));
  EXPECT_NEAR(peak, 1.0f, 1e-5);
}

struct BadRecipe {
  std::string json;
  // An empty pointer means the whole document, as for text that is not JSON at all.
  std::string pointer;
  std::string reason;
};

class RecipeErrors : public ::testing::TestWithParam<BadRecipe> {};

// Only the first error is compared, so the order in which the parser reports problems matters
// where a recipe has several.
TEST_P(RecipeErrors, areReportedWithTheirPointer) {
  const BadRecipe& c = GetParam();
  SoundRecipeLoad load = SoundRecipe::Parse(c.json, "sounds/bad.json");
  EXPECT_FALSE(load.recipe.has_value());
  ASSERT_FALSE(load.errors.empty());
  EXPECT_EQ(load.errors[0].where, c.pointer) << load.errors[0].ToString();
  EXPECT_NE(load.errors[0].reason.find(c.reason), std::string::npos) << load.errors[0].ToString();
}

void PrintTo(const BadRecipe& c, std::ostream* os) { *os << c.pointer << ": " << c.reason; }

// The last case has an unknown "layer" and also lacks "layers"; the unknown field must come first,
// as it explains the missing one. A frequency is required for a tone but unknown for noise, since
// the accepted fields depend on the source.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecipeErrors,
    ::testing::Values(
        BadRecipe{"{", "", "not valid JSON"}, BadRecipe{R"({"duration": 1})", "/layers", "non-empty array"},
        BadRecipe{R"({"duration": 1, "layers": [{"source": "drum"}]})", "/layers/0/source", "expected one of"},
        BadRecipe{R"({"duration": 1, "layers": [{"source": "tone"}]})", "/layers/0/frequency", "needs a frequency"},
        BadRecipe{R"({"duration": 1, "layers": [{"source": "tone", "frequency": 30000}]})", "/layers/0/frequency",
                  "outside"},
        BadRecipe{R"({"duration": 1, "layers": [{"source": "tone", "frequency": 50, "wave": "pulse"}]})",
                  "/layers/0/wave", "expected one of"},
        BadRecipe{R"({"duration": 1, "layers": [{"source": "noise", "frequency": 50}]})", "/layers/0/frequency",
                  "unknown field"},
        BadRecipe{R"({"duration": 1, "layers": [{"source": "noise", "envelope": {"points": [[0.5, 1], [0.2, 0]]}}]})",
                  "/layers/0/envelope/points/1", "must not decrease"},
        BadRecipe{R"({"duration": 1, "layers": [{"source": "noise", "envelope": {"attack": -1}}]})",
                  "/layers/0/envelope/attack", "outside"},
        BadRecipe{R"({"duration": 1, "layers": [{"source": "noise", "filters": [{"type": "lowpass", "cutoff": 2}]}]})",
                  "/layers/0/filters/0/cutoff", "outside"},
        BadRecipe{R"({"duration": 1, "layers": [{"source": "noise", "filters": [{"type": "lowpass"}]}]})",
                  "/layers/0/filters/0/cutoff", "needs a cutoff"},
        BadRecipe{R"({"layers": [{"source": "noise"}]})", "/duration", "give the sound a duration"},
        BadRecipe{R"({"duration": 1, "normalize": 2, "layers": [{"source": "noise"}]})", "/normalize", "outside"},
        BadRecipe{R"({"duration": 1, "layer": []})", "/layer", "unknown field"}),
    [](const auto& testCase) { return "case" + std::to_string(testCase.index); });

TEST(SoundRecipe, theDurationComesFromTheLayersWhenNotGivenAndTheNameFromTheFile) {
  SoundRecipeLoad load = SoundRecipe::Parse(R"({"layers": [{"source": "noise", "start": 0.1, "duration": 0.2},
                                                          {"source": "noise", "duration": 0.25}]})",
                                            "content/audio/sounds/pistol.json");
  ASSERT_TRUE(load.recipe.has_value());
  // The sound lasts until its latest layer ends: the first at 0.1 + 0.2 = 0.3 s, the second at
  // 0.25 s. The sum is rounded in floating point, so the comparison allows for that.
  EXPECT_FLOAT_EQ(load.recipe->duration, 0.3f);
  EXPECT_EQ(load.recipe->name, "pistol");
}

}  // namespace
}  // namespace engine::test
