/*
 * Checks when routines, delayed calls and physics steps run relative to frames, on a clock that
 * the tests advance by hand. A routine runs at once up to its first wait and then resumes in later
 * frames; Stepper notes the frame numbers so that they can be compared. Delayed calls go by method
 * name and wait for a frame even with no delay. Scaled time governs most of this, so a time scale
 * of zero freezes it, while frame updates and unscaled waits go on.
 */
#include "CoreFixture.h"

#include "engine/core/Log.h"

namespace engine::testing {
namespace {

// A component whose routines record the frame at which each step ran.
class Stepper : public Component {
 public:
  std::vector<std::int64_t> frames;
  void Mark() { frames.push_back(world().time().frameCount); }
};

TEST_F(CoreTest, EachWaitKindResumesWhereItsContractSays) {
  GameObject& o = world.CreateObject("o");
  Stepper& s = o.AddComponent<Stepper>();
  Frames(1);  // frame 1
  bool flag = false;
  // The captures live in the lambda object, not in the suspended routine. It therefore has to be a
  // named local that outlasts the frames below; a temporary would leave dangling references.
  auto routine = [&]() -> Routine {
    s.Mark();  // at start, frame 1
    co_await NextFrame{};
    s.Mark();  // frame 2
    co_await WaitSeconds{0.1f};
    s.Mark();  // frame 8 (six frames of 1/60 s)
    co_await EndOfFrame{};
    s.Mark();  // frame 8, end of frame
    co_await EndOfFrame{};
    s.Mark();  // frame 9, end of frame
    co_await WaitUntil{[&] { return flag; }};
    s.Mark();  // the frame after flag is set
  };
  s.StartRoutine(routine());
  // Starting already ran the first step, before any further frame.
  ASSERT_EQ(s.frames.size(), 1u);
  Frames(1);
  EXPECT_EQ(s.frames.back(), 2);
  // Frame 2 plus six frames of 1/60 s reaches frame 8, where both the timed wait and the first
  // end-of-frame wait finish.
  Frames(6);
  ASSERT_EQ(s.frames.size(), 4u);
  EXPECT_EQ(s.frames[2], 8);
  EXPECT_EQ(s.frames[3], 8);
  Frames(1);
  ASSERT_EQ(s.frames.size(), 5u);
  EXPECT_EQ(s.frames[4], 9);  // awaited inside an end-of-frame pass: the next frame's end
  // Frames 10 and 11 pass with the flag unset, so setting it now makes the wait end in frame 12.
  Frames(2);
  EXPECT_EQ(s.frames.size(), 5u);
  flag = true;
  Frames(1);
  ASSERT_EQ(s.frames.size(), 6u);
  EXPECT_EQ(s.frames[5], 12);
}

// Started between frames (as a screen's routine started at the end of its spawning frame), the
// end-of-frame wait ends with the next frame, so the whole takes 0.2 s plus one frame.
TEST_F(CoreTest, EndOfFrameThenPointTwoSecondsFinishesPointTwoSecondsPlusOneFrameAfterTheStart) {
  GameObject& o = world.CreateObject("o");
  Stepper& s = o.AddComponent<Stepper>();
  Frames(1);
  const double startTime = world.time().time;
  const std::int64_t startFrame = world.time().frameCount;
  auto routine = [&]() -> Routine {
    co_await EndOfFrame{};
    co_await WaitSeconds{0.2f};
    s.Mark();
  };
  s.StartRoutine(routine());
  double finishTime = -1.0;
  // The bound of 30 frames turns a routine that never finishes into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 30 && s.frames.empty(); ++i) {
    Frames(1);
    finishTime = world.time().time;
  }
  ASSERT_EQ(s.frames.size(), 1u);
  // One frame for the end-of-frame wait plus 0.2 s at 60 frames a second, which is 12, gives 13.
  EXPECT_EQ(s.frames[0], startFrame + 13);
  EXPECT_NEAR(finishTime - startTime, 0.2 + 1.0 / 60.0, 1e-6);
}

TEST_F(CoreTest, SecondsWaitsLastAtLeastOneFrameAndFreezeAtTimeScaleZero) {
  GameObject& o = world.CreateObject("o");
  Stepper& s = o.AddComponent<Stepper>();
  auto routine = [&]() -> Routine {
    co_await WaitSeconds{0.0f};
    s.Mark();
    co_await WaitSeconds{0.05f};
    s.Mark();
  };
  s.StartRoutine(routine());
  // Even a wait of zero seconds suspends, so nothing is recorded until a frame has run.
  EXPECT_TRUE(s.frames.empty());
  Frames(1);
  EXPECT_EQ(s.frames.size(), 1u);
  world.time().timeScale = 0.0f;
  Frames(20);
  EXPECT_EQ(s.frames.size(), 1u);
  world.time().timeScale = 1.0f;
  // The wait of 0.05 s needs three frames of 1/60 s. It completes only if the 20 frozen frames
  // added nothing to it and lost nothing of it.
  Frames(3);
  EXPECT_EQ(s.frames.size(), 2u);
}

TEST_F(CoreTest, UnscaledWaitsRunWhilePaused) {
  GameObject& o = world.CreateObject("o");
  Stepper& s = o.AddComponent<Stepper>();
  world.time().timeScale = 0.0f;
  auto routine = [&]() -> Routine {
    co_await WaitUnscaledSeconds{0.05f};
    s.Mark();
  };
  s.StartRoutine(routine());
  // 0.05 s of real time is three frames; the fourth leaves a margin.
  Frames(4);
  EXPECT_EQ(s.frames.size(), 1u);
}

TEST_F(CoreTest, AChildRoutineRunsItsFirstStepAtOnceAndTheParentWaitsForIt) {
  GameObject& o = world.CreateObject("o");
  Stepper& s = o.AddComponent<Stepper>();
  std::vector<std::string> order;
  auto child = [&]() -> Routine {
    order.push_back("child-1");
    co_await NextFrame{};
    order.push_back("child-2");
  };
  auto parent = [&]() -> Routine {
    order.push_back("parent-1");
    co_await child();
    order.push_back("parent-2");
  };
  s.StartRoutine(parent());
  // The second parent line is absent: awaiting a child runs its first step inside the parent's
  // step and then suspends the parent.
  EXPECT_EQ(order, (std::vector<std::string>{"parent-1", "child-1"}));
  Frames(3);
  EXPECT_EQ(order, (std::vector<std::string>{"parent-1", "child-1", "child-2", "parent-2"}));
}

// Routine storage is recycled: a step that starts more routines than the scheduler had room for
// keeps its own place, and a handle of a finished routine never names the one reusing its storage.
TEST_F(CoreTest, RoutinesStartedInBulkFromARunningStepAllRunAndOldHandlesStayFinished) {
  GameObject& o = world.CreateObject("o");
  Stepper& s = o.AddComponent<Stepper>();
  int finished = 0;
  auto child = [&]() -> Routine {
    co_await NextFrame{};
    ++finished;
  };
  std::vector<RoutineHandle> children;
  auto parent = [&]() -> Routine {
    // Starts far more routines than the one running now, so storage may grow while this step is
    // still executing in it.
    for (int i = 0; i < 150; ++i) children.push_back(s.StartRoutine(child()));
    s.Mark();
    co_await NextFrame{};
    s.Mark();
  };
  const RoutineHandle first = s.StartRoutine(parent());
  // The 150 children are suspended at their first wait, and the parent makes 151.
  EXPECT_EQ(world.routines().runningCount(), 151);
  Frames(2);
  EXPECT_EQ(finished, 150);
  EXPECT_EQ(s.frames.size(), 2u) << "the parent's second step ran";
  EXPECT_EQ(world.routines().runningCount(), 0);
  // A new routine may take over freed storage, so the old handles must be told apart from it by
  // more than their place.
  const RoutineHandle again = s.StartRoutine(child());
  EXPECT_TRUE(world.routines().IsRunning(again));
  EXPECT_FALSE(world.routines().IsRunning(first));
  for (RoutineHandle h : children) EXPECT_FALSE(world.routines().IsRunning(h));
  Frames(1);
  EXPECT_EQ(finished, 151);
}

TEST_F(CoreTest, ARoutineStoppedFromInsideFinishesItsStepAndNeverResumes) {
  GameObject& o = world.CreateObject("o");
  Stepper& s = o.AddComponent<Stepper>();
  int steps = 0;
  auto routine = [&]() -> Routine {
    for (;;) {
      ++steps;
      if (steps == 2) {
        // The routine stops itself while running, so its storage has to survive until the step
        // reaches its next wait. Steps go 1 at the start, 2 and then 3 in the first frame, and
        // stay there.
        s.StopAllRoutines();
        ++steps;  // the rest of the step still runs
      }
      co_await NextFrame{};
    }
  };
  s.StartRoutine(routine());
  Frames(5);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(world.routines().runningCount(), 0);
}

TEST_F(CoreTest, DeactivationStopsRoutinesButDisablingDoesNot) {
  GameObject& o = world.CreateObject("o");
  Stepper& s = o.AddComponent<Stepper>();
  int ticks = 0;
  auto routine = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  s.StartRoutine(routine());
  s.SetEnabled(false);
  Frames(2);
  // One tick at the start and one in each of two frames: a disabled component keeps its routines.
  EXPECT_EQ(ticks, 3);
  o.SetActive(false);
  Frames(2);
  EXPECT_EQ(ticks, 3);
  o.SetActive(true);
  Frames(2);
  EXPECT_EQ(ticks, 3);  // stopped routines do not come back
}

TEST_F(CoreTest, StartingARoutineOnAnInactiveObjectIsRefusedWithALogLine) {
  GameObject& o = world.CreateObject("o");
  Stepper& s = o.AddComponent<Stepper>();
  o.SetActive(false);
  LogCapture capture;
  SetConsoleLogging(false);
  auto routine = []() -> Routine { co_return; };
  // The refusal comes back as a handle that converts to false, so a caller can notice it without
  // reading the log.
  EXPECT_FALSE(s.StartRoutine(routine()));
  SetConsoleLogging(true);
  EXPECT_EQ(capture.Count("cannot start a routine"), 1);
}

TEST_F(CoreTest, DelayedCallsAreNeverSynchronousAndFireInDueOrder) {
  GameObject& o = world.CreateObject("o");
  Probe& p = AddProbe(o, "a");
  // Zero delay means the next frame, never inside this call, so the caller can finish its own work
  // first.
  p.Invoke("Ping", 0.0f);
  EXPECT_EQ(p.pings, 0);
  EXPECT_TRUE(p.IsInvoking("Ping"));
  Frames(1);
  EXPECT_EQ(p.pings, 1);
  EXPECT_FALSE(p.IsInvoking("Ping"));
}

TEST_F(CoreTest, DelayedCallsFreezeAtTimeScaleZeroAndSurviveDeactivation) {
  GameObject& o = world.CreateObject("o");
  Probe& p = AddProbe(o, "a");
  p.Invoke("Ping", 0.1f);
  world.time().timeScale = 0.0f;
  // Half a second of real frames, five times the delay, must not bring the call any nearer.
  Frames(30);
  EXPECT_EQ(p.pings, 0);
  world.time().timeScale = 1.0f;
  o.SetActive(false);
  // Seven frames make about 0.117 s, just past the 0.1 s delay. The object is inactive all the
  // while, which would have ended a routine but not a delayed call.
  Frames(7);
  EXPECT_EQ(p.pings, 1);
}

TEST_F(CoreTest, RepeatingCallsRepeatUntilCancelledByName) {
  GameObject& o = world.CreateObject("o");
  Probe& p = AddProbe(o, "a");
  p.InvokeRepeating("Ping", 0.0f, 0.1f);
  // A second, distant call under the same name, so that cancelling has to remove both and not just
  // the first match.
  p.Invoke("Ping", 10.0f);
  Frames(13);  // 0.2167 s: fired at 0, 0.1 and 0.2
  EXPECT_EQ(p.pings, 3);
  p.CancelInvoke("Ping");
  EXPECT_FALSE(p.IsInvoking("Ping"));
  // Another 0.5 s, in which a surviving repeat would have fired about five times.
  Frames(30);
  EXPECT_EQ(p.pings, 3);
}

TEST_F(CoreTest, DelayedCallsDieWithTheirComponent) {
  GameObject& o = world.CreateObject("o");
  Probe& p = AddProbe(o, "a");
  p.Invoke("Ping", 0.05f);
  world.Destroy(&o);
  // The owner goes in the first of these frames, at about 0.017 s, before the call falls due at
  // 0.05 s.
  Frames(10);
  EXPECT_EQ(CountInJournal("a:Ping"), 0);
  EXPECT_EQ(world.delayedCalls().pendingCount(), 0);
}

TEST_F(CoreTest, ADelayedCallToAMissingMethodLogsOneLine) {
  GameObject& o = world.CreateObject("thing");
  Probe& p = AddProbe(o, "a");
  LogCapture capture;
  SetConsoleLogging(false);
  p.Invoke("NoSuchMethod", 0.0f);
  // The name is looked up when the call fires. A second frame shows that the failed call is
  // dropped and not tried again.
  Frames(2);
  SetConsoleLogging(true);
  EXPECT_EQ(capture.Count("'NoSuchMethod' has no receiver on object 'thing'"), 1);
}

TEST_F(CoreTest, PhysicsStepsFollowTheFixedStepAndStopWhilePaused) {
  GameObject& o = world.CreateObject("o");
  AddProbe(o, "a");
  Frames(60);  // one second: 50 steps of 0.02 s
  EXPECT_EQ(CountInJournal("a:Fixed"), 50);
  world.time().timeScale = 0.0f;
  Frames(60);
  EXPECT_EQ(CountInJournal("a:Fixed"), 50);
  EXPECT_EQ(CountInJournal("a:Update"), 120);  // frame updates go on with zero delta
}

TEST_F(CoreTest, ARealDeltaIsCappedSoAHitchFiresNoBurst) {
  GameObject& o = world.CreateObject("o");
  AddProbe(o, "a");
  // Five seconds are cut to a third of a second, and 0.333 / 0.02 = 16.7, so 16 whole steps fit
  // and the bound of 17 allows one for rounding.
  world.Tick(5.0);
  EXPECT_NEAR(world.time().time, 1.0 / 3.0, 1e-6);
  EXPECT_LE(CountInJournal("a:Fixed"), 17);
}

}  // namespace
}  // namespace engine::testing
