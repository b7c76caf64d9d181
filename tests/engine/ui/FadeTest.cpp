// Alpha fades: a multiplier apart from the colour's alpha, from the current value to a target
// over scaled or unscaled time (including a time scale of 0), at once for duration 0, a new
// fade replacing a running one, stopping with the graphic.
#include "UiFixture.h"

#include "engine/ui/AlphaFader.h"
#include "engine/ui/Text.h"

namespace engine::testing {
namespace {

// Starts fades on a graphic, steps frames of 1/60 s and compares the fade multiplier with the
// value worked out by hand. The table covers a one second fade under different time scales, and
// the tests after it cover replacing, stopping and immediate fades. The last two drive the same
// fade through an AlphaFader, which needs a frame's start pass before it plays by itself.
struct FadeCase {
  const char* name;
  float timeScale;
  bool ignoreTimeScale;
  int frames;  // of 1/60 s real time
  float expected;
};

void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

class FadeTiming : public UiTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(FadeTiming, AOneSecondFadeOutHasReachedItsShareOfTheTime) {
  const FadeCase& c = GetParam();
  Canvas& canvas = MakeCanvas("canvas");
  UiImage& overlay = MakeImage("overlay", canvas.gameObject(), Vec2(0.0f), Vec2(100.0f));
  // Set before the first frame, so the whole fade runs at this scale.
  world.time().timeScale = c.timeScale;
  overlay.FadeAlpha(0.0f, 1.0f, c.ignoreTimeScale);
  Frames(c.frames);
  EXPECT_NEAR(overlay.fadeAlpha(), c.expected, 1e-4f);
  // The target is 0, so anything above it is unfinished. A fade frozen by the pause still counts
  // as fading.
  EXPECT_EQ(overlay.fading(), c.expected > 0.0f);
}

// 30 frames are 0.5 s of real time. At half speed that is 0.25 s of scaled time, so 0.75 is left,
// or 0.5 when the scale is ignored. 75 frames are 1.25 s, past the end, and show that the value
// stops at 0 instead of going below it.
INSTANTIATE_TEST_SUITE_P(Cases, FadeTiming,
                         ::testing::Values(FadeCase{"ScaledHalfway", 1.0f, false, 30, 0.5f},
                                           FadeCase{"ScaledFrozenWhilePaused", 0.0f, false, 30, 1.0f},
                                           FadeCase{"UnscaledRunsWhilePaused", 0.0f, true, 30, 0.5f},
                                           FadeCase{"ScaledAtHalfSpeed", 0.5f, false, 30, 0.75f},
                                           FadeCase{"UnscaledIgnoresHalfSpeed", 0.5f, true, 30, 0.5f},
                                           FadeCase{"ScaledFinishes", 1.0f, false, 75, 0.0f},
                                           FadeCase{"UnscaledFinishesWhilePaused", 0.0f, true, 75, 0.0f}),
                         [](const ::testing::TestParamInfo<FadeCase>& param) { return std::string(param.param.name); });

TEST_F(UiTest, AZeroDurationFadeIsImmediateAndTheMultiplierLeavesTheColourAlone) {
  Canvas& canvas = MakeCanvas("canvas");
  UiImage& heal = MakeImage("heal", canvas.gameObject(), Vec2(0.0f), Vec2(100.0f));
  heal.SetColor(Color{0.0f, 1.0f, 0.0f, 0.5f});
  world.time().timeScale = 0.0f;
  heal.FadeAlpha(0.0f, 0.0f, false);
  EXPECT_EQ(heal.fadeAlpha(), 0.0f);  // inside the call, paused or not
  EXPECT_FALSE(heal.fading());
  heal.FadeAlpha(0.8f, 0.0f, true);
  // 0.5 from the colour times 0.8 from the fade; the colour itself keeps its 0.5.
  EXPECT_FLOAT_EQ(heal.drawColor().a, 0.4f);
  EXPECT_EQ(heal.color().a, 0.5f);
}

TEST_F(UiTest, ANewFadeReplacesARunningOneFromWhereItHadGot) {
  Canvas& canvas = MakeCanvas("canvas");
  UiImage& banner = MakeImage("banner", canvas.gameObject(), Vec2(0.0f), Vec2(100.0f));
  banner.FadeAlpha(0.0f, 1.0f, false);
  Frames(30);
  EXPECT_NEAR(banner.fadeAlpha(), 0.5f, 1e-4f);
  // Starts from the current 0.5, so 15 of its 30 frames bring it to 0.75.
  banner.FadeAlpha(1.0f, 0.5f, true);  // 0.5 -> 1 over half a second
  Frames(15);
  EXPECT_NEAR(banner.fadeAlpha(), 0.75f, 1e-4f);
  Frames(15);
  EXPECT_NEAR(banner.fadeAlpha(), 1.0f, 1e-5f);
  // By the end of these frames 1.5 s have passed since the first fade began. Had it survived, it
  // would have pulled the multiplier down to 0.
  Frames(30);
  EXPECT_NEAR(banner.fadeAlpha(), 1.0f, 1e-5f);  // the first fade does not come back
}

TEST_F(UiTest, AFadeStopsWithItsGraphicAndOneStartedWhileInactiveJumpsToItsTarget) {
  Canvas& canvas = MakeCanvas("canvas");
  UiImage& cash = MakeImage("cash", canvas.gameObject(), Vec2(0.0f), Vec2(100.0f));
  cash.FadeAlpha(0.0f, 1.0f, true);
  Frames(30);
  // Deactivating ends the fade where it stands, at 0.5, and does not merely pause it.
  cash.gameObject().SetActive(false);
  Frames(30);
  EXPECT_NEAR(cash.fadeAlpha(), 0.5f, 1e-4f);
  EXPECT_FALSE(cash.fading());
  // An inactive graphic has no frames to fade over, so the one second is ignored and the target
  // applies within the call.
  cash.FadeAlpha(0.25f, 1.0f, true);
  EXPECT_EQ(cash.fadeAlpha(), 0.25f);
  cash.gameObject().SetActive(true);
  Frames(10);
  EXPECT_EQ(cash.fadeAlpha(), 0.25f);
}

TEST_F(UiTest, AnAlphaFaderStartsItsFadeAtItsStartFromItsFromValueOrFromWhereTheGraphicIs) {
  Canvas& canvas = MakeCanvas("canvas");
  UiImage& banner = MakeImage("banner", canvas.gameObject(), Vec2(0.0f), Vec2(100.0f));
  AlphaFader& fader = banner.gameObject().AddComponent<AlphaFader>();
  fader.from = 0.0f;
  fader.to = 1.0f;
  fader.duration = 1.0f;
  fader.ignoreTimeScale = true;
  world.time().timeScale = 0.0f;
  Frames(30);  // started in the first frame's start pass, advanced from that frame on
  EXPECT_NEAR(banner.fadeAlpha(), 0.5f, 1e-4f) << "real time while paused";
  // Uses the fader's duration of 1 s but not its `from` of 0: from 0.5 towards 0, 15 frames take
  // away a quarter, leaving 0.375.
  EXPECT_TRUE(world.CallMethod(fader, "FadeTo", MethodArg(0.0f)));  // from where it has got to
  Frames(15);
  EXPECT_NEAR(banner.fadeAlpha(), 0.375f, 1e-4f);
  fader.from = -1.0f;
  fader.to = 0.75f;
  fader.duration = 0.0f;
  // No frame runs before the check, so the value must be set inside the call.
  EXPECT_TRUE(world.CallMethod(fader, "Play"));
  EXPECT_EQ(banner.fadeAlpha(), 0.75f) << "duration 0 is at once";
}

TEST_F(UiTest, AnAlphaFaderFadesTheGraphicItNamesAndLogsWhenItHasNone) {
  Canvas& canvas = MakeCanvas("canvas");
  UiImage& panel = MakeImage("panel", canvas.gameObject(), Vec2(0.0f), Vec2(100.0f));
  Text& caption = MakeBox("caption", panel.gameObject(), Vec2(0.0f), Vec2(100.0f)).gameObject().AddComponent<Text>();
  AlphaFader& fader = panel.gameObject().AddComponent<AlphaFader>();
  // The panel has an image of its own, but a named graphic takes precedence over the one on the
  // fader's object.
  fader.graphic.Reset(&caption);
  fader.to = 0.0f;
  fader.duration = 0.0f;
  Frames(1);
  EXPECT_EQ(caption.fadeAlpha(), 0.0f);
  EXPECT_EQ(panel.fadeAlpha(), 1.0f);
  GameObject& bare = world.CreateObject("bare");
  AlphaFader& lost = bare.AddComponent<AlphaFader>();
  // Keeps the start pass out of it, so the explicit Play() below is what logs.
  lost.playOnStart = false;
  Quiet quiet;
  LogCapture log;
  lost.Play();
  // ElementsAre with one matcher also demands that exactly one line was logged.
  EXPECT_THAT(log.lines(), ::testing::ElementsAre(::testing::HasSubstr("AlphaFader on 'bare': no graphic to fade")));
}

}  // namespace
}  // namespace engine::testing
