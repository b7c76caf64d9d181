/*
 * Exercises the ways components reach each other, by named messages and by events, and then the
 * random and noise helpers. Messages go to an object, its active descendants or its ancestors, and
 * the returned count tells how many components took them. Events hand out connections that own the
 * subscription: dropping, overwriting or disconnecting one removes its listener, even in the
 * middle of a call. The random tests fix the ranges and the repeatability that callers can build
 * on.
 */
#include "CoreFixture.h"

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine::testing {
namespace {

// Mutes the console for a scope and turns it on again at the end, also when a failed assertion
// leaves the test early. It does not restore an earlier setting, so scopes must not be nested.
class Silence {
 public:
  Silence() { SetConsoleLogging(false); }
  ~Silence() { SetConsoleLogging(true); }
};

TEST_F(CoreTest, MessagesReachEveryComponentWithTheMethodEnabledOrNot) {
  GameObject& o = world.CreateObject("player");
  Probe& a = AddProbe(o, "a");
  Probe& b = AddProbe(o, "b");
  b.SetEnabled(false);
  // Both probes count, as being disabled stops a component's updates but not its messages.
  EXPECT_EQ(world.SendMessage(o, "SetFlag", true), 2);
  EXPECT_TRUE(a.lastBool);
  EXPECT_TRUE(b.lastBool);
}

TEST_F(CoreTest, AMissingRequiredReceiverLogsOneLineAndCarriesOn) {
  GameObject& o = world.CreateObject("player");
  LogCapture capture;
  Silence silence;
  EXPECT_EQ(world.SendMessage(o, "SetFreezeInput", true), 0);
  // An optional message with no receiver returns 0 too but logs nothing, which is why one captured
  // line is expected for two calls.
  EXPECT_EQ(world.SendMessage(o, "OnWorldSpawn", {}, /*required=*/false), 0);
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_TRUE(capture.Contains("'SetFreezeInput' has no receiver on object 'player'"));
}

TEST_F(CoreTest, BroadcastSkipsInactiveDescendantsAndUpwardsWalksAncestors) {
  GameObject& root = world.CreateObject("root");
  GameObject& on = world.CreateObject("on", &root);
  GameObject& off = world.CreateObject("off", &root);
  Probe& pOn = AddProbe(on, "on");
  Probe& pOff = AddProbe(off, "off");
  Probe& pRoot = AddProbe(root, "root");
  off.SetActive(false);
  // The root and the active child make two; the inactive child is passed over and keeps its 0.
  EXPECT_EQ(world.BroadcastMessage(root, "SetNumber", 5), 2);
  EXPECT_EQ(pOn.lastInt, 5);
  EXPECT_EQ(pOff.lastInt, 0);
  // The walk starts at the sender, so the count of 2 is the child itself plus the root.
  EXPECT_EQ(world.SendMessageUpwards(on, "Ping"), 2);
  EXPECT_EQ(pRoot.pings, 1);
}

TEST_F(CoreTest, AMessageWithTheWrongArgumentTypeIsLoggedNotCalled) {
  GameObject& o = world.CreateObject("o");
  Probe& p = AddProbe(o, "a");
  LogCapture capture;
  Silence silence;
  world.SendMessage(o, "SetNumber", std::string("x"));
  EXPECT_EQ(p.lastInt, 0);
  EXPECT_TRUE(capture.Contains("takes int, was given string"));
}

TEST(Event, ListenersRunInOrderAndChangesDuringACallAreSafe) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared ahead of the listeners because the first one captures them by reference and changes
  // them while the event is running.
  Connection second;
  Connection late;
  Connection first = event.Connect([&](int v) {
    calls.push_back("first" + std::to_string(v));
    second.Disconnect();  // at once
    if (!late.connected())
      late = event.Connect([&](int w) { calls.push_back("late" + std::to_string(w)); });  // next call
  });
  second = event.Connect([&](int v) { calls.push_back("second" + std::to_string(v)); });
  event(1);
  // The second listener was removed before its turn and the late one was added after the call
  // began, so neither runs in this round.
  EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
  calls.clear();
  event(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

TEST(Event, DroppingOrMovingOverAConnectionDisconnectsIt) {
  Event<> event;
  int calls = 0;
  {
    Connection scoped = event.Connect([&] { ++calls; });
    event();
  }
  event();
  EXPECT_EQ(calls, 1);
  Connection kept = event.Connect([&] { calls += 10; });
  Connection moved = std::move(kept);
  EXPECT_FALSE(kept.connected());
  event();
  EXPECT_EQ(calls, 11);
  // Assigning over a live connection drops its listener first: the total goes from 11 to 111,
  // where 121 would mean that both had run.
  moved = event.Connect([&] { calls += 100; });  // the old listener goes, the new one stays
  event();
  EXPECT_EQ(calls, 111);
  EXPECT_EQ(event.listenerCount(), 1);
}

TEST(Event, AListenerMayDisconnectItselfOrDestroyTheEventDuringACall) {
  Event<> event;
  int calls = 0;
  Connection self;
  self = event.Connect([&] {
    ++calls;
    self.Disconnect();
  });
  Connection other = event.Connect([&] { ++calls; });
  event();
  event();
  // The first call runs both listeners and the second only the remaining one, so 2 + 1 = 3.
  EXPECT_EQ(calls, 3);

  auto owned = std::make_unique<Event<>>();
  int after = 0;
  // The listener frees the event that is calling it. The event must not touch its own members
  // afterwards, and the next listener must be skipped.
  Connection destroyer = owned->Connect([&] { owned.reset(); });
  Connection skipped = owned->Connect([&] { ++after; });
  owned->Invoke();
  EXPECT_EQ(owned, nullptr);
  EXPECT_EQ(after, 0);
  destroyer.Disconnect();  // the event has gone: nothing to do, nothing to crash
  EXPECT_FALSE(skipped.connected());
}

TEST(Event, ACopyOfAConnectionIsEmptySoCopiedComponentsStartUnconnected) {
  Event<> event;
  int calls = 0;
  Connection original = event.Connect([&] { ++calls; });
  Connection copy(original);
  EXPECT_FALSE(copy.connected());
  copy.Disconnect();
  event();
  EXPECT_EQ(calls, 1);
}

// A component that listens to a static event for as long as it exists.
class ClickListener : public Component {
 public:
  // Static, so it outlives any world and is shared by all instances; a connection left behind
  // would be called by later tests.
  inline static Event<> clicked;
  int* heard = nullptr;
  void OnStart() override {
    // Captures this, which is sound only because the connection is a member and ends together with
    // the component.
    click_ = clicked.Connect([this] { ++*heard; });
  }

 private:
  Connection click_;
};

TEST_F(CoreTest, AListenerGoesWithItsDestroyedOwner) {
  GameObject& o = world.CreateObject("listener");
  int heard = 0;
  // The counter has to be set before the first frame, since a click after the start writes through
  // this pointer.
  o.AddComponent<ClickListener>().heard = &heard;
  Frames(1);
  ClickListener::clicked();
  EXPECT_EQ(heard, 1);
  world.Destroy(&o);
  Frames(1);
  ClickListener::clicked();  // the destroyed listener must not be called (it would read freed memory)
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(ClickListener::clicked.empty());
}

TEST(Random, IntegerRangesExcludeTheMaximumAndFloatRangesReachBothEnds) {
  Random random(42);
  // Checks that the lower bound is reachable; the bounds alone would pass if -3 never came up.
  bool sawMin = false;
  for (int i = 0; i < 10000; ++i) {
    int v = random.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    sawMin |= v == -3;
  }
  EXPECT_TRUE(sawMin);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  for (int i = 0; i < 10000; ++i) {
    float f = random.Range(1.0f, 1.3f);
    ASSERT_GE(f, 1.0f);
    ASSERT_LE(f, 1.3f);
    ASSERT_LE(glm::length(random.InsideUnitCircle()), 1.0f);
    ASSERT_NEAR(glm::length(random.OnUnitSphere()), 1.0f, 1e-4f);
  }
}

TEST(Random, TheSameSeedGivesTheSameSequence) {
  Random a(7), b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(PerlinNoise, StaysInTheUnitIntervalAndIsSmooth) {
  for (float x = -5.0f; x < 5.0f; x += 0.37f)
    for (float y = -5.0f; y < 5.0f; y += 0.41f) {
      float n = PerlinNoise(x, y);
      ASSERT_GE(n, 0.0f);
      ASSERT_LE(n, 1.0f);
      // A step of 0.001 may move the value by 0.01 at most, so a jump at a cell border would be
      // caught if a sample lands there.
      ASSERT_NEAR(n, PerlinNoise(x + 0.001f, y), 0.01f);
    }
}

}  // namespace
}  // namespace engine::testing
