// Tweens: easing curves at their endpoints and chosen points, each tweened property, scaled
// and unscaled time, ping-pong loops, cancelling, completion and per-step callbacks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {
namespace {

// Checks the easing curves as plain functions, then drives tweens through a World ticked in fixed
// steps of 1/60 s, so that a frame count stands for a duration and each expected value can be
// worked out by hand. The fixture holds a world with a UI system, a tween system and one object;
// its player variant adds a component that records what the players' bindings call. A tween moves
// only when the world ticks, so the tests start tweens, run frames and then read the object or the
// captured values. The last test builds its own world, because it needs one with no tween system.
struct EaseCase {
  const char* name;
  Ease ease;
  float t;
  float expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const EaseCase& c, std::ostream* os) { *os << c.name; }

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, CurvesHaveTheirTextbookValues) {
  const EaseCase& c = GetParam();
  // BackIn at 0.5 expects 0.25 * (1.35079 - 1.70158), about -0.088, so a curve's result must not
  // be clamped to 0..1.
  EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f);
}

// Reference values from the closed forms: back uses s = 1.70158, elastic a period of 0.3.
INSTANTIATE_TEST_SUITE_P(
    Cases, EaseTable,
    ::testing::Values(
        EaseCase{"LinearHalf", Ease::Linear, 0.5f, 0.5f},
        EaseCase{"BackInDipsBelowZero", Ease::BackIn, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        EaseCase{"BackInLate", Ease::BackIn, 0.9f, 0.81f * (2.70158f * 0.9f - 1.70158f)},
        EaseCase{"BackOutOvershoots", Ease::BackOut, 0.5f, 1.0f + 0.25f * (2.70158f * -0.5f + 1.70158f)},
        EaseCase{"CircularInOutQuarter", Ease::CircularInOut, 0.25f, 0.5f * (1.0f - std::sqrt(1.0f - 0.25f))},
        EaseCase{"CircularInOutHalf", Ease::CircularInOut, 0.5f, 0.5f},
        EaseCase{"CircularInOutThreeQuarters", Ease::CircularInOut, 0.75f, 0.5f * (1.0f + std::sqrt(1.0f - 0.25f))},
        EaseCase{"CircularIn", Ease::CircularIn, 0.6f, 1.0f - std::sqrt(1.0f - 0.36f)},
        EaseCase{"ElasticOutOvershoots", Ease::ElasticOut, 0.1f,
                 std::pow(2.0f, -1.0f) * std::sin((0.1f - 0.075f) * 2.0f * 3.14159265f / 0.3f) + 1.0f},
        EaseCase{"ElasticOutHalf", Ease::ElasticOut, 0.5f,
                 std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.075f) * 2.0f * 3.14159265f / 0.3f) + 1.0f}),
    [](const ::testing::TestParamInfo<EaseCase>& param) { return std::string(param.param.name); });

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  // The list is written out by hand: a new curve is covered here only once it is added.
  for (Ease e : {Ease::Linear, Ease::ElasticIn, Ease::ElasticOut, Ease::ElasticInOut, Ease::BackIn, Ease::BackOut,
                 Ease::BackInOut, Ease::CircularIn, Ease::CircularOut, Ease::CircularInOut}) {
    EXPECT_NEAR(EvaluateEase(e, 0.0f), 0.0f, 1e-5f) << static_cast<int>(e);
    // The elastic-out formula used in the table gives 1 + 2^-10 * sin(0.925 * 2pi / 0.3), about
    // 1.0005, at t = 1. That misses this tolerance, so the end point has to be exact rather than
    // come from the formula.
    EXPECT_NEAR(EvaluateEase(e, 1.0f), 1.0f, 1e-5f) << static_cast<int>(e);
    EXPECT_NEAR(EvaluateEase(e, -3.0f), 0.0f, 1e-5f);  // clamped
    EXPECT_NEAR(EvaluateEase(e, 7.0f), 1.0f, 1e-5f);
  }
}

class TweenTest : public ::testing::Test {
 protected:
  TweenTest() {
    RegisterUiTypes(registry);
    world.CreateScene("Tweens", 0);
    object = &world.CreateObject("badge");
  }
  // Frames of 1/60 s real time.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  // Declaration order matters: the world is built on the registry and both systems on the world,
  // and destruction runs the other way round.
  TypeRegistry registry;
  World world{registry};
  UiSystem ui{world};
  TweenSystem tweens{world};
  GameObject* object = nullptr;
};

TEST_F(TweenTest, ScaleAndPositionTweensFollowTheirEasingFromTheCurrentValue) {
  object->transform().SetLocalScale(Vec3(1.0f));
  tweens.Scale(*object, Vec3(2.0f), 1.0f).SetEase(Ease::ElasticOut);
  Frames(30);
  // Thirty frames are half of the one-second tween, and the scale runs from 1 to 2, so the eased
  // fraction is simply added to 1.
  EXPECT_NEAR(object->transform().localScale().x, 1.0f + EvaluateEase(Ease::ElasticOut, 0.5f), 1e-4f);
  Frames(30);
  EXPECT_NEAR(object->transform().localScale().y, 2.0f, 1e-5f);
  // A finished tween leaves the count in the frame that ends it; no further tick is needed.
  EXPECT_EQ(tweens.activeCount(), 0);

  object->transform().SetLocalPosition(Vec3(10.0f, 0.0f, 0.0f));
  tweens.LocalPosition(*object, Vec3(20.0f, 40.0f, 0.0f), 2.0f);  // linear unless told otherwise
  Frames(30);
  // Half a second is a quarter of two: x = 10 + 10 * 0.25 = 12.5 and y = 40 * 0.25 = 10.
  EXPECT_NEAR(object->transform().localPosition().x, 12.5f, 1e-3f);
  EXPECT_NEAR(object->transform().localPosition().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, LocalHeightMovesOnlyYAndTextAlphaOnlyTheColoursAlpha) {
  object->transform().SetLocalPosition(Vec3(5.0f, 0.0f, 7.0f));
  tweens.LocalHeight(*object, -500.0f, 1.0f).SetEase(Ease::BackIn);
  Frames(30);
  const Vec3 p = object->transform().localPosition();
  // BackIn at 0.5 is about -0.088, and times -500 that puts y near +44, above its start although
  // the target lies below.
  EXPECT_NEAR(p.y, -500.0f * EvaluateEase(Ease::BackIn, 0.5f), 1e-2f);  // pulls back up first
  EXPECT_GT(p.y, 0.0f);
  // Exact equality, since a height tween must leave x and z untouched, without even rounding
  // drift.
  EXPECT_EQ(p.x, 5.0f);
  EXPECT_EQ(p.z, 7.0f);

  Text& text = world.CreateObject("prompt").AddComponent<Text>();
  text.SetColor(Color{1.0f, 0.5f, 0.0f, 1.0f});
  tweens.TextAlpha(text, 0.0f, 1.0f);
  Frames(15);
  EXPECT_NEAR(text.color().a, 0.75f, 1e-4f);
  EXPECT_EQ(text.color().g, 0.5f);
  EXPECT_EQ(text.fadeAlpha(), 1.0f);  // the fade multiplier is not the colour's alpha
}

TEST_F(TweenTest, ValueTweensReportEveryStepAndCompleteOnce) {
  std::vector<float> steps;
  int completions = 0;
  tweens.Value(*object, 0.0f, 1.0f, 0.05f, [&](float v) { steps.push_back(v); }).OnComplete([&] { ++completions; });
  // The tween lasts three frames (0.05 * 60); the two extra frames would expose a surplus step or
  // a second completion.
  Frames(5);
  ASSERT_EQ(steps.size(), 3u);
  EXPECT_NEAR(steps[0], 1.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(steps[1], 2.0f / 3.0f, 1e-4f);
  EXPECT_EQ(steps[2], 1.0f);  // the last step lands on the target exactly
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ScaledTweensFreezeWhilePausedAndUnscaledOnesRunOn) {
  float scaled = 0.0f, unscaled = 0.0f;
  tweens.Value(*object, 0.0f, 1.0f, 1.0f, [&](float v) { scaled = v; });
  tweens.Value(*object, 0.0f, 1.0f, 1.0f, [&](float v) { unscaled = v; }).IgnoreTimeScale();
  world.time().timeScale = 0.0f;
  Frames(30);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(unscaled, 0.5f, 1e-4f);
  world.time().timeScale = 0.5f;
  Frames(30);
  // Thirty frames at half speed add 0.25 s of scaled time. The paused half second adds nothing, or
  // this would read 0.75.
  EXPECT_NEAR(scaled, 0.25f, 1e-4f);
}

TEST_F(TweenTest, PingPongGoesThereAndBackTheGivenNumberOfTimesAndEndsAtTheStart) {
  std::vector<float> samples;
  int completions = 0;
  float value = 0.0f;
  // The duration is that of one leg, so one ping-pong takes 0.5 s out and 0.5 s back, and
  // completion comes after the return, not at the turn.
  tweens.Value(*object, 0.0f, 1.0f, 0.5f, [&](float v) { value = v; }).PingPong(1).OnComplete([&] { ++completions; });
  for (int i = 0; i < 4; ++i) {
    Frames(15);
    samples.push_back(value);
  }
  EXPECT_NEAR(samples[0], 0.5f, 1e-4f);  // halfway there
  EXPECT_NEAR(samples[1], 1.0f, 1e-4f);  // there
  EXPECT_NEAR(samples[2], 0.5f, 1e-4f);  // halfway back
  EXPECT_NEAR(samples[3], 0.0f, 1e-4f);  // back at the start
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.activeCount(), 0);

  // Endless, with an ease: the way back mirrors the way there.
  object->transform().SetLocalScale(Vec3(1.0f));
  // PingPong without a count repeats until it is cancelled, which is why the tween is still
  // counted at the end of the test.
  tweens.Scale(*object, Vec3(1.5f), 0.5f).SetEase(Ease::CircularInOut).PingPong();
  Frames(600 + 45);  // ten whole cycles and then three quarters of one
  // A cycle is 60 frames. The 45 left over are 30 out and 15 back, halfway home, where the ease
  // gives 0.5 and the scale is 1.25.
  EXPECT_NEAR(object->transform().localScale().x, 1.0f + 0.5f * EvaluateEase(Ease::CircularInOut, 0.5f), 1e-3f);
  Frames(5);
  // Now 20 of the 30 return frames are done, leaving a third of the way from the start: the ease
  // is about 0.127 and the scale about 1.064.
  EXPECT_NEAR(object->transform().localScale().x, 1.0f + 0.5f * EvaluateEase(Ease::CircularInOut, 1.0f / 3.0f), 1e-3f);
  EXPECT_EQ(tweens.CountOf(*object), 1);
}

TEST_F(TweenTest, CancellingAnObjectsTweensLeavesItsValuesAndCallsNothing) {
  GameObject& other = world.CreateObject("other");
  object->transform().SetLocalScale(Vec3(1.0f));
  int steps = 0, completions = 0;
  tweens.Scale(*object, Vec3(3.0f), 1.0f).OnComplete([&] { ++completions; });
  tweens.Value(*object, 0.0f, 1.0f, 1.0f, [&](float) { ++steps; }).OnComplete([&] { ++completions; });
  // A tween on another object, long enough to outlast the test's frames, shows that cancelling
  // works per object.
  tweens.Value(other, 0.0f, 1.0f, 5.0f, [&](float) {});
  Frames(30);
  const int stepsBefore = steps;
  tweens.CancelAll(*object);
  EXPECT_EQ(tweens.CountOf(*object), 0);
  EXPECT_EQ(tweens.CountOf(other), 1);
  // Sixty frames exceed the half second both cancelled tweens had left, so a survivor would have
  // moved the scale, stepped or completed.
  Frames(60);
  EXPECT_NEAR(object->transform().localScale().x, 2.0f, 1e-4f);  // where it was when cancelled
  EXPECT_EQ(steps, stepsBefore);
  EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, DelaysTheStartValueIsReadWhenTheDelayEndsAndDestroyedObjectsEndSilently) {
  object->transform().SetLocalPosition(Vec3(0.0f));
  tweens.LocalHeight(*object, 10.0f, 0.5f).Delay(0.5f);
  Frames(15);
  object->transform().SetLocalPosition(Vec3(0.0f, 4.0f, 0.0f));  // moved during the delay
  Frames(15);
  EXPECT_NEAR(object->transform().localPosition().y, 4.0f, 1e-3f);
  Frames(15);
  // Fifteen frames are half of the 0.5 s tween: 4 + (10 - 4) * 0.5 = 7. A start value read when
  // the tween was created would give 5.
  EXPECT_NEAR(object->transform().localPosition().y, 7.0f, 1e-3f);

  int completions = 0;
  GameObject& doomed = world.CreateObject("doomed");
  tweens.Scale(doomed, Vec3(2.0f), 1.0f).OnComplete([&] { ++completions; });
  world.Destroy(&doomed);
  // Longer than the one-second tween, so its completion would have fired had the tween outlived
  // its object.
  Frames(90);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.CountOf(doomed), 0);
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweensAndShorthandsFindTheWorldsSystem) {
  int chained = 0;
  TweenHandle first = TweenValue(*object, 0.0f, 1.0f, 0.1f, [](float) {});
  first.OnComplete([&] { TweenValue(*object, 0.0f, 1.0f, 0.1f, [&](float) { ++chained; }); });
  Frames(6);
  EXPECT_FALSE(first.active());
  EXPECT_EQ(chained, 0);  // a tween started during the tween pass first moves the next frame
  Frames(1);
  EXPECT_EQ(chained, 1);
  TweenHandle self;
  // The callback captures the handle by reference and first runs in a later tick, when the
  // assignment has already filled it in.
  self = TweenValue(*object, 0.0f, 1.0f, 1.0f, [&](float) { self.Cancel(); });
  Frames(2);
  EXPECT_FALSE(self.active());
  // The chained tween has had three of its six frames and is still running, so this call has
  // something to cancel.
  CancelTweens(*object);
  EXPECT_EQ(tweens.activeCount(), 0);
  first.SetEase(Ease::BackIn).PingPong(2).Cancel();  // harmless on an ended tween
}

TEST_F(TweenTest, TweeningAUiElementsPositionMovesItsRectangle) {
  ui.SetScreenSize(Vec2(800.0f, 600.0f));
  GameObject& canvas = world.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& panel = world.CreateObject("panel", &canvas);
  RectTransform& rt = panel.AddComponent<RectTransform>();
  rt.SetSizeDelta(Vec2(100.0f));
  EXPECT_EQ(rt.screenRect(), (UiRect{Vec2(350.0f, 250.0f), Vec2(450.0f, 350.0f)}));
  tweens.LocalHeight(panel, -500.0f, 1.0f).SetEase(Ease::BackIn);  // slides the panel off the bottom
  // This tween's target also has a y of 0 and overlaps the height tween for 30 frames, so y is
  // checked only after it has ended.
  tweens.LocalPosition(panel, Vec3(200.0f, 0.0f, 0.0f), 0.5f);
  Frames(30);
  EXPECT_NEAR(rt.anchoredPosition().x, 200.0f, 1e-3f);
  Frames(30);
  EXPECT_NEAR(rt.anchoredPosition().y, -500.0f, 1e-3f);
  // Screen y grows upwards: the centre goes from 300 to -200, which puts the panel's top edge at
  // -150, below the screen.
  EXPECT_NEAR(rt.screenRect().max.y, 300.0f - 500.0f + 50.0f, 1e-3f);
}

// Records the calls tween players' bindings make.
class Recorder : public Component {
 public:
  std::vector<std::string> calls;
  // Three decimals hide float rounding, so the tests can compare whole strings.
  void SetLevel(float v) { calls.push_back(fmt::format("SetLevel:{:.3f}", v)); }
  void Done() { calls.push_back("Done"); }
  // Bindings name their method by string, so the names registered here must match those given to
  // Bind.
  static void Register(TypeRegistry& r) {
    r.Component<Recorder>("Recorder").Method("SetLevel", &Recorder::SetLevel).Method("Done", &Recorder::Done);
  }
};

class TweenPlayerTest : public TweenTest {
 protected:
  TweenPlayerTest() {
    RegisterTweenTypes(registry);
    Recorder::Register(registry);
    recorder = &world.CreateObject("volume").AddComponent<Recorder>();
  }
  // With None the method is called without an argument, as Done needs; WidgetValue passes the
  // step's value on to SetLevel.
  UiBinding Bind(const char* method, UiBindingArgument argument = UiBindingArgument::None) {
    UiBinding b;
    b.target.Reset(recorder);
    b.method = method;
    b.argument = argument;
    return b;
  }
  Recorder* recorder = nullptr;
};

TEST_F(TweenPlayerTest, AValuePlayerGivesEveryStepToItsBindingsAndCompletesOnceAtItsStart) {
  // Adding the component does not start it; it starts during a later frame, so the fields set
  // below still take effect.
  TweenPlayer& player = object->AddComponent<TweenPlayer>();
  player.property = TweenProperty::Value;
  player.from = 0.0f;
  // A value tween reads only x of the target: 0.6 over three frames gives steps of 0.2.
  player.to = Vec3(0.6f, 0.0f, 0.0f);
  player.duration = 0.05f;
  player.onStep = {Bind("SetLevel", UiBindingArgument::WidgetValue)};
  player.onComplete = {Bind("Done")};
  EXPECT_FALSE(player.isPlaying()) << "nothing before its start";
  Frames(5);
  EXPECT_THAT(recorder->calls, ::testing::ElementsAre("SetLevel:0.200", "SetLevel:0.400", "SetLevel:0.600", "Done"));
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(TweenPlayerTest, AnEndlessScalePingPongStopsWhereItStandsAndPlayRestartsFromThere) {
  TweenPlayer& player = object->AddComponent<TweenPlayer>();
  player.to = Vec3(2.0f);
  player.duration = 1.0f;
  player.ease = Ease::CircularInOut;
  // A count of -1 means endless; 0, set further down, means a single run to the target.
  player.pingPong = -1;
  player.onComplete = {Bind("Done")};
  Frames(30);
  EXPECT_NEAR(object->transform().localScale().x, 1.5f, 1e-3f) << "halfway there, eased";
  Frames(60);
  EXPECT_NEAR(object->transform().localScale().x, 1.5f, 1e-3f) << "halfway back";
  EXPECT_TRUE(player.isPlaying());
  EXPECT_TRUE(world.CallMethod(player, "Stop"));
  // Left running, the tween would be back at scale 1 after these frames, so an unchanged 1.5
  // proves the stop.
  Frames(30);
  EXPECT_NEAR(object->transform().localScale().x, 1.5f, 1e-3f);
  player.pingPong = 0;
  player.ease = Ease::Linear;
  EXPECT_TRUE(world.CallMethod(player, "Play"));
  EXPECT_TRUE(world.CallMethod(player, "Play")) << "a second Play replaces the first";
  EXPECT_EQ(tweens.CountOf(*object), 1);
  Frames(30);
  // Play starts from the current 1.5, and half of the linear way to 2 is 1.75.
  EXPECT_NEAR(object->transform().localScale().x, 1.75f, 1e-3f);
  EXPECT_TRUE(recorder->calls.empty()) << "an endless or cancelled tween never completes";
}

TEST_F(TweenPlayerTest, ATextAlphaPlayerWithoutATextLogsAndStartsNothing) {
  TweenPlayer& player = object->AddComponent<TweenPlayer>();
  player.property = TweenProperty::TextAlpha;
  // Leaves the explicit Play below as the one attempt to start.
  player.playOnStart = false;
  // Keeps the expected message off the console while the capture still receives it; switched back
  // on before the checks.
  SetConsoleLogging(false);
  LogCapture log;
  player.Play();
  SetConsoleLogging(true);
  EXPECT_TRUE(log.Contains("TweenPlayer on 'badge': no Text for a text-alpha tween"));
  EXPECT_EQ(tweens.activeCount(), 0);
}

TEST(TweenShorthand, AWorldWithoutATweenSystemLogsAndGivesAnEmptyHandle) {
  TypeRegistry registry;
  World world(registry);
  GameObject& o = world.CreateObject("o");
  SetConsoleLogging(false);
  LogCapture log;
  // SetEase is chained on the empty handle on purpose: callers need not test a handle before
  // configuring it.
  TweenHandle handle = TweenScale(o, Vec3(2.0f), 1.0f).SetEase(Ease::ElasticOut);
  SetConsoleLogging(true);
  EXPECT_FALSE(handle.active());
  EXPECT_TRUE(log.Contains("cannot tween 'o': its world has no TweenSystem"));
}

}  // namespace
}  // namespace engine::testing
