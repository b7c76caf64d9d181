/*
 * Covers calls made by name and through listeners, then the random and noise helpers. Messages go
 * from the world to registered Probe methods, and the tests check the receiver count, the stored
 * argument and any log line. The event tests change the listener list while it is being called.
 */
#include "CoreFixture.h"

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine::testing {
namespace {

// Turns console output off for a scope and back on when it ends, even if an ASSERT leaves the test
// early. It always restores "on", whatever the state was before.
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
  EXPECT_EQ(world.SendMessage(o, "SetFlag", true), 2);
  EXPECT_TRUE(a.lastBool);
  EXPECT_TRUE(b.lastBool);
}

TEST_F(CoreTest, AMissingRequiredReceiverLogsOneLineAndCarriesOn) {
  GameObject& o = world.CreateObject("player");
  LogCapture capture;
  Silence silence;
  EXPECT_EQ(world.SendMessage(o, "SetFreezeInput", true), 0);
  // Not required, so a missing receiver writes nothing; the single captured line comes from the
  // call above.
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
  // Reaches root and "on" but not the inactive "off", hence 2. The upward Ping below also counts
  // its starting object: "on" plus root.
  EXPECT_EQ(world.BroadcastMessage(root, "SetNumber", 5), 2);
  EXPECT_EQ(pOn.lastInt, 5);
  EXPECT_EQ(pOff.lastInt, 0);
  EXPECT_EQ(world.SendMessageUpwards(on, "Ping"), 2);
  EXPECT_EQ(pRoot.pings, 1);
}

TEST_F(CoreTest, AMessageWithTheWrongArgumentTypeIsLoggedNotCalled) {
  GameObject& o = world.CreateObject("o");
  Probe& p = AddProbe(o, "a");
  LogCapture capture;
  Silence silence;
  world.SendMessage(o, "SetNumber", std::string("x"));
  // The text is not converted to a number: the method is skipped and the field keeps its initial
  // 0.
  EXPECT_EQ(p.lastInt, 0);
  EXPECT_TRUE(capture.Contains("takes int, was given string"));
}

TEST(Event, ListenersRunInOrderAndChangesDuringACallAreSafe) {
  Event<int> event;
  std::vector<std::string> calls;
  // Declared before the first listener, which captures it by reference; its real value is assigned
  // only when the second listener is added.
  EventConnection second = 0;
  event.Add([&](int v) {
    calls.push_back("first" + std::to_string(v));
    event.Remove(second);                                                 // at once
    event.Add([&](int w) { calls.push_back("late" + std::to_string(w)); });  // from the next call
  });
  second = event.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
  event(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1"}));
  calls.clear();
  event(2);
  // The "late" listener added during call 1 runs now, while the one added during call 2 has to
  // wait. Removing the second listener again does no harm.
  EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

TEST(Event, AListenerMayRemoveItselfAndOwnersRemoveAllTheirs) {
  Event<> event;
  int calls = 0;
  EventConnection self = 0;
  self = event.Add([&] {
    ++calls;
    event.Remove(self);
  });
  int owner = 0;
  event.Add([&] { ++calls; }, &owner);
  event.Add([&] { ++calls; }, &owner);
  event();
  // One call from the listener that removes itself and two from the owned ones make 3.
  EXPECT_EQ(calls, 3);
  event.RemoveOwner(&owner);
  event();
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(event.empty());
}

TEST(Random, IntegerRangesExcludeTheMaximumAndFloatRangesReachBothEnds) {
  Random random(42);
  bool sawMin = false;
  for (int i = 0; i < 10000; ++i) {
    int v = random.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    sawMin |= v == -3;
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(random.Range(5, 5), 5);
  // A maximum at or below the minimum gives the minimum.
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
      // A step of 0.001 may change the value by at most 0.01, which rules out jumps between
      // neighbouring samples.
      ASSERT_NEAR(n, PerlinNoise(x + 0.001f, y), 0.01f);
    }
}

}  // namespace
}  // namespace engine::testing
