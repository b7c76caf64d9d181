// The windowed frame loop's pacing, on a fake clock: the time a frame takes is simulated by
// moving the clock, and every sleep the pacer asks for moves it too.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct FakeTime {
  double now = 100.0;
  std::vector<double> sleeps;
  FramePacer Pacer() {
    return FramePacer([this] { return now; },
                      [this](double seconds) {
                        sleeps.push_back(seconds);
                        now += seconds;
                      });
  }
  double Slept() const {
    double total = 0.0;
    for (double s : sleeps) total += s;
    return total;
  }
};

constexpr FramePacer::Window kNoVsync{false, false};
constexpr FramePacer::Window kVsync{true, false};
constexpr FramePacer::Window kHidden{false, true};

// Runs `frames` frames that each take `work` seconds; returns the deltas the world was given.
std::vector<double> RunFrames(FakeTime& time, FramePacer& pacer, int frames, double work, FramePacer::Window window,
                              int target) {
  std::vector<double> deltas;
  for (int i = 0; i < frames; ++i) {
    std::optional<double> delta = pacer.NextFrame(window, target);
    EXPECT_TRUE(delta);
    deltas.push_back(delta.value_or(-1.0));
    time.now += work;
  }
  return deltas;
}

TEST(FramePacer, WithoutVsyncAFastFrameLoopIsHeldToTheTargetRate) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  const double start = time.now;
  const std::vector<double> deltas = RunFrames(time, pacer, 61, 0.001, kNoVsync, 60);
  // 60 whole periods from the first frame's start to the last one's, most of it asleep.
  EXPECT_NEAR(time.now - 0.001 - start, 1.0, 1e-9);
  EXPECT_NEAR(time.Slept(), 1.0 - 60 * 0.001, 1e-9);
  EXPECT_EQ(deltas.front(), 0.0);
  for (std::size_t i = 1; i < deltas.size(); ++i) EXPECT_NEAR(deltas[i], 1.0 / 60, 1e-9) << i;
}

TEST(FramePacer, TheTargetRateIsReadEveryFrame) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  RunFrames(time, pacer, 1, 0.0, kNoVsync, 60);
  const std::vector<double> deltas = RunFrames(time, pacer, 4, 0.0, kNoVsync, 30);
  // The frame due at 1/60 s starts the new cadence; then 1/30 s apart.
  EXPECT_NEAR(deltas[1], 1.0 / 30, 1e-9);
  EXPECT_NEAR(deltas[3], 1.0 / 30, 1e-9);
}

TEST(FramePacer, NoTargetHoldsSixtyFramesASecond) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  const std::vector<double> deltas = RunFrames(time, pacer, 3, 0.0, kNoVsync, 0);
  EXPECT_NEAR(deltas[2], 1.0 / FramePacer::kDefaultFrameRate, 1e-9);
  EXPECT_FALSE(time.sleeps.empty());
}

TEST(FramePacer, WithVsyncTheSwapPacesAndNothingSleeps) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  // Each swap waits for the display (a refresh of 1/60 s).
  const std::vector<double> deltas = RunFrames(time, pacer, 30, 1.0 / 60, kVsync, 30);
  EXPECT_TRUE(time.sleeps.empty());
  EXPECT_NEAR(deltas[5], 1.0 / 60, 1e-9);
}

// Some drivers accept the swap interval and still return from the swap at once (offscreen
// and software contexts): frames far faster than the display refreshes mean there is no vsync.
TEST(FramePacer, AVsyncThatDoesNotWaitIsPacedLikeNone) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  RunFrames(time, pacer, FramePacer::kFastFramesForNoVsync, 0.001, kVsync, 60);
  EXPECT_TRUE(time.sleeps.empty()) << "not yet: a few quick swaps are normal while buffers fill";
  const std::vector<double> deltas = RunFrames(time, pacer, 5, 0.001, kVsync, 60);
  EXPECT_FALSE(time.sleeps.empty());
  EXPECT_NEAR(deltas[4], 1.0 / 60, 1e-9);
}

TEST(FramePacer, AVsyncThatWaitsNowAndThenIsTrusted) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  for (int i = 0; i < 10; ++i) {
    RunFrames(time, pacer, FramePacer::kFastFramesForNoVsync - 1, 0.001, kVsync, 60);
    RunFrames(time, pacer, 1, 1.0 / 60, kVsync, 60);  // a swap that waited for the display
  }
  EXPECT_TRUE(time.sleeps.empty());
}

TEST(FramePacer, ALateFrameIsNotMadeUpForByRushing) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  RunFrames(time, pacer, 2, 0.0, kNoVsync, 60);
  time.now += 0.5;  // a long frame (a scene load)
  const std::vector<double> deltas = RunFrames(time, pacer, 3, 0.0, kNoVsync, 60);
  EXPECT_NEAR(deltas[0], 0.5, 1e-9);
  EXPECT_NEAR(deltas[1], 1.0 / 60, 1e-9);
  EXPECT_NEAR(deltas[2], 1.0 / 60, 1e-9);
}

TEST(FramePacer, FramesSlowerThanTheTargetRunWithoutSleeping) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  const std::vector<double> deltas = RunFrames(time, pacer, 5, 0.05, kNoVsync, 60);
  EXPECT_TRUE(time.sleeps.empty());
  EXPECT_NEAR(deltas[4], 0.05, 1e-9);
}

TEST(FramePacer, AHiddenWindowGetsNoFrameAndSleeps) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  RunFrames(time, pacer, 2, 0.0, kNoVsync, 60);
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(pacer.NextFrame(kHidden, 60));  // five seconds minimized
  EXPECT_GE(time.sleeps.size(), 50u);
  EXPECT_NEAR(time.sleeps.back(), FramePacer::kHiddenSleep, 1e-12);
  // Back on screen: the time spent hidden is not handed to the world as one huge frame, and
  // the cadence resumes.
  const std::vector<double> deltas = RunFrames(time, pacer, 3, 0.0, kNoVsync, 60);
  EXPECT_EQ(deltas[0], 0.0);
  EXPECT_NEAR(deltas[1], 1.0 / 60, 1e-9);
}

TEST(FramePacer, AHiddenWindowSleepsWithVsyncToo) {
  FakeTime time;
  FramePacer pacer = time.Pacer();
  EXPECT_FALSE(pacer.NextFrame({true, true}, 60));
  EXPECT_EQ(time.sleeps.size(), 1u);
}

TEST(FramePacer, ASleepThatWakesEarlyIsFinished) {
  double now = 0.0;
  int sleeps = 0;
  // Every sleep lasts half of what was asked.
  FramePacer pacer([&] { return now; },
                   [&](double seconds) {
                     ++sleeps;
                     now += seconds / 2;
                   });
  ASSERT_TRUE(pacer.NextFrame(kNoVsync, 10));
  ASSERT_TRUE(pacer.NextFrame(kNoVsync, 10));
  EXPECT_GT(sleeps, 1);
  EXPECT_GT(now, 0.09);
}

}  // namespace
