/*
 * Moves capsule characters through a PhysicsWorld and checks where they stop, what they report and
 * that no obstacle is tunnelled through. The fixture lays a thin floor; Walker adds a capsule and
 * settles it, Walk repeats a move and Ramp adds a mesh slope. MoveCharacter takes a displacement
 * for the whole move, not a velocity. Many obstacles have their near face at x = 2, so a blocked
 * capsule is expected at 2 - 0.5 - 0.01 = 1.49. The last test checks that steady frames allocate
 * no memory.
 */
#include "AllocationCounter.h"
#include "TestWorld.h"

#include "engine/physics/TriangleMesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

using test::kStep;
using test::PositionOf;

constexpr float kSkin = 0.01f;   // CharacterDesc's default skin width
constexpr float kRadius = 0.5f;  // the test capsules' radius
// Ninety times the thickness of the fixture's floor, so a move that tested only its end position
// would miss the floor altogether.
constexpr float kPress = -9.0f;  // the downward part of a root-motion move, per frame
// Bullet's sweeps stop a hair before contact, so gaps come out slightly above the skin width.
constexpr float kGap = 5e-3f;

// A thin floor with its top at y = 0; capsules stand with their feet at their origin.
class CharacterWorld : public ::testing::Test {
 protected:
  // Box descriptions take full sizes: 0.1 high around y = -0.05 puts the top at 0.
  void SetUp() override { test::Make(world, test::BoxDesc("floor", {0, -0.05f, 0}, {60, 0.1f, 60})); }

  ColliderId Walker(glm::vec3 feet, int layer = 0) {
    const ColliderId id = test::Character(world, test::CapsuleDesc("walker", feet, layer));
    // Lifts a capsule placed at y = 0 to its resting height of one skin width, and drops one
    // placed up to several units above the ground. Tests can thus start from a grounded character.
    world.MoveCharacter(id, {0, kPress, 0}, kStep);  // settle on the ground
    return id;
  }
  void Walk(ColliderId id, glm::vec3 perStep, int steps) {
    for (int i = 0; i < steps; ++i) world.MoveCharacter(id, perStep, kStep);
  }
  // A ramp rising along +x from x = 2 at `degrees`, 8 units long and 6 wide, as a mesh.
  void Ramp(float degrees) {
    // At 30 degrees the ramp ends at 8 * 0.577 = 4.6, at 60 degrees at 13.9.
    const float rise = 8.0f * std::tan(glm::radians(degrees));
    const std::vector<glm::vec3> vertices{{2, 0, -3}, {2, 0, 3}, {10, rise, -3}, {10, rise, 3}};
    const std::vector<std::uint32_t> indices{0, 1, 2, 1, 3, 2};
    auto built = TriangleMesh::Build(vertices, indices);
    // A failed ASSERT leaves just this helper; the calling test goes on without a ramp.
    ASSERT_TRUE(built.mesh) << built.error;
    // The vertex order decides which way a face looks. A reversed order would turn the ramp's
    // front side to the ground.
    ASSERT_GT(built.mesh->FaceNormal(0).y, 0.0f) << "the ramp should face up";
    ColliderDesc desc;
    desc.shape.kind = ShapeKind::Mesh;
    desc.shape.mesh = built.mesh;
    // The user pointer is not const, hence the cast. A string literal lives as long as the
    // program, so the pointer stays valid.
    desc.user = const_cast<char*>("ramp");
    test::Make(world, desc);
  }

  PhysicsWorld world;
};

TEST_F(CharacterWorld, AFallOfNineUnitsPerFrameLandsOnAThinFloor) {
  // Starts at y = 5, so the first press would end at -4, far below the floor. The later presses
  // start from rest and must neither sink the capsule nor lift it.
  const ColliderId id = test::Character(world, test::CapsuleDesc("walker", {0, 5, 0}));
  EXPECT_FALSE(world.IsGrounded(id));
  for (int i = 0; i < 5; ++i) {
    const CharacterCollisions hit = world.MoveCharacter(id, {0, kPress, 0}, kStep);
    EXPECT_TRUE(hit.below) << i;
    EXPECT_TRUE(world.IsGrounded(id)) << i;
    EXPECT_NEAR(PositionOf(world, id).y, kSkin, 2e-3f) << i;
  }
}

TEST_F(CharacterWorld, VelocityIsTheActualDisplacementOverTheDelta) {
  const ColliderId id = Walker({0, 0, 0});
  // One unit in half a second gives a speed of 2.
  world.MoveCharacter(id, {1, kPress, 0}, 0.5f);
  EXPECT_NEAR(world.CharacterVelocity(id).x, 2.0f, 1e-3f);
  EXPECT_NEAR(world.CharacterVelocity(id).y, 0.0f, 1e-3f) << "pressed onto the floor, not moved down";

  test::Make(world, test::BoxDesc("wall", {2.5f, 1, 0}, {1, 4, 20}));  // face at x = 2
  world.MoveCharacter(id, {3, kPress, 0}, 0.5f);
  EXPECT_NEAR(PositionOf(world, id).x, 2 - kRadius - kSkin, kGap);
  // The capsule gets from 1 to 1.49 although 3 units were asked for, so the speed is 0.49 / 0.5 =
  // 0.98 and not 6.
  EXPECT_NEAR(world.CharacterVelocity(id).x, (2 - kRadius - kSkin - 1) / 0.5f, 5e-3f);
  // Dividing by this delta would give no finite speed, so zero is expected instead.
  world.MoveCharacter(id, {0, kPress, 0}, 0.0f);
  EXPECT_EQ(world.CharacterVelocity(id), glm::vec3(0.0f)) << "no delta, no velocity";
}

TEST_F(CharacterWorld, SlidesAlongAWall) {
  test::Make(world, test::BoxDesc("wall", {2.5f, 1, 0}, {1, 4, 40}));
  const ColliderId id = Walker({0, 0, 0});
  // Ten steps of 0.5 ask for 5 units along z, and almost all of them have to survive the blocked x
  // part.
  Walk(id, {0.5f, -0.2f, 0.5f}, 10);
  const glm::vec3 at = PositionOf(world, id);
  EXPECT_NEAR(at.x, 2 - kRadius - kSkin, kGap);
  EXPECT_GT(at.z, 4.9f) << "the blocked part is dropped, the part along the wall kept";
  EXPECT_TRUE(world.IsGrounded(id));
}

TEST_F(CharacterWorld, StopsInACorner) {
  test::Make(world, test::BoxDesc("east", {2.5f, 1, 0}, {1, 4, 40}));
  test::Make(world, test::BoxDesc("north", {0, 1, 2.5f}, {40, 4, 1}));
  const ColliderId id = Walker({0, 0, 0});
  // One even push and two that lean toward one wall: sliding along either wall must not squeeze
  // the capsule into the other.
  for (const glm::vec3 push :
       {glm::vec3(0.5f, -0.2f, 0.5f), glm::vec3(0.7f, -0.2f, 0.2f), glm::vec3(0.2f, -0.2f, 0.7f)}) {
    Walk(id, push, 10);
    const glm::vec3 at = PositionOf(world, id);
    EXPECT_NEAR(at.x, 2 - kRadius - kSkin, kGap);
    EXPECT_NEAR(at.z, 2 - kRadius - kSkin, kGap);
  }
}

TEST_F(CharacterWorld, NeverPassesThroughAThinWallAtSpeed) {
  test::Make(world, test::BoxDesc("sheet", {3, 1, 0}, {0.02f, 4, 40}));
  const ColliderId id = Walker({0, 0, 0});
  for (int i = 0; i < 10; ++i) {
    // A single move is 3000 times the sheet's thickness of 0.02. The small z part makes the hit
    // slightly oblique.
    world.MoveCharacter(id, {60, kPress, 0.1f}, kStep);
    ASSERT_LT(PositionOf(world, id).x, 3 - kRadius) << "move " << i;
  }
  // Placed on the far side without a sweep, to try the same sheet from behind.
  world.SetPose(id, PhysicsPose{{6, 0, 0}});
  world.MoveCharacter(id, {-60, -10 * kStep, 0}, kStep);
  EXPECT_GT(PositionOf(world, id).x, 3 + kRadius) << "nor from the other side";
}

TEST_F(CharacterWorld, WalksUpAWalkableSlope) {
  Ramp(30);
  const ColliderId id = Walker({0, 0, 0});
  // 60 steps of 0.1 ask for x = 6. The slope there is 4 * 0.577 = 2.3 high, and reaching x = 6
  // shows that climbing does not cost horizontal distance.
  Walk(id, {0.1f, -10 * kStep, 0}, 60);
  const glm::vec3 at = PositionOf(world, id);
  EXPECT_NEAR(at.x, 6.0f, 0.05f);
  EXPECT_GT(at.y, 2.0f);
  EXPECT_TRUE(world.IsGrounded(id));
}

TEST_F(CharacterWorld, CannotClimbASlopeSteeperThanTheLimit) {
  Ramp(60);
  const ColliderId id = Walker({0, 0, 0});
  // The same moves that reach x = 6 on the 30 degree ramp; here they must end at the slope's foot.
  Walk(id, {0.1f, -10 * kStep, 0}, 60);
  const glm::vec3 at = PositionOf(world, id);
  EXPECT_LT(at.x, 2.2f);
  EXPECT_LT(at.y, 0.35f) << "at most the rounded foot rests on the slope's foot";
}

TEST_F(CharacterWorld, StopsOnASlopeWithoutSliding) {
  Ramp(30);
  // The ramp is 3 * 0.577 = 1.7 high at x = 5, so the capsule starts in the air above it and the
  // settling move lands it on the slope.
  const ColliderId id = Walker({5, 4, 0});
  const glm::vec3 landed = PositionOf(world, id);
  EXPECT_TRUE(world.IsGrounded(id));
  // Each press has a part that points down the slope. Following it even slightly would add up over
  // 20 moves.
  Walk(id, {0, kPress, 0}, 20);
  EXPECT_NEAR(glm::distance(PositionOf(world, id), landed), 0.0f, 1e-3f);
}

TEST_F(CharacterWorld, ClimbsLedgesUpToTheStepOffset) {
  test::Make(world, test::BoxDesc("step", {3, 0.1f, 0}, {2, 0.2f, 6}));     // 0.2 high at x 2..4
  // Around z = 10, clear of the low step around z = 0, so each walker meets just one obstacle.
  test::Make(world, test::BoxDesc("ledge", {3, 0.25f, 10}, {2, 0.5f, 6}));  // 0.5 high at x 2..4
  const ColliderId low = Walker({0, 0, 0});
  const ColliderId high = Walker({0, 0, 10});
  // 60 steps of 0.05 end at x = 3, the middle of the step, if climbing loses nothing.
  Walk(low, {0.05f, -10 * kStep, 0}, 60);
  Walk(high, {0.05f, -10 * kStep, 0}, 60);
  EXPECT_NEAR(PositionOf(world, low).x, 3.0f, 0.01f);
  EXPECT_NEAR(PositionOf(world, low).y, 0.2f + kSkin, 2e-3f);
  // The failed step may leave the capsule touching the ledge instead of a skin away.
  EXPECT_LE(PositionOf(world, high).x, 2 - kRadius + 1e-4f);
  EXPECT_GT(PositionOf(world, high).x, 2 - kRadius - kSkin - kGap);
  EXPECT_NEAR(PositionOf(world, high).y, kSkin, 2e-3f);
}

TEST_F(CharacterWorld, CapsulesBlockEachOther) {
  const ColliderId mover = Walker({0, 0, 0});
  const ColliderId standing = Walker({2, 0, 0});
  // Moving 3 units would carry the mover past the other capsule. It has to stop two radii and a
  // skin short of it, at 0.99.
  world.MoveCharacter(mover, {3, kPress, 0}, kStep);
  EXPECT_NEAR(PositionOf(world, mover).x, 2 - 2 * kRadius - kSkin, kGap);
  EXPECT_EQ(PositionOf(world, standing).x, 2.0f) << "not pushed";
}

TEST_F(CharacterWorld, SettingThePoseTeleports) {
  test::Make(world, test::BoxDesc("wall", {2.5f, 1, 0}, {1, 4, 40}));
  const ColliderId id = Walker({0, 0, 0});
  world.SetPose(id, PhysicsPose{{6, 0.5f, 0}});
  EXPECT_EQ(PositionOf(world, id), glm::vec3(6, 0.5f, 0)) << "through the wall, no sweep";
  // Being grounded is not carried over from the old place; the next move has to find the ground
  // again.
  EXPECT_FALSE(world.IsGrounded(id));
  // No world step is run between the teleport and this ray.
  const auto hit = world.Raycast({6, 5, 0}, {0, -1, 0}, 10, test::kAll);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider, id) << "queries see the capsule at once";
  EXPECT_STREQ(static_cast<const char*>(hit->user), "walker");
  world.MoveCharacter(id, {0, kPress, 0}, kStep);
  EXPECT_TRUE(world.IsGrounded(id));
}

TEST_F(CharacterWorld, IsPushedOutOfWhatItWasTeleportedInto) {
  test::Make(world, test::BoxDesc("crate", {0.8f, 1, 0}, {1, 2, 2}));  // x 0.3..1.3
  const ColliderId id = Walker({-2, 0, 0});
  world.SetPose(id, PhysicsPose{{0, 0, 0}});  // overlaps the crate by 0.2
  // The move points straight down, so the way out to negative x comes from resolving the overlap
  // and not from the move.
  world.MoveCharacter(id, {0, kPress, 0}, kStep);
  EXPECT_LE(PositionOf(world, id).x, 0.3f - kRadius + 1e-3f);
  EXPECT_TRUE(world.IsGrounded(id));
}

TEST_F(CharacterWorld, ACeilingStopsTheUpwardPart) {
  test::Make(world, test::BoxDesc("ceiling", {0, 3.5f, 0}, {10, 1, 10}));  // underside at 3
  const ColliderId id = Walker({0, 0, 0});
  const CharacterCollisions hit = world.MoveCharacter(id, {0, 5, 0}, kStep);
  EXPECT_TRUE(hit.above);
  // The capsule is 2 high and its origin is at its feet, so they stop at 3 - 2 - 0.01 = 0.99
  // although 5 was asked for.
  EXPECT_NEAR(PositionOf(world, id).y, 3 - 2 - kSkin, kGap);
  EXPECT_FALSE(world.IsGrounded(id));
}

TEST_F(CharacterWorld, LayersThatDoNotCollideAreWalkedThrough) {
  LayerTable layers;
  layers.SetCollides(0, 6, false);
  world.SetLayerTable(layers);
  test::Make(world, test::BoxDesc("wall", {2.5f, 1, 0}, {1, 4, 40}));
  // Made without Walker, whose downward settling move would take a capsule that ignores the floor
  // far below it.
  const ColliderId ghost = test::Character(world, test::CapsuleDesc("ghost", {0, 0.5f, 0}, 6));
  world.MoveCharacter(ghost, {5, 0, 0}, kStep);
  EXPECT_NEAR(PositionOf(world, ghost).x, 5.0f, 1e-4f) << "and the floor does not hold it either";
}

TEST_F(CharacterWorld, SteadyMovesAndStepsAllocateNothing) {
  test::Make(world, test::BoxDesc("wall", {2.5f, 1, 0}, {1, 4, 40}));
  // The last two walkers start inside this zone, so trigger overlaps are part of the measured
  // frames.
  test::Trigger(world, test::BoxDesc("zone", {0, 1, 0}, {6, 2, 6}));
  std::vector<ColliderId> walkers;
  // 1.5 apart with a diameter of 1, so the capsules start without touching each other.
  for (int i = 0; i < 6; ++i) walkers.push_back(Walker({-8.0f + 1.5f * i, 0, -2}));
  auto frame = [&](int n) {
    // The sine moves the walkers up to about 6 units along x and back, enough to press the
    // foremost one, which starts at x = -0.5, against the wall.
    for (const ColliderId id : walkers) world.MoveCharacter(id, {0.3f * std::sin(n * 0.1f), kPress, 0.05f}, kStep);
    world.Step(kStep);
  };
  // The first 20 frames let buffers grow to their working size. The counter is created after them,
  // and n runs on so that the motion continues without a jump.
  for (int n = 0; n < 20; ++n) frame(n);
  test::AllocationCounter counter;
  for (int n = 20; n < 60; ++n) frame(n);
  EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace
}  // namespace engine
