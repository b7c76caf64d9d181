/*
 * Runs agents, the scene's mesh component and the navigation system together in a real World
 * ticked at 60 frames a second. The fixture creates the system and a scene; LoadArena fills the
 * scene and gets its mesh built, AddAgent places an agent and Frames advances time. Most tests
 * load the arena first, then add an agent, give it a destination and look at its transform, its
 * simulated position and its desired velocity. A FrameProbe lets a test act inside a frame, where
 * the order of crowd step and component updates matters.
 */
#include "engine/navigation/NavigationAgent.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/NavDebugGeometry.h"
#include "engine/navigation/NavGeometrySource.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/RegisterNavigation.h"
#include "engine/navigation/SceneNavMesh.h"
#include "tests/engine/navigation/TestArena.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Distance on the ground plane. Height is left out because an agent stands on the mesh surface,
// which need not match the height of the destination exactly.
float Flat(const Vec3& a, const Vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

// A box of static level geometry around its object's position, standing in for the static
// colliders and level meshes that declare geometry in the game.
class LevelBox : public Component, public NavGeometrySource {
 public:
  Vec3 halfExtents{1.0f};
  void AddNavGeometry(NavGeometry& geometry) const override {
    // Uses the position alone, so rotating or scaling the object does not change the box.
    geometry.AddBox(glm::translate(glm::mat4(1.0f), transform().position()), halfExtents);
  }
};

// Runs a callback in its frame update, so a test sees what game components see.
class FrameProbe : public Component {
 public:
  // Empty between adding the component and assigning the callback, hence the test before the call.
  std::function<void()> onUpdate;
  void OnUpdate() override {
    if (onUpdate) onUpdate();
  }
};

class NavigationAgentTest : public ::testing::Test {
 protected:
  NavigationAgentTest() {
    SetConsoleLogging(false);
    RegisterNavigationTypes(registry);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep tests that run at the same time out of each other's
    // cache.
    cacheDir = fs::temp_directory_path() / ("sf_navagent_" + std::to_string(getpid()) + "_" + info->name());
    // Clears what an earlier process with the same id may have left, so that a first build cannot
    // be answered from an old file.
    fs::remove_all(cacheDir);
    system = std::make_unique<NavigationSystem>(world, cacheDir);
    scene = &world.CreateScene("ArenaA", 3);
  }
  ~NavigationAgentTest() override {
    fs::remove_all(cacheDir);
    SetConsoleLogging(true);
  }

  void AddBox(const Vec3& centre, const Vec3& halfExtents) {
    GameObject& object = world.CreateObject("Box");
    object.transform().SetPosition(centre);
    // The extents are set after the component is added, so geometry has to be collected later than
    // this: at the end of a batch or by an explicit call.
    object.AddComponent<LevelBox>().halfExtents = halfExtents;
  }
  // The shared test arena as scene objects, with its SceneNavMesh first: the scene is built in
  // one batch, as a scene load does, so the mesh sees every box although it is created first.
  SceneNavMesh& LoadArena() {
    // Without the batch the mesh component would start before any box exists and find nothing to
    // walk on.
    world.BeginBatch();
    GameObject& holder = world.CreateObject("Navigation");
    SceneNavMesh& navMesh = holder.AddComponent<SceneNavMesh>();
    // The floor's top is at 0 - 0.25 + 0.25 = 0. The two walls cover x from -12 to 4 and from 6 to
    // 12, which leaves the gap between 4 and 6. The platform of MakeArena is left out.
    AddBox({0.0f, -0.25f, 0.0f}, {12.0f, 0.25f, 12.0f});
    AddBox({-4.0f, 1.0f, 0.0f}, {8.0f, 1.0f, testing::kWallHalfThickness});
    AddBox({9.0f, 1.0f, 0.0f}, {3.0f, 1.0f, testing::kWallHalfThickness});
    world.EndBatch();
    return navMesh;
  }
  NavigationAgent& AddAgent(const Vec3& position, const std::function<void(NavigationAgent&)>& configure = {}) {
    GameObject& object = world.CreateObject("Enemy");
    object.transform().SetPosition(position);
    // Inactive while the component is added and configured, so that the agent joins the crowd with
    // the test's settings and not with the defaults.
    object.SetActive(false);
    NavigationAgent& agent = object.AddComponent<NavigationAgent>();
    if (configure) configure(agent);
    object.SetActive(true);
    return agent;
  }
  // Calls `each` after every tick and stops early once it returns false. 900 frames are 15
  // seconds, an upper limit for walks that normally end sooner.
  void Frames(
      int n, const std::function<bool()>& each = [] { return true; }) {
    for (int i = 0; i < n; ++i) {
      world.Tick(1.0 / 60.0);
      if (!each()) return;
    }
  }

  // Members are destroyed in reverse order, so the system goes before the world it was built on,
  // and the world before its registry.
  TypeRegistry registry;
  World world{registry};
  fs::path cacheDir;
  std::unique_ptr<NavigationSystem> system;
  // Owned by the world. It dangles once the scene is unloaded, so a test that does so has to
  // assign it again before further use.
  Scene* scene = nullptr;
};

TEST_F(NavigationAgentTest, ASceneLoadBuildsItsMeshFromItsGeometrySourcesAndCachesIt) {
  SceneNavMesh& navMesh = LoadArena();
  ASSERT_TRUE(navMesh.mesh());
  EXPECT_EQ(system->mesh(), navMesh.mesh());
  std::array<Vec3, 16> corners;
  // Both points have x = -3 and lie on opposite sides of the wall. A straight path would have no
  // corners beyond its two ends, so a third one shows the detour through the gap.
  PathResult path = system->query()->FindPath({-3.0f, 0.0f, -5.0f}, {-3.0f, 0.0f, 5.0f}, corners);
  ASSERT_EQ(path.status, PathStatus::kComplete);
  EXPECT_GE(path.cornerCount, 3) << "the wall boxes are in the mesh";
  EXPECT_TRUE(fs::exists(cacheDir / "ArenaA.navmesh"));

  // The same scene with the same settings as the load, so the file written by the first build can
  // answer this one.
  EXPECT_TRUE(system->BuildForScene(*scene, navMesh.Settings()).fromCache);
}

TEST_F(NavigationAgentTest, OnlyActiveEnabledSourcesOfTheSceneAreGeometry) {
  AddBox({0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  AddBox({5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  world.CreateObject("Parent");
  GameObject& parent = *world.FindByName("Parent");
  GameObject& child = world.CreateObject("Child", &parent);
  // Keeps the default half extents of 1, and as a child it is not among the scene's roots walked
  // below.
  child.AddComponent<LevelBox>();
  AddBox({9.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});
  world.FindByName("Box")->SetActive(false);  // the first box
  // Room for three, so the loop stays in bounds even if the first box were still active. The
  // second box lands in slot 0 and the third in slot 1.
  GameObject* boxes[3] = {};
  int found = 0;
  for (const auto& root : scene->roots()) {
    if (root->name() == "Box" && root->activeSelf()) boxes[found++] = root.get();
  }
  ASSERT_EQ(found, 2);
  // A disabled component on an active object, as opposed to the first box, whose whole object is
  // inactive.
  boxes[1]->GetComponent<LevelBox>()->SetEnabled(false);
  Scene& other = world.CreateScene("Elsewhere");
  world.SetActiveScene(other);
  // Goes into the other scene, which is now the active one; collecting from the first scene must
  // not pick it up.
  AddBox({20.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f});

  NavGeometry geometry;
  CollectNavGeometry(*scene, geometry);
  // A box has 6 faces of 2 triangles each, hence 12 per box.
  EXPECT_EQ(geometry.triangleCount(), 2 * 12) << "the second box and the child's box only";
  EXPECT_NEAR(geometry.vertices()[0], 5.0f - 1.0f, 1e-5f) << "the second box comes first";
}

TEST_F(NavigationAgentTest, AnAgentWalksItsObjectAroundTheWallDuringTheFrame) {
  LoadArena();
  NavigationAgent& agent = AddAgent({-3.0f, 0.0f, -5.0f});
  ASSERT_TRUE(agent.IsOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({-3.0f, 0.0f, 5.0f}));
  Vec3 previous = agent.transform().position();
  bool crossedWall = false;
  Frames(900, [&] {
    // Tests each frame's step as a segment, so a jump through the wall is caught even if no frame
    // ends inside it. The flag stays set once a crossing was seen.
    crossedWall = crossedWall || testing::CrossesWall(previous, agent.transform().position());
    previous = agent.transform().position();
    return !agent.hasArrived();
  });
  EXPECT_TRUE(agent.hasArrived());
  EXPECT_FALSE(crossedWall);
  EXPECT_LT(Flat(agent.transform().position(), {-3.0f, 0.0f, 5.0f}), 0.1f);
  // The last leg runs from the gap (x about 4.4) back to x = -3 on the far side.
  const Vec3 facing = agent.transform().forward();
  // From (4.4, 0) to (-3, 5) the direction is (-7.4, 5) / 8.9, about (-0.83, 0.56); the bounds
  // leave room for the turn and for the exact path.
  EXPECT_LT(facing.x, -0.5f) << "rotation updates turned it along its last leg";
  EXPECT_GT(facing.z, 0.2f);
}

TEST_F(NavigationAgentTest, TheCrowdStepsBeforeFrameUpdates) {
  LoadArena();
  NavigationAgent& agent = AddAgent({-3.0f, 0.0f, -5.0f});
  int frame = 0;
  std::vector<float> seen;
  // The probe runs in the update phase, after the crowd's step of the same frame. A destination
  // set here is therefore first seen by the next frame's step.
  agent.gameObject().AddComponent<FrameProbe>().onUpdate = [&] {
    if (frame == 0) agent.SetDestination({-3.0f, 0.0f, 5.0f});
    seen.push_back(glm::length(agent.desiredVelocity()));
    ++frame;
  };
  Frames(2);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], 0.0f) << "set during the frame's updates; the crowd already ran";
  EXPECT_GT(seen[1], 1.0f) << "the next frame's crowd update planned it before the updates";
}

// The enemies' pattern: updates off, the body moves itself along the desired velocity and hands
// its position back as the simulated position every frame.
TEST_F(NavigationAgentTest, ABodyMovingItselfGetsSteeringButIsNotMoved) {
  LoadArena();
  NavigationAgent& agent = AddAgent({-3.0f, 0.0f, -5.0f}, [](NavigationAgent& a) {
    a.updatePosition = false;
    a.updateRotation = false;
    // The agent counts as arrived up to 0.5 away, which is why the distance checked at the end may
    // be up to 0.6.
    a.stoppingDistance = 0.5f;
  });
  const Quat rotation = agent.transform().rotation();
  agent.SetDestination({-3.0f, 0.0f, 5.0f});
  Vec3 body = agent.transform().position();
  agent.gameObject().AddComponent<FrameProbe>().onUpdate = [&] {
    // The position is handed back before the body moves on, and the transform is compared before
    // it is written, so an exact match proves that the crowd's step left it alone.
    agent.SetSimulatedPosition(body);
    EXPECT_EQ(agent.transform().position(), body) << "nobody but the body moves the transform";
    // The step has to match the tick length in Frames, or the body would run faster or slower than
    // the speed it is given.
    body += agent.desiredVelocity() * (1.0f / 60.0f);
    agent.transform().SetPosition(body);
  };
  Frames(900, [&] { return !agent.hasArrived(); });
  EXPECT_TRUE(agent.hasArrived());
  EXPECT_LT(Flat(body, {-3.0f, 0.0f, 5.0f}), 0.6f);
  EXPECT_EQ(agent.transform().rotation(), rotation);
}

TEST_F(NavigationAgentTest, RotationUpdatesAloneTurnTheObjectTowardItsSteering) {
  LoadArena();
  NavigationAgent& agent = AddAgent({-3.0f, 0.0f, -5.0f}, [](NavigationAgent& a) {
    a.updatePosition = false;
    a.angularSpeed = 360.0f;
  });
  const Vec3 start = agent.transform().position();
  agent.SetDestination({-3.0f, 0.0f, 5.0f});
  // Pins the simulated position, so the path's direction stays the same while the object turns and
  // the agent cannot arrive.
  agent.gameObject().AddComponent<FrameProbe>().onUpdate = [&] { agent.SetSimulatedPosition(start); };
  Frames(60);
  EXPECT_EQ(agent.transform().position(), start);
  const Vec3 steering = glm::normalize(agent.desiredVelocity());
  // A dot product of 0.99 allows an error of about 8 degrees.
  EXPECT_GT(glm::dot(agent.transform().forward(), steering), 0.99f);
}

TEST_F(NavigationAgentTest, MovingTheTransformOfASelfMovingAgentTeleportsIt) {
  LoadArena();
  NavigationAgent& agent = AddAgent({-3.0f, 0.0f, -5.0f});
  // This goal leads away from the wall, so only the jump below can bring the agent to positive z.
  agent.SetDestination({-3.0f, 0.0f, -8.0f});
  Frames(10);
  // Written between frames. The next frame has to take the new place over into the crowd instead
  // of writing the crowd's old one back.
  agent.transform().SetPosition({-3.0f, 0.0f, 6.0f});
  Frames(1);
  EXPECT_GT(agent.simulatedPosition().z, 5.0f);
  EXPECT_GT(agent.transform().position().z, 5.0f) << "not pulled back where it was";
  EXPECT_TRUE(agent.hasPath()) << "it plans afresh from the far side of the wall";
}

TEST_F(NavigationAgentTest, ContentSettingsReachTheCrowdAndSpawnedCopiesKeepThem) {
  LoadArena();
  NavigationAgent& agent = AddAgent({-3.0f, 0.0f, -5.0f}, [](NavigationAgent& a) { a.speed = 1.0f; });
  agent.SetDestination({-3.0f, 0.0f, -9.0f});
  // Half a second at speed 1 covers at most 0.5 of the 4 units to the goal, so the agent is at
  // full speed and not yet slowing down to arrive.
  Frames(30);
  EXPECT_NEAR(glm::length(agent.desiredVelocity()), 1.0f, 0.01f);
  // Changed on a running agent: the new value has to reach the crowd by the next frame without the
  // agent joining again.
  agent.speed = 2.0f;
  Frames(1);
  EXPECT_NEAR(glm::length(agent.desiredVelocity()), 2.0f, 0.01f);

  std::unique_ptr<GameObject> templ = world.CreateDetachedObject("EnemyTemplate");
  NavigationAgent& templateAgent = templ->AddComponent<NavigationAgent>();
  templateAgent.speed = 5.5f;
  templateAgent.avoidancePriority = 30;
  // The quaternion's first argument is w, so this is no rotation. The copy must be on the mesh at
  // once, before a frame has run.
  NavigationAgent* copy = world.Spawn(templateAgent, Pose{{-6.0f, 0.0f, -5.0f}, Quat(1, 0, 0, 0)});
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->speed, 5.5f);
  EXPECT_EQ(copy->avoidancePriority, 30);
  EXPECT_TRUE(copy->IsOnNavMesh());
}

TEST_F(NavigationAgentTest, ADeactivatedAgentLeavesTheCrowdAndRejoinsWhereItIs) {
  LoadArena();
  NavigationAgent& agent = AddAgent({-3.0f, 0.0f, -5.0f});
  agent.SetStopped(true);
  EXPECT_EQ(system->crowd()->agentCount(), 1);
  agent.gameObject().SetActive(false);
  EXPECT_EQ(system->crowd()->agentCount(), 0);
  EXPECT_FALSE(agent.IsOnNavMesh());
  // Moved while outside the crowd, to the far side of the wall and 1 above the floor. Rejoining
  // has to keep z and correct the height.
  agent.transform().SetPosition({-3.0f, 1.0f, 5.0f});
  agent.gameObject().SetActive(true);
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_NEAR(agent.simulatedPosition().z, 5.0f, 1e-3f);
  EXPECT_LT(agent.transform().position().y, 0.2f) << "snapped onto the mesh";
  EXPECT_TRUE(agent.isStopped()) << "the stopped flag survives";
}

TEST_F(NavigationAgentTest, UnloadingTheSceneTakesTheMeshAwayAndAgentsGoOffIt) {
  SceneNavMesh& navMesh = LoadArena();
  GameObject& keeper = world.CreateObject("Survivor");
  // Keeps the object alive when its scene is unloaded, so the agent outlives the mesh it was
  // placed on.
  world.MarkPersistent(keeper);
  NavigationAgent& agent = keeper.AddComponent<NavigationAgent>();
  ASSERT_TRUE(agent.IsOnNavMesh());
  ASSERT_TRUE(navMesh.mesh());
  // From here on `navMesh` and `scene` refer to destroyed objects, and neither is read again until
  // `scene` is reassigned.
  world.UnloadSceneNow(*scene);
  EXPECT_EQ(system->mesh(), nullptr);
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({0.0f, 0.0f, 0.0f}));
  // Ticking with an agent but no mesh has to work, and must leave no old velocity behind.
  Frames(2);
  EXPECT_EQ(agent.desiredVelocity(), Vec3(0.0f));

  scene = &world.CreateScene("ArenaB", 4);
  // New objects go into the active scene, so this has to come before the arena is loaded again.
  // The agent itself is not touched; the new mesh picks it up.
  world.SetActiveScene(*scene);
  LoadArena();
  EXPECT_TRUE(agent.IsOnNavMesh()) << "placed on the next arena's mesh";
}

TEST_F(NavigationAgentTest, ASceneWithoutWalkableGeometryReportsItAndHasNoMesh) {
  // Created before the component, because the failed build is reported while the component is
  // being added.
  LogCapture log;
  GameObject& holder = world.CreateObject("Navigation");
  SceneNavMesh& navMesh = holder.AddComponent<SceneNavMesh>();
  EXPECT_EQ(navMesh.mesh(), nullptr);
  EXPECT_EQ(system->mesh(), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("ArenaA"), std::string::npos) << log.lines()[0];
  NavigationAgent& agent = AddAgent({0.0f, 0.0f, 0.0f});
  EXPECT_FALSE(agent.IsOnNavMesh());
}

TEST_F(NavigationAgentTest, WithoutANavigationSystemAgentsStayOffTheMeshWithOneLogLine) {
  // Has to happen before the agent is created, as the log line is expected when the agent becomes
  // active.
  system.reset();
  LogCapture log;
  NavigationAgent& agent = AddAgent({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({1.0f, 0.0f, 1.0f}));
  Frames(1);
}

TEST_F(NavigationAgentTest, APausedWorldHoldsItsAgents) {
  LoadArena();
  NavigationAgent& agent = AddAgent({-3.0f, 0.0f, -5.0f});
  agent.SetDestination({-3.0f, 0.0f, -9.0f});
  // Gets the agent moving first; an agent at rest would pass the check below even if the pause did
  // nothing.
  Frames(10);
  world.time().timeScale = 0.0f;
  const Vec3 held = agent.transform().position();
  // The ticks still pass 1/60 of a second; the time scale of 0 has to stop the crowd as well as
  // the components.
  Frames(30);
  EXPECT_EQ(agent.transform().position(), held);
}

TEST_F(NavigationAgentTest, WorkerQueriesAndTheDebugViewUseTheCurrentMesh) {
  EXPECT_FALSE(system->CreateQuery());
  LoadArena();
  std::optional<NavMeshQuery> worker = system->CreateQuery();
  ASSERT_TRUE(worker);
  NavigationAgent& agent = AddAgent({-3.0f, 0.0f, -5.0f});
  agent.SetDestination({-3.0f, 0.0f, 5.0f});
  // Gives the crowd one step to plan the agent's path before the view is filled.
  Frames(1);
  NavDebugGeometry view;
  system->AddDebugGeometry(view);
  EXPECT_FALSE(view.triangles().empty());
  EXPECT_FALSE(view.lines().empty());

  system->SetMesh(nullptr);
  EXPECT_TRUE(worker->NearestPoint({0.0f, 0.0f, -5.0f})) << "a worker's query keeps its mesh";
}

}  // namespace
}  // namespace engine
