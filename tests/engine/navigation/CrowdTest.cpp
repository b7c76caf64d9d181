/*
 * Runs simulated agents over a walled test arena at a fixed step and checks how they plan, walk,
 * avoid each other and stop. A test adds agents to the fixture's crowd, gives them destinations
 * and calls Update, usually through Run, which watches a condition after every step. An agent has
 * a simulated position that the crowd steers and a pose that follows it only when position updates
 * are on. With them off, the test plays the body and writes its position back. Limits in the
 * checks are mostly tolerances, since avoidance and braking make exact end points unpredictable.
 */
#include "engine/navigation/Crowd.h"

#include "engine/core/Log.h"
#include "tests/engine/navigation/TestArena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace engine {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// Distance on the ground plane; height is left out, so the mesh surface lying slightly off the
// floor does not count.
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// Heading in degrees from -180 to 180: +z is 0, +x is 90 and -x is -90. Tests that compare two
// headings have to allow for the jump at 180.
float Yaw(const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0.0f, 0.0f, 1.0f);
  return glm::degrees(std::atan2(forward.x, forward.z));
}

class CrowdTest : public ::testing::Test {
 protected:
  // Each test gets its own crowd. Agents are locals of the test body, so they normally go before
  // the crowd does; one test below reverses that on purpose.
  void SetUp() override {
    ASSERT_TRUE(testing::ArenaMesh());
    crowd_ = Crowd::Create(testing::ArenaMesh());
    ASSERT_TRUE(crowd_);
  }
  // Updates for `seconds`, calling `each` after every update; stops early when it returns false.
  void Run(
      float seconds, const std::function<bool()>& each = [] { return true; }) {
    // The number of updates is cut to a whole number, so 12 seconds is about 720 steps. Running
    // out of time is not a failure in itself, which is why callers check hasArrived afterwards.
    for (int frame = 0; frame < static_cast<int>(seconds / kStep); ++frame) {
      crowd_->Update(kStep);
      if (!each()) return;
    }
  }
  std::unique_ptr<Crowd> crowd_;
};

TEST_F(CrowdTest, AnAgentWalksAroundTheWallThroughTheGapAndArrives) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f});
  ASSERT_TRUE(agent->SetDestination({-3.0f, 0.0f, 5.0f}));
  glm::vec3 previous = agent->position();
  bool crossedWall = false;
  Run(12.0f, [&] {
    // Each step is tested as a segment from the previous position, so a jump through the wall
    // within one update would be caught too.
    crossedWall = crossedWall || testing::CrossesWall(previous, agent->position());
    previous = agent->position();
    return !agent->hasArrived();
  });
  EXPECT_TRUE(agent->hasArrived());
  EXPECT_FALSE(crossedWall);
  EXPECT_LT(Flat(agent->position(), {-3.0f, 0.0f, 5.0f}), 0.1f);
  EXPECT_FALSE(agent->hasPath());
  // One more update after arrival, so the velocity checked is one planned for an agent that has
  // already finished.
  crowd_->Update(kStep);
  EXPECT_EQ(agent->desiredVelocity(), glm::vec3(0.0f)) << "arrived and alone: no push";
}

TEST_F(CrowdTest, DesiredVelocityIsZeroWithoutADestinationAndFollowsThePathWithOne) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f});
  crowd_->Update(kStep);
  EXPECT_EQ(agent->desiredVelocity(), glm::vec3(0.0f));
  agent->SetDestination({-3.0f, 0.0f, 5.0f});
  crowd_->Update(kStep);
  const glm::vec3 desired = agent->desiredVelocity();
  // The length is close to full speed on the first update, so the desired velocity is not limited
  // by acceleration the way the actual motion is.
  EXPECT_NEAR(glm::length(desired), agent->params().speed, 0.05f);
  EXPECT_GT(desired.x, 0.0f) << "it heads for the gap at positive x, not straight at the wall";
  EXPECT_EQ(desired.y, 0.0f);
}

TEST_F(CrowdTest, StoppingDistanceEndsTheWalkEarly) {
  CrowdAgentParams params;
  params.stoppingDistance = 2.0f;
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-6.0f, 0.0f, -5.0f}, params);
  agent->SetDestination({4.0f, 0.0f, -5.0f});
  Run(8.0f, [&] { return !agent->hasArrived(); });
  ASSERT_TRUE(agent->hasArrived());
  EXPECT_EQ(agent->desiredVelocity(), glm::vec3(0.0f));
  // The walk is 10 units long and should end about 2 short. The lower bound of 1.5 catches an
  // agent that ignores the distance or brakes far too late.
  const float left = Flat(agent->position(), agent->destination());
  EXPECT_LE(left, 2.0f + 0.01f);
  EXPECT_GT(left, 1.5f);
}

struct ProjectionCase {
  const char* name;
  glm::vec3 target;
  float arrivalTolerance;  // avoidance keeps agents off the mesh edge, so edge points end sooner
};

class CrowdDestinationProjection : public CrowdTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CrowdDestinationProjection, LandsOnTheMeshAndIsWalkedTo) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f});
  ASSERT_TRUE(agent->SetDestination(GetParam().target));
  const glm::vec3 onMesh = agent->destination();
  // Even the target 6 units up has to come down to the floor.
  EXPECT_LT(onMesh.y, 0.2f);
  // The mesh keeps an agent's radius away from the wall, so no point on it is nearer to z = 0 than
  // the wall's half thickness plus that radius. One cell is taken off because the mesh edge
  // follows the grid it was built on.
  const float clearance = testing::kWallHalfThickness + testing::ArenaSettings().agentRadius;
  EXPECT_GE(std::abs(onMesh.z), clearance - testing::ArenaSettings().cellSize);
  Run(12.0f, [&] { return !agent->hasArrived(); });
  EXPECT_TRUE(agent->hasArrived());
  EXPECT_LT(Flat(agent->position(), onMesh), GetParam().arrivalTolerance);
}

// The lambda makes each case's name the end of its test name, so names must be unique and without
// spaces.
INSTANTIATE_TEST_SUITE_P(Cases, CrowdDestinationProjection,
                         ::testing::Values(ProjectionCase{"HighAboveTheFloor", {-5.0f, 6.0f, 5.0f}, 0.1f},
                                           ProjectionCase{"InsideTheWall", {-5.0f, 1.0f, 0.1f}, 0.5f},
                                           ProjectionCase{"BeyondTheFloorEdge", {-5.0f, 0.0f, 15.0f}, 0.5f}),
                         [](const ::testing::TestParamInfo<ProjectionCase>& p) { return p.param.name; });

TEST_F(CrowdTest, ADestinationFarFromAnyMeshIsIgnored) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f});
  ASSERT_TRUE(agent->SetDestination({-3.0f, 0.0f, -8.0f}));
  EXPECT_FALSE(agent->SetDestination({200.0f, 0.0f, 0.0f}));
  EXPECT_EQ(agent->destination(), agent->destination());
  EXPECT_NEAR(agent->destination().z, -8.0f, 1e-3f) << "the earlier destination stands";
}

TEST_F(CrowdTest, AnAgentOffTheMeshIgnoresDestinationsUntilWarpedOn) {
  // An agent placed too far from the mesh is still created; it is merely not on the mesh, and it
  // plans nothing until a warp succeeds.
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({60.0f, 0.0f, 60.0f});
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({0.0f, 0.0f, -5.0f}));
  EXPECT_FALSE(agent->hasDestination());
  crowd_->Update(kStep);
  EXPECT_EQ(agent->desiredVelocity(), glm::vec3(0.0f));

  EXPECT_FALSE(agent->Warp({60.0f, 0.0f, 61.0f}));
  EXPECT_FALSE(agent->IsOnNavMesh());
  // The point is half a unit above the floor and still accepted, because a warp looks for the
  // nearest mesh point.
  EXPECT_TRUE(agent->Warp({1.0f, 0.5f, -5.0f}));
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_NEAR(agent->position().x, 1.0f, 1e-3f);
  EXPECT_TRUE(agent->SetDestination({0.0f, 0.0f, -8.0f}));
}

TEST_F(CrowdTest, AgentsSnapToTheMeshWhenCreated) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({2.0f, 1.0f, -4.0f});
  EXPECT_TRUE(agent->IsOnNavMesh());
  EXPECT_LT(agent->simulatedPosition().y, 0.2f);
  EXPECT_EQ(agent->position(), agent->simulatedPosition()) << "position updates move the pose";
}

TEST_F(CrowdTest, SelfMovingAgentsOnOneSpotSeparate) {
  // The first two agents share exactly the same point, so their positions give no direction to
  // part in, and the crowd has to find one itself.
  std::unique_ptr<CrowdAgent> a = crowd_->AddAgent({-5.0f, 0.0f, -5.0f});
  std::unique_ptr<CrowdAgent> b = crowd_->AddAgent({-5.0f, 0.0f, -5.0f});
  std::unique_ptr<CrowdAgent> c = crowd_->AddAgent({-5.1f, 0.0f, -5.0f});
  Run(3.0f);
  // Two radii is the centre distance at which two agents just touch.
  const float radii = 2.0f * a->params().radius;
  EXPECT_GE(Flat(a->position(), b->position()), radii);
  EXPECT_GE(Flat(a->position(), c->position()), radii);
  EXPECT_GE(Flat(b->position(), c->position()), radii);
  EXPECT_LT(glm::length(a->desiredVelocity()), 0.01f) << "once apart nothing pushes";
}

TEST_F(CrowdTest, IdleAgentsMovedByTheirBodiesArePushedApart) {
  CrowdAgentParams params;
  params.updatePosition = false;
  params.updateRotation = false;
  std::unique_ptr<CrowdAgent> a = crowd_->AddAgent({-5.0f, 0.0f, -5.0f}, params);
  std::unique_ptr<CrowdAgent> b = crowd_->AddAgent({-5.0f, 0.0f, -5.4f}, params);
  const glm::vec3 poseA = a->position();
  // The same positions are written back before every update, like bodies that have not moved yet.
  // The agents therefore stay 0.4 apart and the push has to persist rather than fade.
  for (int frame = 0; frame < 3; ++frame) {
    a->SetSimulatedPosition({-5.0f, 0.0f, -5.0f});
    b->SetSimulatedPosition({-5.0f, 0.0f, -5.4f});
    crowd_->Update(kStep);
  }
  // A body walks when the desired velocity exceeds 0.1, so the push must be clearly above it.
  EXPECT_GT(glm::length(a->desiredVelocity()), 0.5f);
  EXPECT_GT(a->desiredVelocity().z, 0.0f) << "a is pushed away from b (toward +z)";
  EXPECT_LT(b->desiredVelocity().z, 0.0f);
  EXPECT_EQ(a->position(), poseA) << "the pose is the body's business";
}

TEST_F(CrowdTest, AgentsWalkingThroughTheGapInBothDirectionsDoNotOverlap) {
  std::vector<std::unique_ptr<CrowdAgent>> agents;
  for (int i = 0; i < 3; ++i) {
    // The lanes are at x = 2, 3.5 and 5, each with one agent going either way, so every pair meets
    // head on near the gap.
    const float x = 2.0f + 1.5f * static_cast<float>(i);
    agents.push_back(crowd_->AddAgent({x, 0.0f, -4.0f}));
    agents.back()->SetDestination({x, 0.0f, 4.0f});
    agents.push_back(crowd_->AddAgent({x, 0.0f, 4.0f}));
    agents.back()->SetDestination({x, 0.0f, -4.0f});
  }
  // Starts far above any real distance, so the first pair measured replaces it.
  float closest = 1e9f;
  Run(25.0f, [&] {
    for (std::size_t i = 0; i < agents.size(); ++i) {
      for (std::size_t j = i + 1; j < agents.size(); ++j) {
        closest = std::min(closest, Flat(agents[i]->position(), agents[j]->position()));
      }
    }
    // The run goes on until the last agent has arrived; those that finished early stay in the
    // crowd and must still be avoided.
    return !std::all_of(agents.begin(), agents.end(), [](auto& a) { return a->hasArrived(); });
  });
  for (const auto& agent : agents) EXPECT_TRUE(agent->hasArrived());
  // The bound is three quarters of two radii, which leaves room for a brief squeeze in the crowded
  // gap but not for walking through each other.
  EXPECT_GT(closest, 0.75f * 2.0f * agents[0]->params().radius);
}

TEST_F(CrowdTest, AStoppedAgentWantsNoVelocityAndResumesItsPath) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f});
  agent->SetDestination({-3.0f, 0.0f, 5.0f});
  Run(1.0f);
  agent->SetStopped(true);
  EXPECT_TRUE(agent->isStopped());
  crowd_->Update(kStep);
  // The wish to move drops to zero in the first update after the stop, while the agent itself
  // still has speed to lose.
  EXPECT_EQ(agent->desiredVelocity(), glm::vec3(0.0f));
  Run(1.0f);  // braking at the acceleration limit takes under half a second
  const glm::vec3 halted = agent->position();
  Run(1.0f);
  EXPECT_LT(Flat(agent->position(), halted), 1e-3f);
  // Stopping keeps the destination, so resuming needs no new SetDestination.
  EXPECT_TRUE(agent->hasDestination());

  agent->SetStopped(false);
  crowd_->Update(kStep);
  EXPECT_GT(glm::length(agent->desiredVelocity()), 1.0f);
  Run(12.0f, [&] { return !agent->hasArrived(); });
  EXPECT_TRUE(agent->hasArrived());
}

TEST_F(CrowdTest, ADestinationSetWhileStoppedIsWalkedToOnResume) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f});
  agent->SetStopped(true);
  // A stopped agent accepts the destination and plans for it; only the walking waits.
  ASSERT_TRUE(agent->SetDestination({-6.0f, 0.0f, -5.0f}));
  Run(0.5f);
  EXPECT_EQ(agent->desiredVelocity(), glm::vec3(0.0f));
  agent->SetStopped(false);
  Run(5.0f, [&] { return !agent->hasArrived(); });
  EXPECT_TRUE(agent->hasArrived());
}

// The lower number has the right of way: an agent at 30 holds its place against walkers at 70,
// while equal numbers give way to each other.
struct PriorityCase {
  const char* name;
  int standing;
  int walking;
  bool standingHolds;
};

class CrowdPriority : public CrowdTest, public ::testing::WithParamInterface<PriorityCase> {};

// Walkers cross the spot of an agent standing in their way, as squad members do past one in
// cover.
TEST_P(CrowdPriority, DecidesWhoGivesWay) {
  CrowdAgentParams standing;
  standing.avoidancePriority = GetParam().standing;
  std::unique_ptr<CrowdAgent> stander = crowd_->AddAgent({-4.0f, 0.0f, -6.0f}, standing);
  CrowdAgentParams walking;
  walking.avoidancePriority = GetParam().walking;
  std::vector<std::unique_ptr<CrowdAgent>> walkers;
  // The middle lane runs straight through the standing agent at z = -6, and the outer two pass 1.2
  // to either side. All three are 10 units long, with the stander halfway.
  for (float z : {-7.2f, -6.0f, -4.8f}) {
    walkers.push_back(crowd_->AddAgent({-9.0f, 0.0f, z}, walking));
    walkers.back()->SetDestination({1.0f, 0.0f, z});
  }
  const glm::vec3 spot = stander->position();
  float strongestPush = 0.0f;
  float displacement = 0.0f;
  float closest = 1e9f;
  // The callback keeps the run going for the full time, so the extremes cover the approach, the
  // passing and the time after it.
  Run(8.0f, [&] {
    strongestPush = std::max(strongestPush, glm::length(stander->desiredVelocity()));
    displacement = std::max(displacement, Flat(stander->position(), spot));
    for (const auto& walker : walkers) closest = std::min(closest, Flat(walker->position(), stander->position()));
    return true;
  });
  for (const auto& walker : walkers) EXPECT_TRUE(walker->hasArrived());
  EXPECT_GT(closest, 0.9f * 2.0f * standing.radius) << "walkers steer around, not through";
  if (GetParam().standingHolds) {
    EXPECT_LT(strongestPush, 0.1f) << "never enough to make a body walk";
    // The stander is allowed a small shift, since even a negligible push moves an agent that
    // updates its own position.
    EXPECT_LT(displacement, 0.05f);
  } else {
    EXPECT_GT(strongestPush, 0.1f) << "an equal is pushed aside";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CrowdPriority,
                         ::testing::Values(PriorityCase{"StandingAt30KeepsItsPlace", 30, 70, true},
                                           PriorityCase{"EqualsPushEachOther", 70, 70, false}),
                         [](const ::testing::TestParamInfo<PriorityCase>& p) { return p.param.name; });

TEST_F(CrowdTest, PriorityIsClampedToItsRange) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f});
  // Values outside 0 to 99 are pulled to the nearer end rather than refused.
  agent->SetAvoidancePriority(-5);
  EXPECT_EQ(agent->avoidancePriority(), 0);
  agent->SetAvoidancePriority(500);
  EXPECT_EQ(agent->avoidancePriority(), 99);
}

struct UpdatesCase {
  const char* name;
  bool position;
  bool rotation;
};

class CrowdUpdates : public CrowdTest, public ::testing::WithParamInterface<UpdatesCase> {};

TEST_P(CrowdUpdates, MoveOnlyWhatIsSwitchedOn) {
  CrowdAgentParams params;
  params.updatePosition = GetParam().position;
  params.updateRotation = GetParam().rotation;
  // At 360 degrees per second a step of 1/60 s can turn the agent by at most 6 degrees, which is
  // the limit checked after the first update.
  params.angularSpeed = 360.0f;
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f}, params);
  const glm::vec3 startPose = agent->position();
  const glm::vec3 startSimulated = agent->simulatedPosition();
  // Face -x, away from the gap, so a rotation update has to turn right round.
  const glm::quat facingLeft = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  // The position passed is the one it already has, so only the heading changes.
  agent->SetPose(startPose, facingLeft);
  agent->SetDestination({-3.0f, 0.0f, 5.0f});
  crowd_->Update(kStep);
  EXPECT_LE(std::abs(Yaw(agent->rotation()) - Yaw(facingLeft)), params.angularSpeed * kStep + 0.01f)
      << "rotation turns at the angular speed";
  Run(1.0f);

  EXPECT_GT(glm::length(agent->desiredVelocity()), 1.0f) << "it plans in every case";
  // The simulated position moves in all four cases; the switches decide only whether the pose
  // follows it.
  EXPECT_GT(Flat(agent->simulatedPosition(), startSimulated), 1.0f);
  if (GetParam().position) {
    EXPECT_EQ(agent->position(), agent->simulatedPosition());
  } else {
    EXPECT_EQ(agent->position(), startPose);
  }
  if (GetParam().rotation) {
    const glm::vec3 d = agent->desiredVelocity();
    const float steering = glm::degrees(std::atan2(d.x, d.z));
    // The remainder folds the difference into -180 to 180. Headings of 179 and -179 differ by 358
    // as plain numbers, but this gives -2.
    EXPECT_NEAR(std::remainder(Yaw(agent->rotation()) - steering, 360.0f), 0.0f, 5.0f);
  } else {
    EXPECT_NEAR(Yaw(agent->rotation()), -90.0f, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, CrowdUpdates,
                         ::testing::Values(UpdatesCase{"BothOff", false, false},
                                           UpdatesCase{"RotationOnly", false, true},
                                           UpdatesCase{"PositionOnly", true, false}, UpdatesCase{"BothOn", true, true}),
                         [](const ::testing::TestParamInfo<UpdatesCase>& p) { return p.param.name; });

// The game's loop: the body moves by its own means along the desired velocity and writes its
// position back as the simulated position every frame.
TEST_F(CrowdTest, ABodyFollowingTheDesiredVelocityReachesTheDestination) {
  CrowdAgentParams params;
  params.updatePosition = false;
  params.updateRotation = false;
  params.stoppingDistance = 0.5f;
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f}, params);
  glm::vec3 body = agent->position();
  bool crossedWall = false;
  agent->SetDestination({-3.0f, 0.0f, 5.0f});
  Run(15.0f, [&] {
    // The body covers only 80 percent of the wanted distance, so it would fall behind an agent
    // that was simulated freely.
    const glm::vec3 next = body + agent->desiredVelocity() * kStep * 0.8f;  // a slower body
    crossedWall = crossedWall || testing::CrossesWall(body, next);
    body = next;
    // Writing the position back makes the next update plan from where the body really is; without
    // it the agent would run ahead and could arrive alone.
    agent->SetSimulatedPosition(body);
    return !agent->hasArrived();
  });
  EXPECT_TRUE(agent->hasArrived());
  EXPECT_FALSE(crossedWall);
  // The limit is the stopping distance of 0.5 plus a tenth for the last step and the projection
  // onto the mesh.
  EXPECT_LT(Flat(body, {-3.0f, 0.0f, 5.0f}), 0.6f);
}

TEST_F(CrowdTest, TheSimulatedPositionDoesNotCrossWalls) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -1.5f});
  agent->SetSimulatedPosition({-3.0f, 0.0f, -0.5f});  // a small step into the wall's margin
  // The requested z of -0.5 lies in the margin that the mesh leaves along the wall, so the small
  // step ends at the mesh edge instead.
  EXPECT_LT(agent->simulatedPosition().z, -0.7f);
  agent->SetSimulatedPosition({-3.0f, 0.0f, 3.0f});  // a jump: re-snapped where the body is
  EXPECT_NEAR(agent->simulatedPosition().z, 3.0f, 1e-3f);
}

TEST_F(CrowdTest, WarpMovesTheAgentAndReplansAndFailsFarFromTheMesh) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f});
  agent->SetDestination({-3.0f, 0.0f, 5.0f});
  Run(0.5f);
  ASSERT_TRUE(agent->Warp({-3.0f, 0.0f, 3.0f}));
  EXPECT_NEAR(agent->simulatedPosition().z, 3.0f, 1e-3f);
  // A warp drops the old speed, so the agent does not carry on in the direction it had before.
  EXPECT_EQ(agent->velocity(), glm::vec3(0.0f));
  // The destination survives the warp, and this update finds a new path to it from the new place.
  crowd_->Update(kStep);
  EXPECT_GT(agent->desiredVelocity().z, 1.0f) << "straight on from the far side of the wall";

  // A failed warp must leave the agent where it was, not halfway moved.
  const glm::vec3 before = agent->simulatedPosition();
  EXPECT_FALSE(agent->Warp({80.0f, 0.0f, 0.0f}));
  EXPECT_EQ(agent->simulatedPosition(), before);
}

TEST_F(CrowdTest, PathCornersLeadFromTheAgentToItsDestination) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f});
  agent->SetDestination({-3.0f, 0.0f, 5.0f});
  crowd_->Update(kStep);
  std::array<glm::vec3, 16> corners;
  const int count = agent->PathCorners(corners);
  // Start and end are two corners, and the way round the wall needs at least one bend between
  // them.
  ASSERT_GE(count, 3);
  EXPECT_LT(Flat(corners[0], agent->simulatedPosition()), 1e-3f);
  EXPECT_LT(Flat(corners[static_cast<std::size_t>(count - 1)], agent->destination()), 1e-3f);
}

TEST_F(CrowdTest, AMovingDestinationSlidesThePathEndAndReplansAcrossWalls) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f});
  agent->SetDestination({-6.0f, 0.0f, 5.0f});
  // Gives the agent time to have a finished path, which the next small move can then adjust.
  Run(0.5f);
  std::array<glm::vec3, 16> corners;
  // Reads the last corner that was filled in. PathCorners must return at least 1 here, or the
  // index would wrap round.
  auto pathEnd = [&] { return corners[static_cast<std::size_t>(agent->PathCorners(corners) - 1)]; };

  // A small move on open floor takes effect at once, without waiting for a new plan.
  ASSERT_TRUE(agent->SetDestination({-5.0f, 0.0f, 5.5f}));
  // Checked before any Update, which is what shows that the path end moved within SetDestination
  // itself.
  EXPECT_LT(Flat(pathEnd(), {-5.0f, 0.0f, 5.5f}), 1e-3f);

  // A small move across the wall cannot slide: it is planned afresh, through the gap.
  agent->SetDestination({-3.0f, 0.0f, 0.9f});
  Run(0.5f);
  // The destination moves only 1.8 units, from z = 0.9 to -0.9, but the wall lies between the two
  // points.
  ASSERT_TRUE(agent->SetDestination({-3.0f, 0.0f, -0.9f}));
  crowd_->Update(kStep);
  const int count = agent->PathCorners(corners);
  EXPECT_LT(agent->destination().z, 0.0f);
  EXPECT_LT(Flat(corners[static_cast<std::size_t>(count - 1)], agent->destination()), 1e-3f);
  // Each leg is checked by itself, since a path with the right end could still cut through the
  // wall on the way.
  for (int i = 1; i < count; ++i) {
    EXPECT_FALSE(testing::CrossesWall(corners[static_cast<std::size_t>(i - 1)], corners[static_cast<std::size_t>(i)]));
  }
}

TEST_F(CrowdTest, AFullCrowdRefusesAgentsWithOneLogLine) {
  CrowdSettings settings;
  settings.maxAgents = 2;
  std::unique_ptr<Crowd> small = Crowd::Create(testing::ArenaMesh(), settings);
  auto a = small->AddAgent({-3.0f, 0.0f, -5.0f});
  auto b = small->AddAgent({-1.0f, 0.0f, -5.0f});
  SetConsoleLogging(false);
  // The capture begins after the two successful adds, so the single line counted belongs to the
  // refusal. Console output is off only to keep that expected message out of the test log.
  LogCapture log;
  EXPECT_EQ(small->AddAgent({1.0f, 0.0f, -5.0f}), nullptr);
  SetConsoleLogging(true);
  EXPECT_EQ(log.lines().size(), 1u);
  // Destroying the agent is what gives its slot back; the crowd has no separate call for it here.
  b.reset();
  EXPECT_NE(small->AddAgent({1.0f, 0.0f, -5.0f}), nullptr) << "a freed slot is reused";
}

TEST_F(CrowdTest, AnAgentOutlivingItsCrowdIsDetachedAndHarmless) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f});
  const glm::vec3 pose = agent->position();
  // From here on the agent has no crowd behind it: requests return false, setters change nothing,
  // and the simulated position stays at its last value.
  crowd_.reset();
  EXPECT_FALSE(agent->IsOnNavMesh());
  EXPECT_FALSE(agent->SetDestination({0.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(agent->Warp({0.0f, 0.0f, -5.0f}));
  agent->SetStopped(true);
  agent->SetSimulatedPosition({1.0f, 0.0f, 1.0f});
  EXPECT_EQ(agent->simulatedPosition(), pose);
  std::array<glm::vec3, 4> corners;
  // Even when detached the agent reports one corner rather than none, so code that reads the last
  // corner still has a valid index.
  EXPECT_EQ(agent->PathCorners(corners), 1);
}

TEST_F(CrowdTest, APausedUpdateChangesNothing) {
  std::unique_ptr<CrowdAgent> agent = crowd_->AddAgent({-3.0f, 0.0f, -5.0f});
  agent->SetDestination({-3.0f, 0.0f, 5.0f});
  Run(0.5f);
  const glm::vec3 position = agent->position();
  const glm::vec3 desired = agent->desiredVelocity();
  // A step of zero seconds must keep the planned velocity as well as the position, so a walk goes
  // on unchanged after a pause.
  crowd_->Update(0.0f);
  EXPECT_EQ(agent->position(), position);
  EXPECT_EQ(agent->desiredVelocity(), desired);
}

}  // namespace
}  // namespace engine
