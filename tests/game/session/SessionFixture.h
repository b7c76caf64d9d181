/*
 * Sets up a world with its content, scene manager and services, and leaves each test in the
 * MainMenu scene. A test can then start a session with Begin, play rounds with PlayRoundToClear
 * and move on with PressContinue, with time passing only as the helpers tick the world. The scene
 * names tie the content together: build.json lists them, ArenaScene writes the arenas' JSON and
 * the session template's pools pick from them, so a new arena has to be added in all three places.
 * Teardown unloads the scenes first, then stops the services, then deletes their folder.
 */
#pragma once
// A headless game with the program's types, an in-memory content folder of a small world (three
// easy arenas, one medium, one hard, the three screens, a session template), the scene manager
// and the local services over a temporary data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/MemoryContentSource.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/services/ServiceHub.h"
#include "engine/ui/UiSystem.h"
#include "game/ai/AIController.h"
#include "game/ai/EnemySpawner.h"
#include "game/session/ContinueMenu.h"
#include "game/session/LoadingScreen.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

namespace run_testing {

// An arena holding a player, a squad manager, two spawn points and one configuration per tier
// listed; each configuration's spawner sends one wave of `enemies` enemies.
inline std::string ArenaScene(const std::vector<std::string>& tiers, int enemies = 2) {
  // For tiers {"Hard", "Elite"} the ids are spawner0 and spawner1; each configuration refers to
  // its spawner by that id, so both strings are built in the same pass.
  std::string configs, spawners;
  for (std::size_t i = 0; i < tiers.size(); ++i) {
    const std::string id = "spawner" + std::to_string(i);
    configs += std::string(i ? ", " : "") + R"({"spawner": ")" + id + R"(", "difficulty": ")" + tiers[i] + R"("})";
    // Starts with a comma because the spawners are appended after the Level object in the same
    // array. They begin inactive and disabled, so none sends enemies before its configuration is
    // chosen and played.
    spawners += R"(, {"name": "Spawner )" + tiers[i] +
                R"(", "active": false, "components": [{"type": "EnemySpawner", "id": ")" + id +
                R"(", "enabled": false, "settings": {"useScalableDifficulty": true, "spawnSafeDistance": 0,
        "Waves": [{"timeBetweenSpawns": 0.1, "spawnPoints": ["north", "south"], "mandatoryEnemies": [)";
    // The comma goes before every entry but the first, so the list stays valid JSON, also when
    // enemies is 0 and it is empty.
    for (int e = 0; e < enemies; ++e) spawners += std::string(e ? ", " : "") + R"({"template": "templates/Enemy"})";
    spawners += "]}]}}]}";
  }
  return R"({"kind": "scene", "objects": [
      {"name": "Player", "id": "player", "tag": "Player"},
      {"name": "North", "id": "north", "transform": {"position": [0, 0, 20]}},
      {"name": "South", "id": "south", "transform": {"position": [0, 0, -20]}},
      {"name": "Squad", "components": [{"type": "AIManager", "settings": {"player": "player"}}]},
      {"name": "Level", "components": [{"type": "MapConfigurationManager", "settings": {"configPool": [)" +
         configs + "]}}]}" + spawners + "]}";
}

class SessionTest : public ::testing::Test {
 protected:
  SessionTest() {
    engine::SetConsoleLogging(false);
    RegisterAllTypes(registry);
    auto source = std::make_unique<engine::MemoryContentSource>();
    // Taken before the source is moved into the library. It does not own the source and is valid
    // only while the library holds it; through it files can still be set later.
    files = source.get();
    files->Set("layers.json", R"({"layers": {"Default": 0, "IgnoreRaycast": 2, "UI": 5, "Player": 8, "Enemy": 9}})");
    // The indices 0, 15 and 24 are the ones the session template lists in nonCombatScenes; the
    // arenas have no index here.
    files->Set("build.json", R"({"scenes": [{"name": "Start", "index": 0}, {"name": "PostGame", "index": 15},
        {"name": "MainMenu", "index": 24}, {"name": "World0_2"}, {"name": "E1"}, {"name": "E2"}, {"name": "E3"},
        {"name": "M1"}, {"name": "H1"}]})");
    for (const char* empty : {"Start", "PostGame", "MainMenu", "World0_2"})
      files->Set(std::string("scenes/") + empty + ".json", R"({"kind": "scene", "objects": [{"name": "Camera"}]})");
    for (const char* easy : {"E1", "E2", "E3"})
      files->Set(std::string("scenes/") + easy + ".json", ArenaScene({"Easy"}));
    files->Set("scenes/M1.json", ArenaScene({"Medium"}));
    files->Set("scenes/H1.json", ArenaScene({"Hard", "Elite"}));
    files->Set(
        "templates/Enemy.json",
        R"({"kind": "template", "root": {"name": "Enemy", "tag": "Enemy", "components": [{"type": "AIController"}]}})");
    files->Set("templates/RoundStart.json", R"({"kind": "template", "root": {"name": "Round Start", "components": [
        {"type": "RoundStartAnimation", "id": "caption"},
        {"type": "RoundStartSequence", "settings": {"events": [{"eventAnimation": "caption", "waitTime": 1}]}}]}})");
    files->Set("templates/RoundEnd.json",
               R"({"kind": "template", "root": {"name": "Round End", "components": [{"type": "ContinueMenu"}]}})");
    files->Set("templates/GameOver.json", R"({"kind": "template", "root": {"name": "Game Over"}})");
    // Three rounds per tier, while the medium and hard pools hold one arena each, so those rounds
    // have to repeat their map.
    files->Set("sessions/World.json", R"({"kind": "template", "root": {"name": "World Session", "components": [
        {"type": "SessionManager", "settings": {"worldName": "World", "leaderboard": "Simulation",
         "androidLeaderboardID": "Simulation", "achievement": "SimulationMastery",
         "roundStartUI": {"template": "templates/RoundStart"}, "roundEndUI": {"template": "templates/RoundEnd"},
         "gameOverObject": {"template": "templates/GameOver"}, "nonCombatScenes": [0, 15, 24, 25],
         "easyMapPool": ["E1", "E2", "E3"], "mediumMapPool": ["M1"], "hardMapPool": ["H1"],
         "numEasyRounds": 3, "numMediumRounds": 3, "numHardRounds": 3}},
        {"type": "CashManager"}, {"type": "PowerupManager"}, {"type": "XPManager"}]}})");
    library = std::make_unique<engine::ContentLibrary>(world, std::move(source), loaders);
    engine::ContentErrors errors;
    EXPECT_TRUE(library->LoadSettings(errors)) << errors.ToString();
    scenes = std::make_unique<engine::SceneManager>(world, *library);
    // Named after the running test, so that tests with different names do not share stored data.
    dataDir = std::filesystem::temp_directory_path() /
              (std::string("sf-session-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left if it ended before its teardown; stored data would
    // change what a test sees.
    std::filesystem::remove_all(dataDir);
    engine::ServiceHub::Settings settings;
    // The keys match the leaderboard and achievement names in the session template.
    settings.games.leaderboards = {{"Simulation", "Simulation"}};
    settings.games.achievements = {{"SimulationMastery", "Simulation Mastery"}};
    hub = std::make_unique<engine::ServiceHub>(world, dataDir, settings);
    EXPECT_TRUE(scenes->LoadSceneNow("MainMenu", engine::LoadSceneMode::Single, errors)) << errors.ToString();
  }
  // The scenes are unloaded while the services still exist, and the hub is gone before its folder
  // is deleted, so it cannot write there afterwards.
  ~SessionTest() override {
    scenes->UnloadAllNow();
    hub.reset();
    std::filesystem::remove_all(dataDir);
    engine::SetConsoleLogging(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  // Adds half a frame before the cast, so a product that lands just under a whole number is not
  // cut down by one.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  // A fresh copy of the world's session, started.
  SessionManager& Begin() {
    // The library returns the template and Spawn makes the copy that plays, so the template itself
    // is never started.
    SessionManager* session = world.Spawn(*library->LoadTemplate<SessionManager>("sessions/World"));
    session->BeginGame();
    return *session;
  }
  // Empty when no scene is active, so a comparison fails instead of reading through a null
  // pointer.
  std::string ActiveScene() const { return world.activeScene() ? world.activeScene()->name() : ""; }
  int LivingEnemies() const {
    std::vector<SquadAI::AIController*> enemies;
    world.FindAll(enemies);
    return static_cast<int>(enemies.size());
  }
  // Destroys every enemy there is now; returns how many.
  int KillEnemies() {
    // The list is gathered first and destroyed afterwards, so the search is over before objects
    // begin to go. The whole object is destroyed, not just its controller.
    std::vector<SquadAI::AIController*> enemies;
    world.FindAll(enemies);
    for (SquadAI::AIController* enemy : enemies) world.Destroy(&enemy->gameObject());
    return static_cast<int>(enemies.size());
  }
  // Plays the current round to its clear: waits for the round start, then destroys enemies as
  // they appear until the round-end screen is up. Returns the enemies destroyed.
  int PlayRoundToClear(double limitSeconds = 30.0) {
    int killed = 0;
    // A screen left from the last round would make the loop below return at once with 0 kills.
    // This waits up to 600 frames, 10 s, for it to go.
    for (int frame = 0; frame < 600 && world.FindFirst<ContinueMenu>(); ++frame) Frames(1);  // the last round's screen
    for (int frame = 0; frame < static_cast<int>(limitSeconds * 60.0); ++frame) {
      // Ticks before killing, so enemies spawned in this frame are destroyed in the same pass. A
      // round with one wave of two enemies returns 2, even if they appear in different frames.
      Frames(1);
      killed += KillEnemies();
      if (world.FindFirst<ContinueMenu>()) return killed;
    }
    // Records a failure without ending the test; the caller still gets the number killed so far.
    ADD_FAILURE() << "the round did not clear";
    return killed;
  }
  void PressContinue() {
    // Does nothing when no round-end screen is up.
    if (ContinueMenu* menu = world.FindFirst<ContinueMenu>()) menu->ContinuePressed();
  }

  // The registry and loaders come before the world, library and scene manager that use them, so
  // they are destroyed after them.
  engine::TypeRegistry registry;
  engine::AssetLoaderRegistry loaders;
  engine::World world{registry};
  engine::MemoryContentSource* files = nullptr;
  std::unique_ptr<engine::ContentLibrary> library;
  std::unique_ptr<engine::SceneManager> scenes;
  std::filesystem::path dataDir;
  std::unique_ptr<engine::ServiceHub> hub;
};

}  // namespace run_testing
