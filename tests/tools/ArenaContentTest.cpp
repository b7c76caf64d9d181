// Every arena the blockout tool makes, loaded headless from the real content: its navigation
// mesh builds, every place an enemy is sent to (spawn points, cover spots, flank markers, pickup
// spots) is on it and reachable from the player's start, and its configurations and the worlds'
// session templates agree with the layouts' pools.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "app/ContentStartup.h"
#include "app/RegisterAll.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/DirectoryContentSource.h"
#include "engine/content/RecordCheckRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/SceneNavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/ai/AIController.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/EnemySpawner.h"
#include "game/ai/SquadMachineConfigurations.h"
#include "game/enemies/CriticalSpot.h"
#include "game/levels/KeepClearZones.h"
#include "game/run/MapConfigurationManager.h"
#include "game/session/SessionManager.h"
#include "tools/blockout/ArenaBuilder.h"
#include "tools/blockout/BlockoutRun.h"

namespace {

namespace fs = std::filesystem;

// Without SF_CONTENT_DIR the path is relative, so the tests must then run from the folder that
// holds "content".
fs::path ContentDir() {
  const char* dir = std::getenv("SF_CONTENT_DIR");
  return dir ? fs::path(dir) : fs::path("content");
}

// A Hard layout is played at two tiers and needs a configuration for both; the other pools map to
// their own tier alone.
std::vector<blockout::Tier> TiersOfPool(blockout::Tier pool) {
  if (pool == blockout::Tier::Hard) return {blockout::Tier::Hard, blockout::Tier::Elite};
  return {pool};
}

// The real program's types, formats and systems around one world, with the navigation cache in
// a folder of the test's own.
class ArenaContentTest : public ::testing::Test {
 protected:
  // The inputs are loaded once for the suite and only read by the tests. Load errors are not
  // checked here: each test asserts on inputs_->errors first, so a bad layout fails there with its
  // message.
  static void SetUpTestSuite() {
    inputs_ = new blockout::BlockoutInputs(blockout::LoadInputs({ContentDir(), {}, {}, {}}));
  }
  static void TearDownTestSuite() {
    delete inputs_;
    inputs_ = nullptr;
  }

  // Types and content formats are registered before the library is made, because the library is
  // handed the loaders and checks that this fills. The systems are left to StartSystems, which can
  // fail and report why, as a constructor cannot.
  ArenaContentTest() {
    engine::SetConsoleLogging(false);
    RegisterAllTypes(registry);
    RegisterContentFormats(validator, loaders, checks);
    cacheDir = fs::temp_directory_path() /
               fmt::format("sf_arena_navmesh_{}", ::testing::UnitTest::GetInstance()->random_seed());
    library = std::make_unique<engine::ContentLibrary>(
        world, std::make_unique<engine::DirectoryContentSource>(ContentDir()), loaders, checks);
  }
  // Scenes are unloaded while the physics, animation and navigation systems still exist, then the
  // systems go in the reverse of their creation order, and the library last because the scene
  // manager refers to it. The cache folder is removed only once the navigation system that was
  // given it is gone. The null check covers a test that stopped before StartSystems made the scene
  // manager.
  ~ArenaContentTest() override {
    if (scenes) scenes->UnloadAllNow();
    scenes.reset();
    navigation.reset();
    animation.reset();
    physics.reset();
    library.reset();
    fs::remove_all(cacheDir);
    engine::SetConsoleLogging(true);
  }

  // Settings come first because the physics system takes its layers from the library. On failure
  // the system pointers stay null, so callers must assert on the result before they use scenes or
  // navigation.
  bool StartSystems(engine::ContentErrors& errors) {
    if (!library->LoadSettings(errors)) return false;
    physics = std::make_unique<engine::PhysicsSystem>(world, library->layers());
    animation = std::make_unique<engine::AnimationSystem>(world, ContentDir());  // the held weapons' models
    navigation = std::make_unique<engine::NavigationSystem>(world, cacheDir);
    scenes = std::make_unique<engine::SceneManager>(world, *library);
    return true;
  }

  static inline blockout::BlockoutInputs* inputs_ = nullptr;
  engine::TypeRegistry registry;
  engine::ContentValidator validator;
  engine::AssetLoaderRegistry loaders;
  engine::RecordCheckRegistry checks;
  engine::World world{registry};
  fs::path cacheDir;
  std::unique_ptr<engine::ContentLibrary> library;
  std::unique_ptr<engine::PhysicsSystem> physics;
  std::unique_ptr<engine::AnimationSystem> animation;
  std::unique_ptr<engine::NavigationSystem> navigation;
  std::unique_ptr<engine::SceneManager> scenes;
};

// The places below a group object of the arena ("Cover Spots"), by their world positions.
std::vector<std::pair<std::string, engine::Vec3>> Places(const engine::World& world, const char* group) {
  // Only direct children are listed. A group the arena doesn't have gives an empty list and no
  // failure, which lets one loop ask for groups that a layout may leave out.
  std::vector<std::pair<std::string, engine::Vec3>> places;
  if (const engine::GameObject* parent = world.FindByName(group))
    for (const auto& child : parent->children()) places.emplace_back(child->name(), child->transform().position());
  return places;
}

// Runs every layout in every world's style through one set of systems. Each arena is checked in
// turn for a quiet load, its single navigation mesh, its spawner configurations, the places
// enemies go and the keep-clear zones. An ASSERT ends the whole test at the first arena that
// breaks it, while an EXPECT lets the rest run.
TEST_F(ArenaContentTest, EveryArenaLoadsWithANavigationMeshThatJoinsItsStartToEveryPlaceEnemiesGo) {
  ASSERT_TRUE(inputs_->errors.empty()) << inputs_->errors.front().ToString();
  // Guards against a pass on nothing: with no layouts found, the loops below would check no arena
  // at all.
  ASSERT_GE(inputs_->layouts.size(), 6u);
  engine::ContentErrors errors;
  ASSERT_TRUE(StartSystems(errors)) << errors.ToString();

  for (const blockout::WorldStyle& style : inputs_->worlds) {
    for (const blockout::Layout& layout : inputs_->layouts) {
      const std::string name = blockout::ArenaSceneName(layout, style);
      SCOPED_TRACE(name);
      // The capture is made anew for each arena and before the load, so the lines it holds belong
      // to this arena.
      engine::LogCapture log;
      // Single mode replaces the arena before it; otherwise the checks below for exactly one
      // navigation mesh and one configuration manager would fail from the second arena on.
      ASSERT_TRUE(scenes->LoadSceneNow(name, engine::LoadSceneMode::Single, errors)) << errors.ToString();
      // The only line allowed: the held weapons' reload animation says "CLIP" when it finds its magazine.
      std::vector<std::string> lines;
      for (const std::string& line : log.lines())
        if (line != "CLIP") lines.push_back(line);
      // The message after << is evaluated only when the check fails, so front() is never called on
      // an empty list.
      EXPECT_TRUE(lines.empty()) << "logged: " << lines.front();

      std::vector<engine::SceneNavMesh*> navMeshes;
      world.FindAll(navMeshes);
      ASSERT_EQ(navMeshes.size(), 1u);
      ASSERT_TRUE(navMeshes[0]->mesh());
      engine::NavMeshQuery& query = *navigation->query();

      const engine::GameObject* player = world.FindWithTag("Player");
      ASSERT_NE(player, nullptr);
      const engine::Vec3 start = player->transform().position();

      // Spawn points as the waves name them, and every other place an enemy is sent to.
      std::vector<std::pair<std::string, engine::Vec3>> places;
      // Several waves may name the same point. Keying by Transform address puts each point in the
      // list once and makes the size below a count of distinct points.
      std::set<const engine::Transform*> spawnPoints;
      std::vector<MapConfigurationManager*> configurations;
      world.FindAll(configurations);
      ASSERT_EQ(configurations.size(), 1u);
      std::set<Difficulty> tiers;
      for (const MapConfiguration& config : configurations[0]->configPool) {
        tiers.insert(config.difficulty);
        ASSERT_TRUE(config.spawner);
        // Both the object and its component must be off in the loaded scene, so that loading an
        // arena doesn't by itself set a configuration's spawner going.
        EXPECT_FALSE(config.spawner->gameObject().activeSelf());
        EXPECT_FALSE(config.spawner->enabled());
        EXPECT_TRUE(config.spawner->useScalableDifficulty);
        for (const SquadAI::EnemyWave& wave : config.spawner->Waves) {
          EXPECT_FALSE(wave.spawnPoints.empty());
          // An empty random pool is fine as long as the wave draws nothing from it.
          if (wave.baseRandomEnemies > 0) {
            EXPECT_FALSE(wave.randomEnemies.empty());
          }
          for (const auto& point : wave.spawnPoints) {
            ASSERT_TRUE(point);
            if (spawnPoints.insert(point.get()).second)
              places.emplace_back(point->gameObject().name(), point->position());
          }
        }
      }
      std::set<Difficulty> expectedTiers;
      // The cast relies on Tier and Difficulty giving the same tiers the same values. Comparing
      // whole sets catches a surplus tier as well as a missing one.
      for (blockout::Tier tier : TiersOfPool(layout.pool)) expectedTiers.insert(static_cast<Difficulty>(tier));
      EXPECT_EQ(tiers, expectedTiers);
      EXPECT_GE(spawnPoints.size(), 4u);
      for (const char* group : {"Cover Spots", "Flank Markers", "Pickup Spots"}) {
        for (auto& place : Places(world, group)) places.push_back(place);
      }

      // Room for the path's corner points, reused by each query; only the status of the result is
      // looked at.
      std::array<glm::vec3, 64> corners;
      for (const auto& [placeName, position] : places) {
        // Two steps tell "off the mesh" from "beside it". The search accepts a mesh point within
        // 0.2 m sideways and 0.5 m in height, then the horizontal gap must be under 0.01 m. A
        // cover spot 0.05 m past the mesh edge passes the first step and fails the second. Height
        // is left out of the second, as the mesh may lie a little above or below the floor.
        const std::optional<glm::vec3> onMesh = query.NearestPoint(position, {0.2f, 0.5f, 0.2f});
        ASSERT_TRUE(onMesh) << placeName << " at " << position.x << ", " << position.z << " is off the mesh";
        EXPECT_LT(glm::length(glm::vec2(onMesh->x - position.x, onMesh->z - position.z)), 0.01f)
            << placeName << " at " << position.x << ", " << position.z << " is beside the mesh";
        // Only a complete path counts: one that stops part way would mean the place lies on a
        // piece of mesh cut off from the start.
        const engine::PathResult path = query.FindPath(start, position, corners);
        EXPECT_EQ(path.status, engine::PathStatus::kComplete)
            << "no path from the start to " << placeName << " at " << position.x << ", " << position.z;
      }

      // Keep-clear zones, one per rectangle of the layout: each walks idle enemies out along its
      // axis toward a point past either end, and both points are floor joined to the start.
      std::vector<CriticalSpot*> zones;
      world.FindAll(zones);
      // The zones are worked out again from the layout, so a scene file that is older than its
      // layout shows up as a different count.
      EXPECT_EQ(zones.size(), blockout::FindKeepClearZones(layout).zones.size());
      for (const CriticalSpot* zone : zones) {
        EXPECT_TRUE(zone->gameObject().CompareTag("CriticalSpot")) << "enemies in it hold fire";
        const auto* box = zone->gameObject().GetComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isTrigger);
        const engine::Vec3 centre = zone->transform().position();
        const engine::Vec3 axis = zone->transform().forward();
        // The extents are half sizes along the world axes, with the z one stored in extents.y, so
        // the axis picks which applies. A zone with extents (2, 1) that faces along x reaches 2 +
        // kLead from its centre; facing along z it would reach 1 + kLead.
        const float reach =
            std::abs(axis.x) * zone->extents.x + std::abs(axis.z) * zone->extents.y + CriticalSpot::kLead;
        for (const float side : {1.0f, -1.0f}) {
          const engine::Vec3 goal = centre + axis * (side * reach);
          // The goal may lie close to a wall, so a mesh point up to 0.5 m away will do, and the
          // path is asked for to that point and not to the goal itself.
          const std::optional<glm::vec3> onMesh = query.NearestPoint(goal, {0.5f, 0.5f, 0.5f});
          ASSERT_TRUE(onMesh) << "the zone at " << centre.x << ", " << centre.z << " walks enemies off the mesh";
          EXPECT_EQ(query.FindPath(start, *onMesh, corners).status, engine::PathStatus::kComplete)
              << "the zone at " << centre.x << ", " << centre.z << " walks enemies out of reach";
        }
      }
    }
  }
}

// Derives each world's expected pools from the layouts and compares them with the session
// template. No scene is loaded; StartSystems is needed here for the library's settings.
TEST_F(ArenaContentTest, EachWorldsSessionPlaysItsOwnArenasOfEachPool) {
  ASSERT_TRUE(inputs_->errors.empty()) << inputs_->errors.front().ToString();
  engine::ContentErrors errors;
  ASSERT_TRUE(StartSystems(errors)) << errors.ToString();
  for (const blockout::WorldStyle& style : inputs_->worlds) {
    SCOPED_TRACE(style.name);
    // Asking the map for a tier that no layout has adds an empty list, which the size check at the
    // end of the loop then rejects. Each of the three pools therefore needs at least two arenas.
    std::map<blockout::Tier, std::vector<std::string>> pools;
    for (const blockout::Layout& layout : inputs_->layouts)
      pools[layout.pool].push_back(blockout::ArenaSceneName(layout, style));
    const SessionManager* session =
        library->LoadTemplate<SessionManager>(fmt::format("templates/sessions/{}Session", style.name));
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->worldName, style.name);
    // Vectors compare in order, so the template must list its scenes in the order of the layouts,
    // not merely the same ones.
    EXPECT_EQ(session->easyMapPool, pools[blockout::Tier::Easy]);
    EXPECT_EQ(session->mediumMapPool, pools[blockout::Tier::Medium]);
    EXPECT_EQ(session->hardMapPool, pools[blockout::Tier::Hard]);
    for (const auto& [tier, names] : pools) EXPECT_GE(names.size(), 2u) << blockout::TierName(tier);
  }
}

// Every machine of the squad is loaded by shipped content: each squad kind opens with its own
// attack machine, and the layouts' waves give squads (a leader with side and trailing
// followers) in every Medium and Hard configuration, patrols in the largest arenas and the
// cautious fight somewhere.
TEST_F(ArenaContentTest, EveryWaveOrderIsUsedByTheShippedArenas) {
  ASSERT_TRUE(inputs_->errors.empty()) << inputs_->errors.front().ToString();
  engine::ContentErrors errors;
  ASSERT_TRUE(StartSystems(errors)) << errors.ToString();
  using EnemyType = SquadAI::AIStatemachineManager::EnemyType;
  // The key is both the template's file name and the label in failure messages; the value is the
  // attack machine expected for that kind.
  const std::map<std::string, EnemyType> kinds = {{"Simple", EnemyType::Simple},
                                                  {"Flanker", EnemyType::Flanker},
                                                  {"Defender", EnemyType::Defender},
                                                  {"Pusher", EnemyType::Pusher}};
  for (const auto& [kind, type] : kinds) {
    SCOPED_TRACE(kind);
    const auto* controller = library->LoadTemplate<SquadAI::AIController>("templates/enemies/" + kind);
    ASSERT_NE(controller, nullptr);
    const SquadAI::AIStatemachineManager* machines = controller->stateMachine.get();
    ASSERT_NE(machines, nullptr) << "the controller names no state machine manager";
    // Compares addresses: the manager must point back at this very controller, not at another one
    // of the same kind.
    EXPECT_EQ(machines->controller.get(), controller);
    EXPECT_EQ(machines->AIType, type);
    // All kinds share the one configurations object, so this too is a check of identity.
    EXPECT_EQ(machines->configurations, &SquadAI::SquadMachineConfigurations::Instance());
    const std::optional<int> flank = library->layers().IndexOf("Flank");
    ASSERT_TRUE(flank);
    EXPECT_TRUE(machines->flankMask.Contains(*flank)) << "the flank search and the patrol path use the markers' layer";
  }

  int squads = 0, patrols = 0, cautious = 0;
  std::set<std::string> patrolled;
  for (const blockout::Layout& layout : inputs_->layouts) {
    for (const blockout::Layout::Configuration& config : layout.configurations) {
      int configSquads = 0;
      for (const blockout::Layout::Wave& wave : config.waves) {
        // Smaller squads are allowed but don't count toward the totals below.
        if (wave.squadSize >= 3) ++configSquads;  // a leader, a side and a trailing follower
        if (wave.patrolSeconds > 0.0f) {
          ++patrols;
          patrolled.insert(layout.name);
          // Stricter than the layout parser, which accepts up to 60 seconds: this limit is for
          // shipped arenas only.
          EXPECT_LE(wave.patrolSeconds, 10.0f) << layout.name << ": a patrol holds the round up";
        }
        // The flag adds 0 or 1.
        cautious += wave.cautiousAttack;
      }
      squads += configSquads;
      // Easy configurations may go without a squad; Medium, Hard and Elite ones each need at least
      // one.
      if (config.tier != blockout::Tier::Easy) {
        EXPECT_GE(configSquads, 1) << layout.name << " line " << config.line;
      }
    }
  }
  EXPECT_GE(squads, 4);
  // An exact match, so giving another layout a patrol, or taking the last one from either of
  // these, means changing this list as well.
  EXPECT_EQ(patrolled, (std::set<std::string>{"Foundry", "Gauntlet"}));
  EXPECT_GE(patrols, 2);
  EXPECT_GE(cautious, 1);
}

}  // namespace
