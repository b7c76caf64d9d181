/*
 * Places capsules and bodies in and around trigger volumes and compares the events of each step
 * with the expected lines of text. The fixture builds a floor and one trigger box, and StepEvents
 * both advances the world and returns what that step reported, so the order and number of its
 * calls are part of each test. An overlap is reported as Enter in its first step and as Stay in
 * later ones; Exit comes only when the two separate, not when one is disabled or destroyed.
 */
#include "TestWorld.h"

#include "engine/core/Log.h"

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using test::kStep;
using test::NameOf;

// A trigger box "zone" around (0, 1, 0) on a floor; capsules stand with their feet at y = 0.
class TriggerWorld : public ::testing::Test {
 protected:
  // The zone spans -1 to 1 in x and z and 0 to 2 in y, just above the floor's top. It is created
  // before any trigger a test adds, which matters where the order of events is compared.
  void SetUp() override {
    floor = test::Make(world, test::BoxDesc("floor", {0, -0.5f, 0}, {40, 1, 40}));
    zone = test::Trigger(world, test::BoxDesc("zone", {0, 1, 0}, {2, 2, 2}));
  }

  // The events of one step, as "Enter zone walker".
  std::vector<std::string> StepEvents() {
    // Every call costs one step: two calls in a row on the same overlap give Enter and then Stay.
    world.Step(kStep);
    std::vector<std::string> lines;
    for (const TriggerEvent& event : world.TriggerEvents()) {
      const char* phase = event.phase == TriggerPhase::Enter  ? "Enter"
                          : event.phase == TriggerPhase::Stay ? "Stay"
                                                              : "Exit";
      // The user pointers are read as C strings, which holds only because the colliders here carry
      // their names as user data.
      lines.push_back(std::string(phase) + " " + static_cast<const char*>(event.triggerUser) + " " +
                      static_cast<const char*>(event.otherUser));
      // Guards against an event whose trigger id and user pointer belong to different colliders.
      EXPECT_STREQ(NameOf(world, event.trigger), static_cast<const char*>(event.triggerUser));
    }
    return lines;
  }

  using Lines = std::vector<std::string>;
  PhysicsWorld world;
  ColliderId floor, zone;
};

TEST_F(TriggerWorld, EnterThenStayEveryStepThenExit) {
  const ColliderId walker = test::Character(world, test::CapsuleDesc("walker", {10, 0, 0}));
  EXPECT_EQ(StepEvents(), Lines{});

  world.SetPose(walker, PhysicsPose{{0, 0, 0}});  // teleported in
  EXPECT_EQ(StepEvents(), Lines{"Enter zone walker"});
  EXPECT_EQ(StepEvents(), Lines{"Stay zone walker"});
  EXPECT_EQ(StepEvents(), Lines{"Stay zone walker"});

  // Ten moves of 0.5 bring the capsule to x = 5, well past the zone's side at x = 1. No world step
  // runs in between, so the next one sees only the final place and reports a single Exit.
  for (int i = 0; i < 10; ++i) world.MoveCharacter(walker, {0.5f, -0.1f, 0}, kStep);  // walks out
  EXPECT_EQ(StepEvents(), Lines{"Exit zone walker"});
  EXPECT_EQ(StepEvents(), Lines{});

  for (int i = 0; i < 10; ++i) world.MoveCharacter(walker, {-0.5f, -0.1f, 0}, kStep);  // walks back in
  EXPECT_EQ(StepEvents(), Lines{"Enter zone walker"});
}

TEST_F(TriggerWorld, ATriggerSpawnedOrMovedOntoSomethingGivesEnter) {
  test::Character(world, test::CapsuleDesc("walker", {10, 0, 0}));
  test::Trigger(world, test::SphereDesc("pickup", {10, 0.5f, 0}, 0.5f));
  EXPECT_EQ(StepEvents(), Lines{"Enter pickup walker"}) << "spawned under the capsule";

  // The moved zone now covers x from 9 to 11 and so contains the walker too. Events are grouped by
  // trigger, not by phase: the zone's Enter precedes the pickup's Stay.
  world.SetPose(zone, PhysicsPose{{10, 1, 0}});
  EXPECT_EQ(StepEvents(), (Lines{"Enter zone walker", "Stay pickup walker"})) << "the older trigger reports first";
}

TEST_F(TriggerWorld, DestroyingOrDisablingSynthesisesNoExit) {
  const ColliderId walker = test::Character(world, test::CapsuleDesc("walker", {0, 0, 0}));
  // Placed about 1.03 units from the walker but still inside the zone, whose side is at z = 1.
  const ColliderId other = test::Character(world, test::CapsuleDesc("other", {0.5f, 0, 0.9f}));
  EXPECT_EQ(StepEvents(), (Lines{"Enter zone walker", "Enter zone other"}));

  // Both capsules were inside in the previous step, so a plain comparison of old and new overlaps
  // would yield two Exit events here.
  world.SetEnabled(walker, false);
  world.Destroy(other);
  EXPECT_EQ(StepEvents(), Lines{});

  // Disabling also forgot the pair, so the return counts as a new Enter and not as a Stay.
  world.SetEnabled(walker, true);
  EXPECT_EQ(StepEvents(), Lines{"Enter zone walker"}) << "re-enabled inside the trigger";
}

TEST_F(TriggerWorld, ABodyRestingAsleepInATriggerKeepsStaying) {
  // The centre is one radius above the floor, so the ball starts at rest and can fall asleep
  // during the 300 steps that follow.
  const ColliderId ball = test::Body(world, test::SphereDesc("ball", {0, 0.5f, 0}, 0.5f));
  EXPECT_EQ(StepEvents(), Lines{"Enter zone ball"});
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(StepEvents(), Lines{"Stay zone ball"}) << "step " << i;
  }
  int sleeping = 0;
  // Bullet's own object list is read because sleep is the condition being tested. Static objects
  // are left out of the count, since they may carry the sleeping state as well.
  const btCollisionObjectArray& objects = world.BulletWorld().getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i)
    sleeping += objects[i]->getActivationState() == ISLAND_SLEEPING && !objects[i]->isStaticObject();
  EXPECT_EQ(sleeping, 1) << "the ball should have fallen asleep for this test to mean anything";
  EXPECT_NEAR(test::PositionOf(world, ball).y, 0.5f, 0.05f);
}

TEST_F(TriggerWorld, OnlyBodiesAndCapsulesOnCollidingLayersReport) {
  test::Make(world, test::BoxDesc("crate", {0, 1, 0}, {1, 1, 1}));      // static collider
  test::Trigger(world, test::BoxDesc("volume", {0, 1, 0}, {1, 1, 1}));  // another trigger
  LayerTable layers;
  // Layers 0 and 5 no longer collide, and the ghost is made on layer 5 inside the zone.
  layers.SetCollides(0, 5, false);
  world.SetLayerTable(layers);
  test::Character(world, test::CapsuleDesc("ghost", {0, 0, 0}, 5));  // ignored layer
  EXPECT_EQ(StepEvents(), Lines{});

  // The counterpart to the silence above: a real body in the same place is reported by both
  // triggers, the older one first. The ball reaches from 0 to 1 in y and the volume starts at 0.5.
  test::Body(world, test::SphereDesc("ball", {0, 0.5f, 0}, 0.5f), 1.0f, false);
  EXPECT_EQ(StepEvents(), (Lines{"Enter zone ball", "Enter volume ball"}));
}

TEST_F(TriggerWorld, ChangingTheLayerTableKeepsOverlappingPairsStaying) {
  test::Character(world, test::CapsuleDesc("walker", {0, 0, 0}));
  EXPECT_EQ(StepEvents(), Lines{"Enter zone walker"});
  LayerTable layers;
  // The pair 3 and 4 has nothing to do with the walker. Replacing the table must not drop existing
  // overlaps, or the next step would report Enter again.
  layers.SetCollides(3, 4, false);
  world.SetLayerTable(layers);
  EXPECT_EQ(StepEvents(), Lines{"Stay zone walker"});
}

}  // namespace
}  // namespace engine
