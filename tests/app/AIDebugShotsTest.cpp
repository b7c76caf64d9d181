// The AI debug view over a shipped arena, offscreen: one enemy of each squad kind in front of
// the player, each running a small machine (wait for sight, then stand and shoot), one holding a
// cover point and one walking a path; the view's records say what it draws, and the picture is
// kept in the test output (shots/aidebug/).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "GameDriver.h"
#include "PictureCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIController.h"
#include "game/ai/AIDebugView.h"
#include "game/ai/AIManager.h"
#include "game/ai/AIStatemachine.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/AIStates.h"
#include "game/ai/CoverPoint.h"
#include "game/ai/MachineConfigurations.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerMovement.h"
#include "game/player/Weapon.h"

namespace app_testing {
namespace {

const std::filesystem::path kShots = std::filesystem::path(SF_SHOTS_DIR) / "aidebug";
const engine::LayerMask kGeometry{(1u << 0) | (1u << 10)};  // Default, Cover
const char* const kKinds[] = {"Flanker", "Defender", "Pusher", "Simple"};

// The picture's machine: wait until the player is seen, then stand and shoot at him; back to
// waiting when he is lost. It stands in for the kinds' own machines, so the picture holds still.
engine::Routine WaitForSight(SquadAI::ComponentBlackboard& components) {
  if (SquadAI::AIStatemachineManager* manager = components.stateMachineManager.get()) manager->state = "WAIT FOR SIGHT";
  for (;;) co_await engine::NextFrame{};
}

class SightMachine : public SquadAI::AIStatemachine {
 public:
  void Init(SquadAI::AIStatemachineManager& m) override {
    AIStatemachine::Init(m);
    transitions = {{SquadAI::AIConditions::CanSeePlayer, false, 0, 1},
                   {SquadAI::AIConditions::LostPlayer, false, 1, 0}};
  }
  void ConfigureStates() override {
    SquadAI::ComponentBlackboard& components = *manager->Components();
    states.clear();
    states.push_back(WaitForSight(components));
    states.push_back(SquadAI::AIStates::StandAndShootPlayer(*blackboardReference, components));
  }
};

class SightMachines : public SquadAI::MachineConfigurations {
 public:
  std::unique_ptr<SquadAI::AIStatemachine> Build(SquadAI::MachineConfiguration,
                                                 SquadAI::AIStatemachineManager& manager) const override {
    manager.statemachine = "Sight test";
    return std::make_unique<SightMachine>();
  }
};

class AIDebugShotsTest : public ::testing::Test {
 protected:
  AIDebugShotsTest() : driver(GameStack::Display::Offscreen, "aidebugshots", 960, 540) {}
  void SetUp() override {
    if (!driver.game()) GTEST_SKIP() << "SKIP: no offscreen GL context";
    std::filesystem::create_directories(kShots);
    ASSERT_TRUE(driver.game()->EnterScene("Facility_Pillars"));
    driver.Frames(2);
    player = driver.world().FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    camera = driver.world().FindWithTag("MainCamera");
    ASSERT_NE(camera, nullptr);
  }
  // The enemy template `kind` spawned on open floor `distance` ahead of the camera, `yaw`
  // degrees to its side, facing the player; null when that spot is not open. It runs the
  // picture's sight machine unless `ownMachine`, when it fights with its kind's machine.
  SquadAI::AIController* Spawn(const std::string& kind, float yaw, float distance, bool ownMachine = false) {
    engine::GameObject* templ = driver.game()->content().LoadTemplate("templates/enemies/" + kind);
    if (!templ) return nullptr;
    engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(driver.world());
    engine::Vec3 ahead = camera->transform().forward();
    ahead.y = 0.0f;
    const float r = glm::radians(yaw);
    const engine::Vec3 forward = glm::normalize(ahead);
    const engine::Vec3 away = forward * std::cos(r) + glm::cross(engine::kUp, forward) * std::sin(r);
    const engine::Vec3 feet = player->transform().position();
    if (physics->Raycast(feet + engine::Vec3(0.0f, 1.5f, 0.0f), away, distance + 1.0f, kGeometry)) return nullptr;
    const engine::Vec3 spot = feet + away * distance;
    const auto floor = physics->Raycast(spot + engine::Vec3(0.0f, 1.0f, 0.0f), -engine::kUp, 2.0f, kGeometry);
    if (!floor) return nullptr;
    engine::GameObject* enemy = driver.world().Spawn(*templ, engine::Pose{floor->point, engine::LookRotation(-away)});
    SquadAI::AIController* brain = enemy ? enemy->GetComponentInChildren<SquadAI::AIController>() : nullptr;
    if (ownMachine) return brain;
    if (brain && !brain->stateMachine) {
      auto& manager = brain->gameObject().AddComponent<SquadAI::AIStatemachineManager>();
      manager.controller = brain;
      manager.configurations = &machines;
      brain->stateMachine = &manager;
      brain->components.stateMachineManager = &manager;
    } else if (brain) {
      brain->stateMachine->configurations = &machines;  // spawned, not yet started
    }
    return brain;
  }
  // A cover point `offset` from `position`, beside the enemy it is given (the squad's scan,
  // which collected the arena's own points at the start, does not know it).
  SquadAI::CoverPoint& PlaceCover(const engine::Vec3& position, const engine::Vec3& offset) {
    engine::GameObject& object = driver.world().CreateObject("cover");
    object.SetTag("Cover");
    object.transform().SetPosition(position + offset);
    return object.AddComponent<SquadAI::CoverPoint>();
  }

  SightMachines machines;  // outlives the driver's world, whose enemies use it
  GameDriver driver;
  engine::GameObject* player = nullptr;
  engine::GameObject* camera = nullptr;
};

TEST_F(AIDebugShotsTest, TheViewOverFourEnemiesInAShippedArena) {
  std::vector<SquadAI::AIController*> enemies;
  // Near and far in turn, so the captions stand at different heights in the picture.
  const float yaws[] = {-20.0f, -6.0f, 7.0f, 21.0f};
  const float distances[] = {7.0f, 14.0f, 8.5f, 15.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    SquadAI::AIController* enemy = nullptr;
    for (float distance = distances[i]; !enemy && distance > 4.0f; distance -= 1.0f)
      enemy = Spawn(kKinds[i], yaws[i], distance);
    ASSERT_NE(enemy, nullptr) << "no open floor for the " << kKinds[i];
    enemies.push_back(enemy);
  }
  driver.Frames(1);
  SquadAI::CoverPoint& cover = PlaceCover(enemies[0]->transform().position(), enemies[0]->transform().forward() * 3.0f);
  enemies[0]->Blackboard()->SetBestCover(&cover);
  engine::NavigationAgent* agent = enemies[3]->components.navigation.get();
  ASSERT_NE(agent, nullptr);
  ASSERT_TRUE(agent->SetDestination(player->transform().position() + camera->transform().right() * 3.0f));

  SquadAI::AIDebugView& view = driver.game()->aiDebugView();
  view.SetShown(true);
  driver.Seconds(SquadAI::AIController::kGraceSeconds + 0.5);

  const std::vector<SquadAI::AIDebugRecord>& records = view.Records();
  ASSERT_EQ(records.size(), 4u);
  int seeing = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const SquadAI::AIDebugRecord& record = records[i];
    EXPECT_EQ(record.enemy.get(), &enemies[i]->gameObject());
    EXPECT_TRUE(record.hasManager) << record.name;
    EXPECT_EQ(record.machine, enemies[i]->stateMachine->statemachine) << record.name;
    EXPECT_EQ(record.state, record.currentState == 1 ? "STAND AND SHOOT" : "WAIT FOR SIGHT") << record.name;
    EXPECT_EQ(record.sightRays.size(), 2u) << record.name;
    if (record.seesPlayer) ++seeing;
  }
  EXPECT_GE(seeing, 1) << "the enemies stand in the open before the player";
  EXPECT_TRUE(records[0].cover) << "the first enemy holds its cover point";
  EXPECT_GE(records[3].path.size(), 2u) << "the last enemy walks a path";
  ExpectShot(*driver.game(), kShots, "AIDebug_Facility_Pillars", 400);
}

// The squad's scan hands the arena's own cover points to four enemies; each then stands on its
// cover, and the picture looks down on them from above the player: blue posts on the covers
// held, orange ones on the attack positions, grey and green on the free points.
TEST_F(AIDebugShotsTest, ASquadInItsCoverPointsSeenFromAbove) {
  SquadAI::AIManager* squad = SquadAI::AIManager::SquadManager.get();
  ASSERT_NE(squad, nullptr);
  ASSERT_GE(squad->Cover().size(), 4u) << "the arena's cover spots are cover points";
  std::vector<SquadAI::AIController*> enemies;
  const float yaws[] = {-35.0f, -12.0f, 12.0f, 35.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    SquadAI::AIController* enemy = nullptr;
    for (float distance = 12.0f; !enemy && distance > 4.0f; distance -= 1.0f) enemy = Spawn(kKinds[i], yaws[i], distance);
    ASSERT_NE(enemy, nullptr) << "no open floor for the " << kKinds[i];
    squad->AISquad.emplace_back(enemy);
    enemies.push_back(enemy);
  }
  auto held = [&] {
    int n = 0;
    for (SquadAI::AIController* enemy : enemies)
      if (enemy->Blackboard() && enemy->Blackboard()->BestCover()) ++n;
    return n;
  };
  ASSERT_TRUE(driver.Until([&] { return held() >= 3; }, 30.0)) << "the scan gives most of them a cover";
  for (SquadAI::AIController* enemy : enemies)
    if (SquadAI::CoverPoint* cover = enemy->Blackboard()->BestCover())
      enemy->gameObject().transform().SetPosition(cover->transform().position());

  SquadAI::AIDebugView& view = driver.game()->aiDebugView();
  view.SetShown(true);
  if (auto* movement = player->GetComponent<PlayerMovement>()) movement->SetEnabled(false);
  const engine::Vec3 feet = player->transform().position();
  engine::Vec3 ahead = camera->transform().forward();
  ahead.y = 0.0f;
  ahead = glm::normalize(ahead);
  const engine::Vec3 eye = feet - ahead * 6.0f + engine::Vec3(0.0f, 14.0f, 0.0f);
  const engine::Vec3 look = feet + ahead * 10.0f;
  camera->transform().SetPositionAndRotation(eye, engine::LookRotation(glm::normalize(look - eye)));
  driver.Frames(2);
  int covers = 0;
  for (const SquadAI::AIDebugCoverPoint& point : view.Squad().coverPoints)
    if (point.use == SquadAI::AIDebugCoverPoint::Use::Cover) ++covers;
  EXPECT_GE(covers, 3) << "the view marks the covers held";
  EXPECT_EQ(view.Squad().coverPoints.size(), squad->Cover().size());
  ExpectShot(*driver.game(), kShots, "AIDebug_SquadInCover_Facility_Pillars", 400);
}

// The kinds' own machines against a player who cannot die in the time the picture takes: they
// walk in, stand and fire at him. Kept as shots/aidebug/Fight_Facility_Pillars*.png, without and
// with the debug view.
TEST_F(AIDebugShotsTest, FourKindsFireAtThePlayerWithTheirOwnMachines) {
  PlayerHealth* health = player->GetComponent<PlayerHealth>();
  ASSERT_NE(health, nullptr);
  health->maxHealth = 1e9f;
  health->currentHealth = 1e9f;
  int hits = 0;
  engine::Connection hit = health->OnDamage.Connect([&](const Damage&) { ++hits; });

  std::vector<SquadAI::AIController*> enemies;
  const float yaws[] = {-24.0f, -8.0f, 9.0f, 25.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    SquadAI::AIController* enemy = nullptr;
    for (float distance = 18.0f; !enemy && distance > 6.0f; distance -= 1.0f)
      enemy = Spawn(kKinds[i], yaws[i], distance, true);
    ASSERT_NE(enemy, nullptr) << "no open floor for the " << kKinds[i];
    enemies.push_back(enemy);
  }
  // Until every enemy that still lives has fired, for at most 20 s.
  std::vector<int> shots(enemies.size(), 0);
  std::vector<engine::Connection> firing;
  for (std::size_t i = 0; i < enemies.size(); ++i)
    if (Weapon* gun = enemies[i]->components.weapon.get())
      firing.push_back(gun->OnShoot.Connect([&shots, i] { ++shots[i]; }));
  for (int frame = 0; frame < 20 * 60; ++frame) {
    driver.Frames(1);
    if (std::all_of(shots.begin(), shots.end(), [](int n) { return n > 0; })) break;
  }
  for (std::size_t i = 0; i < enemies.size(); ++i) EXPECT_GT(shots[i], 0) << kKinds[i] << " never fired";
  EXPECT_GT(hits, 0) << "the player was never hit";
  ExpectShot(*driver.game(), kShots, "Fight_Facility_Pillars", 400);
  driver.game()->aiDebugView().SetShown(true);
  driver.Frames(2);
  ExpectShot(*driver.game(), kShots, "Fight_Facility_Pillars_debug", 400);
}

// A flanker searches a flank route through the arena's flank markers and walks it; the view
// draws the route (magenta) from the flanker to a post on its last waypoint, seen from above.
TEST_F(AIDebugShotsTest, AFlankerWalksItsFlankRouteSeenFromAbove) {
  PlayerHealth* health = player->GetComponent<PlayerHealth>();
  ASSERT_NE(health, nullptr);
  health->maxHealth = 1e9f;
  health->currentHealth = 1e9f;
  SquadAI::AIController* flanker = nullptr;
  for (float distance = 18.0f; !flanker && distance > 6.0f; distance -= 1.0f)
    flanker = Spawn("Flanker", 0.0f, distance, true);
  ASSERT_NE(flanker, nullptr) << "no open floor for the flanker";
  driver.Frames(2);
  ASSERT_NE(flanker->stateMachine.get(), nullptr);
  flanker->stateMachine->LoadNewSM(SquadAI::StateMachines::BlitzFlank);
  SquadAI::AIDebugView& view = driver.game()->aiDebugView();
  view.SetShown(true);
  auto walking = [&] {
    for (const SquadAI::AIDebugRecord& record : view.Records())
      if (record.enemy.get() == &flanker->gameObject() && !record.flankRoute.empty()) return true;
    return false;
  };
  ASSERT_TRUE(driver.Until(walking, 10.0)) << "the flanker walks a flank route";
  driver.Seconds(0.5);
  if (auto* movement = player->GetComponent<PlayerMovement>()) movement->SetEnabled(false);
  const engine::Vec3 feet = player->transform().position();
  engine::Vec3 ahead = camera->transform().forward();
  ahead.y = 0.0f;
  ahead = glm::normalize(ahead);
  const engine::Vec3 eye = feet - ahead * 8.0f + engine::Vec3(0.0f, 24.0f, 0.0f);
  const engine::Vec3 look = feet + ahead * 10.0f;
  camera->transform().SetPositionAndRotation(eye, engine::LookRotation(glm::normalize(look - eye)));
  driver.Frames(2);
  ExpectShot(*driver.game(), kShots, "AIDebug_FlankRoute_Facility_Pillars", 400);
}

// --ai-debug shows the view from the start; it rides on an object that survives scene loads, so
// it stays with the game from arena to arena.
TEST(AIDebugProgramTest, TheViewStartsShownWithTheOptionAndOutlivesSceneLoads) {
  GameDriver hidden(GameStack::Display::Headless, "aidebughidden");
  ASSERT_NE(hidden.game(), nullptr);
  EXPECT_FALSE(hidden.game()->aiDebugView().shown);

  GameDriver driver(GameStack::Display::Headless, "aidebugshown", 1280, 720,
                    [](ProgramOptions& options) { options.aiDebug = true; });
  ASSERT_NE(driver.game(), nullptr);
  SquadAI::AIDebugView& view = driver.game()->aiDebugView();
  EXPECT_TRUE(view.shown);
  ASSERT_TRUE(driver.game()->EnterScene("Facility_Pillars"));
  driver.Frames(2);
  ASSERT_TRUE(driver.game()->EnterScene("Ruin_Gauntlet"));
  driver.Frames(2);
  EXPECT_EQ(driver.world().FindFirst<SquadAI::AIDebugView>(), &view);
  EXPECT_TRUE(view.shown);
}

}  // namespace
}  // namespace app_testing
