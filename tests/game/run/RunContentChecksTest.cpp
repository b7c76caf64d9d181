// The run's content checks: a small complete world passes, and each fault a run would only meet
// in play is reported with its file, place and reason.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "app/RegisterAll.h"
#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/MemoryContentSource.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/run/RunContentChecks.h"

namespace {

using Files = std::map<std::string, std::string>;

// An arena whose level object carries `levelComponents`.
std::string Arena(const std::string& levelComponents) {
  // The spawner object is inactive and its component disabled, but its waves are still checked.
  // The wave has a spawn point, a mandatory template and a random template; the last is needed
  // because baseRandomEnemies is 2.
  std::string text = R"({"kind": "scene", "objects": [
      {"name": "Player", "tag": "Player"},
      {"name": "Gate", "id": "gate"},
      {"name": "Level", "components": [LEVEL]},
      {"name": "Spawner", "active": false, "components": [{"type": "EnemySpawner", "id": "spawner", "enabled": false,
       "settings": {"Waves": [{"spawnPoints": ["gate"], "mandatoryEnemies": [{"template": "templates/Enemy"}],
                               "randomEnemies": [{"template": "templates/Enemy"}], "baseRandomEnemies": 2}]}}]}]})";
  // The search is case-sensitive, so it finds the placeholder and not the object name "Level". An
  // empty argument leaves an empty component list, which gives an arena without a configuration
  // manager.
  text.replace(text.find("LEVEL"), 5, levelComponents);
  return text;
}

// Builds an arena with one configuration for each of two difficulties, both using the same
// spawner. ArenaFor("Hard", "Hard") therefore makes an arena that lacks Elite.
std::string ArenaFor(const char* tierA, const char* tierB) {
  return Arena(std::string(R"({"type": "MapConfigurationManager", "settings": {"configPool": [)") +
               R"({"spawner": "spawner", "difficulty": ")" + tierA + R"("}, {"spawner": "spawner", "difficulty": ")" +
               tierB + R"("}]}})");
}

// Returns a new set of files on each call, so a test can damage its copy freely. The files refer
// to each other by name, path and index, so a change to one of them usually needs a matching
// change in another.
Files GoodWorld() {
  Files files;
  files["layers.json"] = R"({"layers": {"Default": 0, "IgnoreRaycast": 2, "Player": 8, "Enemy": 9}})";
  // The two arenas have no index of their own. They follow on from MainMenu's 24, which makes
  // ArenaHard 26; the last row of the fault table relies on that number.
  files["build.json"] = R"({"scenes": [{"name": "Start", "index": 0}, {"name": "PostGame", "index": 15},
      {"name": "MainMenu", "index": 24}, {"name": "ArenaEasy"}, {"name": "ArenaHard"}]})";
  files["scenes/Start.json"] = R"({"kind": "scene", "objects": []})";
  files["scenes/PostGame.json"] = R"({"kind": "scene", "objects": []})";
  // The menu names the session template, which in turn names the round-start screen and the level
  // pools.
  files["scenes/MainMenu.json"] = R"({"kind": "scene", "objects": [{"name": "Worlds", "components": [
      {"type": "InstanceSessionManager", "settings": {"simulationSessionManager": {"template": "sessions/World"}}}]}]})";
  files["templates/Enemy.json"] = R"({"kind": "template", "root": {"name": "Enemy", "components": [{"type": "AIController"}]}})";
  // The event refers to the animation by its id "caption" on the same object. Without any event
  // the screen would be reported.
  files["templates/RoundStart.json"] = R"({"kind": "template", "root": {"name": "RoundStart", "components": [
      {"type": "RoundStartAnimation", "id": "caption"},
      {"type": "RoundStartSequence", "settings": {"events": [{"eventAnimation": "caption", "waitTime": 1}]}}]}})";
  // The numbers 0, 15 and 24 are the indexes of Start, PostGame and MainMenu in build.json.
  files["sessions/World.json"] = R"({"kind": "template", "root": {"name": "World Session", "components": [
      {"type": "SessionManager", "settings": {"worldName": "World", "roundStartUI": {"template": "templates/RoundStart"},
       "nonCombatScenes": [0, 15, 24], "easyMapPool": ["ArenaEasy"], "mediumMapPool": ["ArenaEasy"],
       "hardMapPool": ["ArenaHard"], "numEasyRounds": 3, "numMediumRounds": 3, "numHardRounds": 3}}]}})";
  // ArenaEasy is in both the easy and the medium pool, so it needs both configurations. An arena
  // in the hard pool needs Hard and Elite.
  files["scenes/ArenaEasy.json"] = ArenaFor("Easy", "Medium");
  files["scenes/ArenaHard.json"] = ArenaFor("Hard", "Elite");
  return files;
}

// Changes the first occurrence only. If the text is not found the test fails, so a fault that no
// longer matches the good world cannot pass unnoticed as an undamaged one. The assertion leaves
// this helper, not the calling test, and an unknown file name makes at() throw.
void Replace(Files& files, const std::string& file, const std::string& from, const std::string& to) {
  std::string& text = files.at(file);
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

class RunContentChecksTest : public ::testing::Test {
 protected:
  RunContentChecksTest() {
    engine::SetConsoleLogging(false);
    RegisterAllTypes(registry);
    // The checks are added to this validator once; each validation of the test then runs them.
    RunContentChecks::Install(validator);
  }
  ~RunContentChecksTest() override { engine::SetConsoleLogging(true); }

  // Copies the files into a new source, which the validator takes over, so the caller's map stays
  // unchanged and can be validated again.
  engine::ContentErrors Validate(const Files& files) {
    auto source = std::make_unique<engine::MemoryContentSource>();
    for (const auto& [file, text] : files) source->Set(file, text);
    return validator.Validate(registry, loaders, std::move(source)).errors;
  }

  engine::TypeRegistry registry;
  engine::AssetLoaderRegistry loaders;
  // Shared by all Validate calls of one test, so anything the checks remember could carry over
  // from one call to the next.
  engine::ContentValidator validator;
};

// The baseline for the fault table: a single damaged spot can only be expected to give a single
// problem if the undamaged world gives none.
TEST_F(RunContentChecksTest, ACompleteWorldHasNoProblems) {
  const engine::ContentErrors errors = Validate(GoodWorld());
  EXPECT_TRUE(errors.empty()) << errors.ToString();
}

TEST_F(RunContentChecksTest, AValidationForgetsTheArenasOfTheOneBefore) {
  Files withoutElite = GoodWorld();
  withoutElite["scenes/ArenaHard.json"] = ArenaFor("Hard", "Hard");
  // Shows first that the check does report the missing Elite configuration, so that its silence
  // after the second validation means something.
  ASSERT_EQ(Validate(withoutElite).Count("no configuration for Elite"), 1);
  Files files = GoodWorld();
  files.erase("scenes/ArenaHard.json");  // a problem of its own now; nothing is known of its configurations
  const engine::ContentErrors errors = Validate(files);
  EXPECT_FALSE(errors.empty());
  // Arena details kept from the first validation would bring the Elite problem back here, although
  // the arena's file no longer exists.
  EXPECT_EQ(errors.Count("no configuration"), 0) << errors.ToString();
}

// One row of the table: a name for the failure trace, a function that damages a good world, and
// the problem line it must lead to.
struct Fault {
  const char* name;
  std::function<void(Files&)> inject;
  const char* expected;  // the whole problem line
};

TEST_F(RunContentChecksTest, EachFaultIsReportedAtItsPlace) {
  // Each row breaks one thing, and the expected line gives the file, the place and the reason.
  // Numbers in a place count from zero: adding "Nowhere" after "ArenaHard" is reported at
  // hardMapPool/1. An arena used by two pools is reported once: ArenaEasy without a player names
  // easyMapPool only, though it is in mediumMapPool too.
  const Fault faults[] = {
      {"empty pool", [](Files& f) { Replace(f, "sessions/World.json", R"("mediumMapPool": ["ArenaEasy"])", R"("mediumMapPool": [])"); },
       "sessions/World.json: /root/components/0/settings/mediumMapPool: the level pool is empty"},
      {"unknown scene in a pool",
       [](Files& f) { Replace(f, "sessions/World.json", R"("hardMapPool": ["ArenaHard"])", R"("hardMapPool": ["ArenaHard", "Nowhere"])"); },
       "sessions/World.json: /root/components/0/settings/hardMapPool/1: scene \"Nowhere\" is not in build.json"},
      {"arena without a configuration manager",
       [](Files& f) { f["scenes/ArenaHard.json"] = Arena(""); },
       "scenes/ArenaHard.json: no MapConfigurationManager: the round could not start (the arena is in hardMapPool of sessions/World.json)"},
      {"hard arena without an Elite configuration",
       [](Files& f) { Replace(f, "scenes/ArenaHard.json", R"("difficulty": "Elite")", R"("difficulty": "Hard")"); },
       "scenes/ArenaHard.json: MapConfigurationManager/configPool: no configuration for Elite (the arena is in hardMapPool of sessions/World.json)"},
      {"arena without a player",
       [](Files& f) { Replace(f, "scenes/ArenaEasy.json", R"("tag": "Player")", R"("tag": "Untagged")"); },
       "scenes/ArenaEasy.json: no object tagged \"Player\" (the arena is in easyMapPool of sessions/World.json)"},
      {"round-start screen without events",
       [](Files& f) { Replace(f, "templates/RoundStart.json", R"([{"eventAnimation": "caption", "waitTime": 1}])", "[]"); },
       "sessions/World.json: /root/components/0/settings/roundStartUI: the round-start screen has no events: it would never say play"},
      {"wave without spawn points",
       [](Files& f) { Replace(f, "scenes/ArenaEasy.json", R"("spawnPoints": ["gate"])", R"("spawnPoints": [])"); },
       "scenes/ArenaEasy.json: object Spawner: EnemySpawner/Waves/0/spawnPoints: a wave needs at least one spawn point"},
      {"random part without random templates",
       [](Files& f) { Replace(f, "scenes/ArenaEasy.json", R"("randomEnemies": [{"template": "templates/Enemy"}])", R"("randomEnemies": [])"); },
       "scenes/ArenaEasy.json: object Spawner: EnemySpawner/Waves/0/randomEnemies: baseRandomEnemies is 2 but there are no random enemy templates"},
      {"non-combat list missing the main menu",
       [](Files& f) { Replace(f, "sessions/World.json", "[0, 15, 24]", "[0, 15]"); },
       "sessions/World.json: /root/components/0/settings/nonCombatScenes: must contain scene 24 (it is not an arena)"},
      {"arena listed as non-combat",
       [](Files& f) { Replace(f, "sessions/World.json", "[0, 15, 24]", "[0, 15, 24, 26]"); },
       "sessions/World.json: /root/components/0/settings/hardMapPool/0: scene \"ArenaHard\" is listed in nonCombatScenes, so no round would start"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // Starts from a good world for each row, so the faults do not add up.
    Files files = GoodWorld();
    fault.inject(files);
    const engine::ContentErrors errors = Validate(files);
    // Exactly one problem is allowed, so a fault must not set off further reports. The assertion
    // also guards the access to the first entry below.
    ASSERT_EQ(errors.size(), 1u) << errors.ToString();
    EXPECT_EQ(errors.list()[0].ToString(), fault.expected);
  }
}

}  // namespace
