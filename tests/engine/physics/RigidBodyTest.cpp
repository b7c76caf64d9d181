/*
 * Each test builds its own PhysicsWorld, places bodies through the test helpers, advances it in
 * steps of kStep and reads velocities and poses back. Expected values are worked out by hand from
 * mass, force and step length; fifty steps make one second, so a step is 0.02 s. Tests of pure
 * motion switch gravity off so that nothing else changes the velocity, while those with a floor
 * run long enough for the body to settle first. The last test covers calls and descriptions that
 * the world refuses with a log line.
 */
#include "TestWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/TriangleMesh.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::kStep;

// Tolerance for velocities that follow directly from the step length; settled positions get looser
// bounds because contacts leave a small gap or overlap.
constexpr float kTight = 1e-4f;

// Rounds to four decimals so that EXPECT_EQ can compare whole vectors: 0.099998 and 0.1 both
// become 0.1. A computed expectation goes through it as well, or its own float error would break
// the equality.
glm::vec3 Near(const glm::vec3& v) { return glm::round(v * 1e4f) / 1e4f; }

TEST(RigidBody, AForceActsForOneStepOnly) {
  PhysicsWorld world;
  const ColliderId body = test::Body(world, test::SphereDesc("ball", {0, 0, 0}, 0.5f), 2.0f, false);
  world.AddForce(body, {10, 0, 0});
  world.AddForce(body, {0, 0, -4});  // forces of one step add up
  world.Step(kStep);
  // The forces sum to (10, 0, -4); divided by mass 2 and multiplied by 0.02 s this gives (0.1, 0,
  // -0.04).
  EXPECT_EQ(Near(world.Velocity(body)), Near(glm::vec3(10, 0, -4) / 2.0f * kStep));
  world.Step(kStep);
  EXPECT_EQ(Near(world.Velocity(body)), Near(glm::vec3(10, 0, -4) / 2.0f * kStep)) << "cleared after its step";
}

TEST(RigidBody, GravityAcceleratesUnlessTurnedOff) {
  PhysicsWorld world;
  const ColliderId falling = test::Body(world, test::SphereDesc("falling", {0, 0, 0}, 0.5f));
  const ColliderId floating = test::Body(world, test::SphereDesc("floating", {5, 0, 0}, 0.5f), 1.0f, false);
  // Ten steps are 0.2 s, so the speed reaches about -1.96 and the drop is roughly 0.2 units. The
  // position bound of -0.1 is loose on purpose, as the exact drop depends on how the solver
  // integrates.
  for (int i = 0; i < 10; ++i) world.Step(kStep);
  EXPECT_NEAR(world.Velocity(falling).y, -9.81f * 10 * kStep, kTight);
  EXPECT_LT(test::PositionOf(world, falling).y, -0.1f);
  EXPECT_EQ(world.Velocity(floating), glm::vec3(0.0f));

  // Turning gravity off stops the acceleration but keeps the speed already gained.
  world.SetUseGravity(falling, false);
  const float before = world.Velocity(falling).y;
  world.Step(kStep);
  EXPECT_NEAR(world.Velocity(falling).y, before, kTight);

  // The floating body still has zero velocity, so the 0.1 it gains along z comes entirely from
  // this one step under the new gravity.
  world.SetGravity({0, 0, 5});
  world.SetUseGravity(floating, true);
  world.Step(kStep);
  EXPECT_NEAR(world.Velocity(floating).z, 5 * kStep, kTight);
}

TEST(RigidBody, VelocitiesAreSetAndReadInUnitsAndDegreesPerSecond) {
  PhysicsWorld world;
  const ColliderId body = test::Body(world, test::SphereDesc("ball", {0, 0, 0}, 0.5f), 1.0f, false);
  world.SetVelocity(body, {1, 2, 3});
  world.SetAngularVelocity(body, {0, 90, 0});
  EXPECT_EQ(Near(world.Velocity(body)), glm::vec3(1, 2, 3));
  EXPECT_EQ(Near(world.AngularVelocity(body)), glm::vec3(0, 90, 0));
  for (int i = 0; i < 50; ++i) world.Step(kStep);  // one second
  // After exactly one second the position equals the velocity in numbers, and 90 degrees per
  // second has become a quarter turn. The axis check also settles the direction: a turn the other
  // way would give an axis y of -1.
  const PhysicsPose pose = *world.Pose(body);
  EXPECT_NEAR(glm::distance(pose.position, glm::vec3(1, 2, 3)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::degrees(glm::angle(pose.rotation)), 90.0f, 0.5f);
  EXPECT_NEAR(glm::axis(pose.rotation).y, 1.0f, 1e-3f);
}

TEST(RigidBody, AForceAtAPositionPushesAndTurns) {
  PhysicsWorld world;
  const ColliderId body = test::Body(world, test::SphereDesc("ball", {0, 0, 0}, 0.5f), 1.0f, false);
  // The body sits at the origin, so the lever arm is (1, 0, 0). The point lies outside the 0.5
  // radius; the arm is not cut down to the surface.
  world.AddForceAtPosition(body, {0, 0, 10}, {1, 0, 0});
  world.Step(kStep);
  // The linear part is the same as for a central force: 10 * 0.02 = 0.2 along z. The turning part
  // below comes to -2 radians per second, about -114.6 degrees.
  EXPECT_EQ(Near(world.Velocity(body)), Near(glm::vec3(0, 0, 10 * kStep)));
  // Torque (1, 0, 0) x (0, 0, 10) = (0, -10, 0) on a solid sphere of inertia 2/5 m r^2 = 0.1.
  EXPECT_NEAR(world.AngularVelocity(body).y, glm::degrees(-10.0f / 0.1f * kStep), 0.01f);
}

TEST(RigidBody, AnExplosionPushesAwayAndUpwards) {
  PhysicsWorld world;
  // The distance from the origin is 5, which makes the horizontal direction (0.6, 0, 0.8).
  const ColliderId aside = test::Body(world, test::SphereDesc("aside", {3, 0, 4}, 0.5f), 1.0f, false);
  const ColliderId atCentre = test::Body(world, test::SphereDesc("centre", {20, 0, 0}, 0.5f), 2.0f, false);
  world.AddPushFrom(aside, {0, 0, 0}, 10.0f);
  world.AddPushFrom(atCentre, {20, 0, 0}, 10.0f);
  world.Step(kStep);
  // A full unit upwards is added to the direction without normalising again, and distance does not
  // weaken the push: (0.12, 0.2, 0.16) at mass 1.
  EXPECT_EQ(Near(world.Velocity(aside)), Near(glm::vec3(0.6f, 1.0f, 0.8f) * 10.0f * kStep));
  // A body exactly at the centre has no direction away from it, so only the upward part remains:
  // 10 / 2 * 0.02 = 0.1. A division by the zero distance would show up here as NaN.
  EXPECT_EQ(Near(world.Velocity(atCentre)), Near(glm::vec3(0, 10.0f / 2.0f * kStep, 0)));
}

TEST(RigidBody, BodiesCollideWithTheLevelAndFollowScale) {
  PhysicsWorld world;
  // The box is one unit high and centred at -0.5, which puts its top at y = 0; a resting sphere's
  // centre height then equals its radius.
  test::Make(world, test::BoxDesc("floor", {0, -0.5f, 0}, {20, 1, 20}));
  const ColliderId ball = test::Body(world, test::SphereDesc("ball", {0, 3, 0}, 0.5f));
  for (int i = 0; i < 150; ++i) world.Step(kStep);
  EXPECT_NEAR(test::PositionOf(world, ball).y, 0.5f, 0.02f);

  // Starting from the current pose changes the scale alone. The grown sphere overlaps the floor by
  // 0.5 at first, so the solver has to push it up to its new rest height.
  PhysicsPose grown = *world.Pose(ball);
  grown.scale = glm::vec3(2.0f);
  world.SetPose(ball, grown);
  for (int i = 0; i < 150; ++i) world.Step(kStep);
  EXPECT_NEAR(test::PositionOf(world, ball).y, 1.0f, 0.02f) << "the scaled sphere has radius 1";
}

TEST(RigidBody, AMeshFloorRescaledUnderABodyKeepsHoldingIt) {
  PhysicsWorld world;
  const std::vector<glm::vec3> vertices{{-5, 0, -5}, {-5, 0, 5}, {5, 0, -5}, {5, 0, 5}};
  // Both triangles are wound so that their normals point up, and they share the diagonal from
  // vertex 1 to vertex 2. The ball at (3, 3) lands well inside the second one.
  const std::vector<std::uint32_t> indices{0, 1, 2, 2, 1, 3};
  ColliderDesc floor;
  floor.shape.kind = ShapeKind::Mesh;
  floor.shape.mesh = TriangleMesh::Build(vertices, indices).mesh;
  const ColliderId ground = test::Make(world, floor);
  const ColliderId ball = test::Body(world, test::SphereDesc("ball", {3, 1, 3}, 0.5f));
  for (int i = 0; i < 100; ++i) world.Step(kStep);
  // An assertion, because rescaling says nothing unless the ball is already resting on the mesh.
  ASSERT_NEAR(test::PositionOf(world, ball).y, 0.5f, 0.02f);
  // Doubling x and z leaves the surface at y = 0, so the ball should not notice. A stale contact
  // or outdated mesh bounds would let it drop.
  world.SetPose(ground, PhysicsPose{{0, 0, 0}, glm::identity<glm::quat>(), {2, 1, 2}});
  for (int i = 0; i < 100; ++i) world.Step(kStep);
  EXPECT_NEAR(test::PositionOf(world, ball).y, 0.5f, 0.02f);
}

TEST(RigidBody, AFastBodyDoesNotPassThroughAThinWall) {
  PhysicsWorld world;
  test::Make(world, test::BoxDesc("wall", {5, 0, 0}, {0.05f, 4, 4}));
  const ColliderId shot = test::Body(world, test::SphereDesc("shot", {0, 0, 0}, 0.1f), 0.1f, false);
  // Checked only at the end of each step, the ball would be at x = 0, 4 and 8 and never touch a
  // wall 0.05 thick at x = 5. The test therefore depends on the path between steps being checked.
  world.SetVelocity(shot, {200, 0, 0});  // 4 units per step
  for (int i = 0; i < 10; ++i) world.Step(kStep);
  EXPECT_LT(test::PositionOf(world, shot).x, 5.0f);
}

TEST(RigidBody, RemovingTheGroundWakesABodyAtRest) {
  PhysicsWorld world;
  const ColliderId floor = test::Make(world, test::BoxDesc("floor", {0, -0.5f, 0}, {20, 1, 20}));
  const ColliderId box = test::Body(world, test::BoxDesc("box", {0, 0.5f, 0}, {1, 1, 1}));
  for (int i = 0; i < 200; ++i) world.Step(kStep);  // long enough to fall asleep
  world.Destroy(floor);
  // A free fall of 0.6 s from 0.5 ends near -1.3, so the box has to wake almost at once; left
  // asleep it would still be at 0.5.
  for (int i = 0; i < 30; ++i) world.Step(kStep);
  EXPECT_LT(test::PositionOf(world, box).y, -1.0f);
}

TEST(RigidBody, BodiesAndCapsulesIgnoreEachOther) {
  PhysicsWorld world;
  test::Make(world, test::BoxDesc("floor", {0, -0.5f, 0}, {20, 1, 20}));
  const ColliderId walker = test::Character(world, test::CapsuleDesc("walker", {0, 0, 0}));
  const ColliderId ball = test::Body(world, test::SphereDesc("ball", {0, 4, 0}, 0.3f));
  for (int i = 0; i < 100; ++i) world.Step(kStep);
  EXPECT_NEAR(test::PositionOf(world, ball).y, 0.3f, 0.02f) << "fell through the capsule onto the floor";

  const ColliderId crate = test::Body(world, test::BoxDesc("crate", {2, 0.5f, 0}, {1, 1, 1}));
  // The crate settles before its position is recorded, so a later difference can only come from
  // the walker.
  for (int i = 0; i < 10; ++i) world.Step(kStep);
  const glm::vec3 crateBefore = test::PositionOf(world, crate);
  // One move from x = 0 to x = 4 leads straight through the crate, which spans 1.5 to 2.5. The
  // small downward part presses the capsule onto the floor.
  world.MoveCharacter(walker, {4, -0.1f, 0}, kStep);
  EXPECT_NEAR(test::PositionOf(world, walker).x, 4.0f, 1e-3f) << "not blocked by the body";
  // A push might show only once the solver has run, hence the extra steps before comparing.
  for (int i = 0; i < 10; ++i) world.Step(kStep);
  EXPECT_NEAR(glm::distance(test::PositionOf(world, crate), crateBefore), 0.0f, 1e-3f) << "not pushed";
}

TEST(RigidBody, BodyCallsOnOtherCollidersLog) {
  // The errors below are expected, so they are kept off the console; LogCapture still receives
  // them. The checks are EXPECT, not ASSERT, so a failure still reaches the line that turns the
  // console back on.
  SetConsoleLogging(false);
  PhysicsWorld world;
  const ColliderId wall = test::Make(world, test::BoxDesc("wall", {0, 0, 0}, {1, 1, 1}));
  LogCapture log;
  world.AddForce(wall, {1, 0, 0});
  EXPECT_TRUE(log.Contains("physics: AddForce: the collider has no rigid body"));
  ColliderDesc weightless = test::SphereDesc("weightless", {0, 0, 0}, 1.0f);
  // The mass is looked at because a body is requested; creation then returns an empty result
  // instead of a collider.
  weightless.hasBody = true;
  weightless.body.mass = 0.0f;
  EXPECT_FALSE(world.CreateCollider(weightless).has_value());
  EXPECT_TRUE(log.Contains("body mass must be positive"));
  SetConsoleLogging(true);
}

}  // namespace
}  // namespace engine
