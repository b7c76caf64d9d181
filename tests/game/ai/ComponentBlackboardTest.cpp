// The operations the states share through the component blackboard.
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/engine/navigation/TestArena.h"
#include "game/ai/CustomAIController.h"
#include "game/player/Weapon.h"
#include "tests/game/ai/MachineFixture.h"

namespace SquadAI::testing {
namespace {

using engine::Vec3;

// Makes a gun that can be added as a component; the tests need only its spawner, so firing has no
// effect.
class TestGun : public Weapon {
 protected:
  void Shoot() override {}
};

// A body locomotion as a component, found by the controller at creation.
class LocomotionComponent : public engine::Component, public FakeLocomotion {};

// Holds one enemy whose locomotion is a fake owned by the fixture, so a test can read each request
// directly. No navigation system exists here; the one test that needs a mesh makes its own.
class ComponentBlackboardTest : public PerceptionTest {
 protected:
  ComponentBlackboardTest() {
    Frame();
    engine::GameObject& body = world.CreateObject("enemy");
    // Kept inactive while it is wired up, so that the agent and the locomotion are already in
    // place when the controller comes alive.
    body.SetActive(false);
    agent = &body.AddComponent<engine::NavigationAgent>();
    controller = &body.AddComponent<AIController>();
    controller->components.navigation = agent;
    controller->components.locomotion = &locomotion;
    body.SetActive(true);
  }
  ComponentBlackboard& Components() { return controller->components; }

  FakeLocomotion locomotion;
  engine::NavigationAgent* agent = nullptr;
  AIController* controller = nullptr;
};

// The agent must not write the transform, since the locomotion moves the body and two writers
// would compete.
TEST_F(ComponentBlackboardTest, CreationLinksTheControllerAndLeavesTheAgentPlanningOnly) {
  EXPECT_EQ(Components().controller.get(), controller);
  EXPECT_FALSE(agent->updatePosition);
  EXPECT_FALSE(agent->updateRotation);
  EXPECT_EQ(controller->Blackboard()->player.get(), player);
  EXPECT_FLOAT_EQ(controller->Blackboard()->closeAttackRange, 20.0f);
  EXPECT_FLOAT_EQ(controller->Blackboard()->timeBeforeLost, 2.5f);
}

// The template's locomotion pointer refers to the template's own body. Copied as it is, it would
// make each spawned enemy steer that body, so spawning has to point it at the copy's own
// component.
TEST_F(PerceptionTest, ASpawnedEnemyDrivesItsOwnBodysLocomotion) {
  registry.Component<LocomotionComponent>("TestLocomotion");
  std::unique_ptr<engine::GameObject> prefab = world.CreateDetachedObject("enemy");
  engine::GameObject& body = world.CreateObject("body", prefab.get());
  LocomotionComponent& prefabLocomotion = body.AddComponent<LocomotionComponent>();
  AIController& original = prefab->AddComponent<AIController>();
  original.components.locomotion = &prefabLocomotion;  // the template's own body
  AIController* copy = squad->SpawnNewAI(original, Vec3(0.0f), engine::Quat(1.0f, 0.0f, 0.0f, 0.0f));
  ASSERT_NE(copy, nullptr);
  auto* own = copy->gameObject().GetComponentInChildren<LocomotionComponent>();
  ASSERT_NE(own, nullptr);
  // The component has two bases, so the cast picks out the part of the object that the
  // blackboard's pointer refers to.
  EXPECT_EQ(copy->components.locomotion, static_cast<LocomotionRequests*>(own));
  copy->components.ShootPlayer();
  EXPECT_TRUE(own->shoot);
  EXPECT_FALSE(prefabLocomotion.shoot);
}

// Aiming needs the muzzle, which is read from the weapon's spawner on the first call. That call
// sends no aim, so a state that aims each frame starts one frame late.
TEST_F(ComponentBlackboardTest, ShootingAndAimingGoThroughTheLocomotion) {
  Components().ShootPlayer();
  EXPECT_TRUE(locomotion.shoot);
  Components().StopShootingPlayer();
  EXPECT_FALSE(locomotion.shoot);

  engine::GameObject& gunObject = world.CreateObject("gun");
  engine::GameObject& muzzle = world.CreateObject("muzzle", &gunObject);
  Weapon& gun = gunObject.AddComponent<TestGun>();
  gun.spawner = &muzzle.transform();
  Components().weapon = &gun;
  Components().AimAtPlayer(player->transform());
  EXPECT_EQ(locomotion.aims, 0) << "the first call only learns the muzzle";
  EXPECT_EQ(Components().weaponSpawner.get(), &muzzle.transform());
  Components().AimAtPlayer(player->transform());
  EXPECT_EQ(locomotion.aims, 1);
}

TEST_F(ComponentBlackboardTest, NavigatingOffTheMeshFailsButRaisesTheAvoidancePriority) {
  // Sets a known start value, so the check does not rest on the agent's default.
  agent->avoidancePriority = 50;
  // The priority is raised before the mesh check fails, so a false result does not mean that
  // nothing changed. The move request is left alone.
  EXPECT_FALSE(Components().Navigate());
  EXPECT_EQ(agent->avoidancePriority, ComponentBlackboard::kWalkingPriority);
  EXPECT_FALSE(locomotion.move);
  Components().StopNavigating();
  EXPECT_EQ(agent->avoidancePriority, ComponentBlackboard::kIdlePriority);
  EXPECT_FALSE(agent->isStopped());
}

TEST_F(ComponentBlackboardTest, NavigatingOnTheMeshResumesTheAgentAndSteersTheLocomotion) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // cache.
  const auto cache = std::filesystem::temp_directory_path() / ("sf_ai_nav_" + std::to_string(getpid()));
  {
    engine::NavigationSystem navigation(world, cache);
    navigation.SetMesh(engine::testing::ArenaMesh());
    agent->gameObject().SetActive(false);  // joins the crowd of the system made here
    // Moved while inactive, so the agent joins the crowd at this spot and not at its old one.
    agent->transform().SetPosition(Vec3(-3.0f, 0.0f, -5.0f));
    agent->gameObject().SetActive(true);
    Frame();
    ASSERT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination(Vec3(-3.0f, 0.0f, 5.0f)));
    // Stopped by hand so that the check after Navigate shows that it resumes the agent.
    agent->SetStopped(true);
    EXPECT_TRUE(Components().Navigate());
    EXPECT_FALSE(agent->isStopped());
    // Gives the agent time to plan and build up a desired velocity, from which the direction is
    // taken.
    Frames(10);
    ASSERT_TRUE(Components().Navigate());
    EXPECT_TRUE(locomotion.move);
    // The direction has unit length and carries no speed; a dot product of 1 then means that it
    // points exactly along the desired velocity.
    EXPECT_NEAR(glm::length(locomotion.direction), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(locomotion.direction, engine::SafeNormalize(agent->desiredVelocity())), 1.0f, 1e-4f);
    EXPECT_EQ(agent->transform().position(), Vec3(-3.0f, 0.0f, -5.0f)) << "only the locomotion moves the body";
    agent->gameObject().SetActive(false);  // leaves the crowd before the system goes
  }
  // Runs after the block has destroyed the navigation system, so the directory is no longer in
  // use.
  std::filesystem::remove_all(cache);
}

TEST_F(ComponentBlackboardTest, WaypointsFillThePositionBufferFromSlotZero) {
  // Each waypoint has its own value, so a slot's content tells which one it came from.
  const std::vector<Vec3> seven = {Vec3(1), Vec3(2), Vec3(3), Vec3(4), Vec3(5), Vec3(6), Vec3(7)};
  // Two waypoints fill slots 0 and 1 and leave slot 2 at zero: a short list does not repeat itself
  // to fill the buffer.
  Components().SetWaypoints(std::span<const Vec3>(seven).first(2));
  auto& buffer = controller->Blackboard()->positionBuffer;
  EXPECT_EQ(buffer[0], Vec3(1));
  EXPECT_EQ(buffer[1], Vec3(2));
  EXPECT_EQ(buffer[2], Vec3(0));
  Components().SetWaypoints(seven);  // only as many as the buffer holds
  EXPECT_EQ(buffer[4], Vec3(5));
}

TEST_F(ComponentBlackboardTest, AdvancingWithoutAListeningManagerDoesNothing) {
  Components().AdvanceState();
  int heard = 0;
  engine::Connection listening = Components().OnAdvance.Connect([&heard] { ++heard; });
  Components().AdvanceState();
  // The count is 1 and not 2: an advance made before anyone listened is lost, not kept for later.
  EXPECT_EQ(heard, 1);
}

TEST_F(PerceptionTest, ACustomControllerRunsNoPerceptionAndIsSkippedByTheRedundancyPass) {
  engine::LogCapture capture;
  PlacePlayer(Vec3(0.0f, 0.0f, 20.0f));
  engine::GameObject& robot = world.CreateObject("robot");
  auto& custom = robot.AddComponent<CustomAIController>();
  // Added by hand, so the squad's passes meet an entry whose blackboard is null and have to step
  // over it.
  squad->AISquad.emplace_back(&custom);
  EXPECT_TRUE(capture.Contains("Custom AI"));
  EXPECT_EQ(custom.Blackboard(), nullptr);
  // Stands only 1 from the robot and on its line to the player. It must still not be marked
  // redundant, as its one neighbour takes no part in the pass.
  AIController& enemy = Enemy(Vec3(0.0f, 0.0f, 1.0f));
  Seconds(6.0);
  EXPECT_FALSE(enemy.Blackboard()->redundant);
  // The counter is still 6 after 6 s with the player in the scene, so no sight check has touched
  // it.
  EXPECT_EQ(custom.missedLines, 6) << "no sight checks";
}

}  // namespace
}  // namespace SquadAI::testing
