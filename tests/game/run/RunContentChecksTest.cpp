// The content validator as the program wires it: a small complete world passes, and each fault a
// run would only meet in play, or that the load would reject (settings the physics and navigation
// refuse, a missing action map, a wave that floods the arena), is reported with its file, place
// and reason; where the load rejects the fault, it reports the same line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <sys/stat.h>

#include "app/ContentStartup.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/DirectoryContentSource.h"
#include "engine/core/World.h"
#include "tests/app/ContentCheckFixture.h"

namespace {

using app_testing::Files;
using app_testing::Replace;
using app_testing::SourceOf;

// An arena whose level object carries `levelComponents`: a player, a spawner, a floor with a
// pillar, and a navigation mesh over the floor.
std::string Arena(const std::string& levelComponents) {
  // The order of the objects is part of the tests, because the expected problem lines address them
  // by index: Player 0, Gate 1, Level 2, Spawner 3, Floor 4, Pillar 5, Navigation 6. The floor is
  // 1 thick and centred at -0.5, so its top lies at height 0 and the pillar, 3 high and centred at
  // 1.5, stands on it. At cell size 0.2 the 30 x 30 floor needs 150 x 150 cells; at 0.01 it needs
  // 3000 x 3000, or 9,000,000, which is over the limit of 4194304.
  std::string text = R"({"kind": "scene", "objects": [
      {"name": "Player", "tag": "Player", "id": "player", "components": [{"type": "CharacterController", "settings": {"radius": 0.4}}, {"type": "PlayerHealth"}, {"type": "ScreenShake", "settings": {"cameraToShake": "player"}}]},
      {"name": "Gate", "id": "gate"},
      {"name": "Level", "components": [LEVEL]},
      {"name": "Spawner", "active": false, "components": [{"type": "EnemySpawner", "id": "spawner", "enabled": false,
       "settings": {"Waves": [{"spawnPoints": ["gate"], "mandatoryEnemies": [{"template": "templates/Enemy"}],
                               "randomEnemies": [{"template": "templates/Enemy"}], "baseRandomEnemies": 2,
                               "timeBetweenSpawns": 1}]}}]},
      {"name": "Floor", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "BoxCollider", "settings": {"size": [30, 1, 30]}}]},
      {"name": "Pillar", "transform": {"position": [5, 1.5, 5]},
       "components": [{"type": "CapsuleCollider", "settings": {"radius": 0.5, "height": 3}}]},
      {"name": "Navigation", "components": [{"type": "SceneNavMesh", "settings": {"agentRadius": 0.4, "cellSize": 0.2}}]}]})";
  // The search is case-sensitive, so it skips the object name "Level" and finds the placeholder.
  // Empty text leaves an empty component list. Without the placeholder, find would return npos and
  // replace would throw.
  text.replace(text.find("LEVEL"), 5, levelComponents);
  return text;
}

// Both configurations use the one spawner of the arena and differ only in difficulty. Passing the
// same tier twice, as in ArenaFor("Hard", "Hard"), gives an arena that lacks the other tier.
std::string ArenaFor(const char* tierA, const char* tierB) {
  return Arena(std::string(R"({"type": "MapConfigurationManager", "settings": {"configPool": [)") +
               R"({"spawner": "spawner", "difficulty": ")" + tierA + R"("}, {"spawner": "spawner", "difficulty": ")" +
               tierB + R"("}]}})");
}

// The baseline for the tests in this suite. It has to validate without a single problem, because
// each fault is one small change to it that must produce exactly one line. The faults search for
// pieces of this text, spacing included, so a change here may need the same change in their search
// strings.
Files GoodWorld() {
  Files files;
  files["layers.json"] = R"({"layers": {"Default": 0, "IgnoreRaycast": 2, "Player": 8, "Enemy": 9}})";
  // The size fault pads this text with spaces to 1048577 bytes, one more than 1 << 20. Trailing
  // spaces leave the JSON valid, so the size is the only thing wrong.
  files["input/actions.json"] =
      R"({"kind": "inputActions", "actions": [{"name": "Fire", "bindings": [{"key": "Space"}]}]})";
  // The arenas give no index, so they follow on from MainMenu at 24: ArenaEasy gets 25 and
  // ArenaHard 26. The fault that lists an arena as non-combat relies on this when it adds 26.
  files["build.json"] = R"({"scenes": [{"name": "Start", "index": 0}, {"name": "PostGame", "index": 15},
      {"name": "MainMenu", "index": 24}, {"name": "ArenaEasy"}, {"name": "ArenaHard"}]})";
  files["scenes/Start.json"] = R"({"kind": "scene", "objects": []})";
  files["scenes/PostGame.json"] = R"({"kind": "scene", "objects": []})";
  // The menu refers to the session template, which in turn names the level pools and the
  // round-start screen, so the whole world hangs together through references between documents.
  files["scenes/MainMenu.json"] = R"({"kind": "scene", "objects": [{"name": "Worlds", "components": [
      {"type": "InstanceSessionManager", "settings": {"simulationSessionManager": {"template": "sessions/World"}}}]}]})";
  files["templates/Enemy.json"] =
      R"({"kind": "template", "root": {"name": "Enemy", "components": [{"type": "AIController"}]}})";
  // The sequence refers to the animation beside it by its id and has a single event. Emptying that
  // list is one of the faults, since a sequence with no events would not let the round begin.
  files["templates/RoundStart.json"] = R"({"kind": "template", "root": {"name": "RoundStart", "components": [
      {"type": "RoundStartAnimation", "id": "caption"},
      {"type": "RoundStartSequence", "settings": {"events": [{"eventAnimation": "caption", "waitTime": 1}]}}]}})";
  // nonCombatScenes must hold the indices of Start, PostGame and MainMenu, here 0, 15 and 24, and
  // must not hold the index of an arena in a pool.
  files["sessions/World.json"] = R"({"kind": "template", "root": {"name": "World Session", "components": [
      {"type": "SessionManager", "settings": {"worldName": "World", "roundStartUI": {"template": "templates/RoundStart"},
       "nonCombatScenes": [0, 15, 24], "easyMapPool": ["ArenaEasy"], "mediumMapPool": ["ArenaEasy"],
       "hardMapPool": ["ArenaHard"], "numEasyRounds": 3, "numMediumRounds": 3, "numHardRounds": 3}}]}})";
  // The tiers follow from the pools: ArenaEasy is in the easy and the medium pool, so it needs
  // Easy and Medium, while ArenaHard in the hard pool needs both Hard and Elite.
  files["scenes/ArenaEasy.json"] = ArenaFor("Easy", "Medium");
  files["scenes/ArenaHard.json"] = ArenaFor("Hard", "Elite");
  return files;
}

class RunContentChecksTest : public app_testing::ContentCheckFixture {
 protected:
  // Fills the fixture's validator, loaders and checks in one call. LoadScene passes the same
  // loaders and checks to its library, which is how a load can report a fault with the same words
  // as the validator.
  RunContentChecksTest() { RegisterContentFormats(validator, loaders, checks); }

  // What loading scene `name` as the game does reports.
  engine::ContentErrors LoadScene(const Files& files, const std::string& name) {
    // Each call gets its own world, so nothing from an earlier load can affect the result. The
    // scene is built only if the settings loaded, and problems from either step end up in the same
    // list.
    engine::World world(registry);
    world.SetHeadless(true);
    engine::ContentLibrary library(world, SourceOf(files), loaders, checks);
    engine::ContentErrors errors;
    if (library.LoadSettings(errors)) library.BuildScene(name, errors);
    return errors;
  }
};

// If this fails, the fault table below proves little, since each of its rows expects its own
// problem to be the only one.
TEST_F(RunContentChecksTest, ACompleteWorldHasNoProblems) {
  const engine::ContentErrors errors = Validate(GoodWorld());
  EXPECT_TRUE(errors.empty()) << errors.ToString();
}

TEST_F(RunContentChecksTest, AValidationForgetsTheArenasOfTheOneBefore) {
  Files withoutElite = GoodWorld();
  withoutElite["scenes/ArenaHard.json"] = ArenaFor("Hard", "Hard");
  // An assertion, not an expectation: the second half means something only if this run really
  // recorded ArenaHard as an arena without Elite. Both runs go through the fixture's one
  // validator, so a record kept from here would add a "no configuration" line to the second
  // result.
  ASSERT_EQ(Validate(withoutElite).Count("no configuration for Elite"), 1);
  Files files = GoodWorld();
  files.erase("scenes/ArenaHard.json");  // a problem of its own now; nothing is known of its configurations
  const engine::ContentErrors errors = Validate(files);
  EXPECT_FALSE(errors.empty());
  EXPECT_EQ(errors.Count("no configuration"), 0) << errors.ToString();
}

// One row of the table: a single change to the good world and the single line it must cause. The
// validator's line has to match expected exactly; if loadScene is set, loading that scene must
// report the line too, and null skips that check.
struct Fault {
  const char* name;
  std::function<void(Files&)> inject;
  const char* expected;             // the whole problem line
  const char* loadScene = nullptr;  // a scene whose load reports the same line, if any
};

TEST_F(RunContentChecksTest, EachFaultIsReportedAtItsPlace) {
  const Fault faults[] = {
      {"empty pool",
       [](Files& f) {
         Replace(f, "sessions/World.json", R"("mediumMapPool": ["ArenaEasy"])", R"("mediumMapPool": [])");
       },
       "sessions/World.json: /root/components/0/settings/mediumMapPool: the level pool is empty"},
      {"unknown scene in a pool",
       [](Files& f) {
         // The unknown scene is the second entry of the pool, so the expected path ends in /1.
         // ArenaHard stays in front of it, which keeps the pool valid otherwise.
         Replace(f, "sessions/World.json", R"("hardMapPool": ["ArenaHard"])",
                 R"("hardMapPool": ["ArenaHard", "Nowhere"])");
       },
       "sessions/World.json: /root/components/0/settings/hardMapPool/1: scene \"Nowhere\" is not in build.json"},
      {"arena without a configuration manager", [](Files& f) { f["scenes/ArenaHard.json"] = Arena(""); },
       "scenes/ArenaHard.json: no MapConfigurationManager: the round could not start (the arena is in hardMapPool of sessions/World.json)"},
      {"hard arena without an Elite configuration",
       [](Files& f) { Replace(f, "scenes/ArenaHard.json", R"("difficulty": "Elite")", R"("difficulty": "Hard")"); },
       "scenes/ArenaHard.json: MapConfigurationManager/configPool: no configuration for Elite (the arena is in hardMapPool of sessions/World.json)"},
      {"arena without a player",
       [](Files& f) { Replace(f, "scenes/ArenaEasy.json", R"("tag": "Player")", R"("tag": "Untagged")"); },
       "scenes/ArenaEasy.json: no object tagged \"Player\" (the arena is in easyMapPool of sessions/World.json)"},
      {"round-start screen without events",
       [](Files& f) {
         // The edit is made in the template, but the problem is reported at the roundStartUI
         // setting of the session that uses it.
         Replace(f, "templates/RoundStart.json", R"([{"eventAnimation": "caption", "waitTime": 1}])", "[]");
       },
       "sessions/World.json: /root/components/0/settings/roundStartUI: the round-start screen has no events: it would never say play"},
      {"wave without spawn points",
       [](Files& f) { Replace(f, "scenes/ArenaEasy.json", R"("spawnPoints": ["gate"])", R"("spawnPoints": [])"); },
       "scenes/ArenaEasy.json: object Spawner: EnemySpawner/Waves/0/spawnPoints: a wave needs at least one spawn point"},
      {"random part without random templates",
       [](Files& f) {
         // An empty list is wrong only together with a count: baseRandomEnemies stays at 2, so the
         // wave wants random enemies and has no template to make them from.
         Replace(f, "scenes/ArenaEasy.json", R"("randomEnemies": [{"template": "templates/Enemy"}])",
                 R"("randomEnemies": [])");
       },
       "scenes/ArenaEasy.json: object Spawner: EnemySpawner/Waves/0/randomEnemies: baseRandomEnemies is 2 but there are no random enemy templates"},
      {"non-combat list missing the main menu",
       [](Files& f) { Replace(f, "sessions/World.json", "[0, 15, 24]", "[0, 15]"); },
       "sessions/World.json: /root/components/0/settings/nonCombatScenes: must contain scene 24 (it is not an arena)"},
      {"arena listed as non-combat",
       [](Files& f) { Replace(f, "sessions/World.json", "[0, 15, 24]", "[0, 15, 24, 26]"); },
       "sessions/World.json: /root/components/0/settings/hardMapPool/0: scene \"ArenaHard\" is listed in nonCombatScenes, so no round would start"},
      // Settings the navigation mesh build refuses, found by the same checks as the load.
      {"navigation cell size out of range",
       [](Files& f) { Replace(f, "scenes/ArenaEasy.json", R"("cellSize": 0.2)", R"("cellSize": -1000)"); },
       "scenes/ArenaEasy.json: /objects/6/components/0/settings/cellSize: -1000 is outside [0.01, 10]", "ArenaEasy"},
      {"negative agent radius",
       [](Files& f) { Replace(f, "scenes/ArenaEasy.json", R"("agentRadius": 0.4)", R"("agentRadius": -1)"); },
       "scenes/ArenaEasy.json: /objects/6/components/0/settings/agentRadius: -1 is outside [0, 100]", "ArenaEasy"},
      {"slope beyond any angle",
       [](Files& f) {
         // The good arena has no maxSlope, so the setting is added after cellSize. The value is a
         // valid number in JSON and is refused for its range, and the message prints it as 1e+30.
         Replace(f, "scenes/ArenaEasy.json", R"("cellSize": 0.2)", R"("cellSize": 0.2, "maxSlope": 1e30)");
       },
       "scenes/ArenaEasy.json: /objects/6/components/0/settings/maxSlope: 1e+30 is outside [0, 89]", "ArenaEasy"},
      {"agent too wide for the floor",
       [](Files& f) { Replace(f, "scenes/ArenaEasy.json", R"("agentRadius": 0.4)", R"("agentRadius": 50)"); },
       "scenes/ArenaEasy.json: object Navigation: SceneNavMesh: navigation mesh: geometry: has no walkable surface for "
       "this agent (check maxSlope, agentHeight, agentRadius and minRegionArea)"},
      {"mesh over the cell limit",
       [](Files& f) { Replace(f, "scenes/ArenaEasy.json", R"("cellSize": 0.2)", R"("cellSize": 0.01)"); },
       "scenes/ArenaEasy.json: object Navigation: SceneNavMesh: navigation mesh: geometry: needs 3000 x 3000 cells at "
       "cell size 0.01; the limit is 4194304 cells"},
      // Collider settings the physics world refuses.
      {"capsule of radius 0",
       [](Files& f) {
         // Searching for radius and height together picks out the pillar, object 5. The player's
         // controller also has a radius, and it has a row of its own further down.
         Replace(f, "scenes/ArenaEasy.json", R"("radius": 0.5, "height": 3)", R"("radius": 0, "height": 3)");
       },
       "scenes/ArenaEasy.json: /objects/5/components/0/settings/radius: capsule radius must be positive", "ArenaEasy"},
      {"capsule of negative height",
       [](Files& f) {
         // The number must be negative here, because the message for a height refuses values below
         // zero, whereas the one for a radius asks for a positive value.
         Replace(f, "scenes/ArenaEasy.json", R"("radius": 0.5, "height": 3)", R"("radius": 0.5, "height": -3)");
       },
       "scenes/ArenaEasy.json: /objects/5/components/0/settings/height: capsule height must not be negative",
       "ArenaEasy"},
      {"box of negative size", [](Files& f) { Replace(f, "scenes/ArenaEasy.json", "[30, 1, 30]", "[30, -1, 30]"); },
       "scenes/ArenaEasy.json: /objects/4/components/0/settings/size: box size must be positive on every axis",
       "ArenaEasy"},
      {"character controller of radius 0",
       [](Files& f) { Replace(f, "scenes/ArenaEasy.json", R"("radius": 0.4)", R"("radius": 0)"); },
       "scenes/ArenaEasy.json: /objects/0/components/0/settings/radius: capsule radius must be positive", "ArenaEasy"},
      // The action map the game reads by name.
      {"no action map", [](Files& f) { f.erase("input/actions.json"); },
       "input/actions.json: does not exist: the game would have no input actions"},
      {"action map above the size the game reads",
       [](Files& f) { f["input/actions.json"] += std::string((1u << 20) - f["input/actions.json"].size() + 1, ' '); },
       "input/actions.json: is 1048577 bytes, more than the 1048576 bytes this file may have"},
      {"action map the game's reader rejects",
       [](Files& f) { Replace(f, "input/actions.json", R"("key": "Space")", R"("key": "Spcae")"); },
       "input/actions.json: /actions/0/bindings/0/key: unknown key name \"Spcae\""},
      // Waves that would flood the arena.
      {"hundreds of random enemies, no delay, no spacing",
       [](Files& f) {
         // 300 random enemies and the one mandatory enemy make 301, far above the 40 a wave may
         // ask for.
         Replace(f, "scenes/ArenaEasy.json", R"("baseRandomEnemies": 2)",
                 R"("baseRandomEnemies": 300, "initialDelay": 0)");
         // Spacing 0 would also break the rule for crowded waves, yet one line is expected: a wave
         // over the limit is reported for its size and not for its spacing as well.
         Replace(f, "scenes/ArenaEasy.json", R"("timeBetweenSpawns": 1)", R"("timeBetweenSpawns": 0)");
       },
       "scenes/ArenaEasy.json: /objects/3/components/0/settings/Waves/0/baseRandomEnemies: the wave asks for 301 enemies "
       "(1 mandatory, 300 random); a wave may ask for at most 40",
       "ArenaEasy"},
      {"a crowded wave without spacing",
       [](Files& f) {
         // 20 random and 1 mandatory make 21, which is within the limit of 40 but above 12, the
         // number from which the spacing rule applies.
         Replace(f, "scenes/ArenaEasy.json", R"("baseRandomEnemies": 2)", R"("baseRandomEnemies": 20)");
         // 0.1 s lies inside the permitted 0 to 60 s, so the range check passes and only the rule
         // for crowded waves, which wants 0.5 s or a breakEvery, is broken.
         Replace(f, "scenes/ArenaEasy.json", R"("timeBetweenSpawns": 1)", R"("timeBetweenSpawns": 0.1)");
       },
       "scenes/ArenaEasy.json: /objects/3/components/0/settings/Waves/0/timeBetweenSpawns: the wave asks for 21 enemies; "
       "above 12 a wave needs at least 0.5 s between spawns or a breakEvery of 1 to 12, or they all arrive at once",
       "ArenaEasy"},
      {"a negative spawn spacing",
       [](Files& f) { Replace(f, "scenes/ArenaEasy.json", R"("timeBetweenSpawns": 1)", R"("timeBetweenSpawns": -1)"); },
       "scenes/ArenaEasy.json: /objects/3/components/0/settings/Waves/0/timeBetweenSpawns: -1 is outside 0 to 60 seconds",
       "ArenaEasy"},
      {"a squad larger than any wave may be",
       [](Files& f) {
         // 41 is one above the largest squad. The wave itself still asks for only 3 enemies, so
         // the squad size is judged on its own and not against the wave.
         Replace(f, "scenes/ArenaEasy.json", R"("baseRandomEnemies": 2)", R"("baseRandomEnemies": 2, "squadSize": 41)");
       },
       "scenes/ArenaEasy.json: /objects/3/components/0/settings/Waves/0/squadSize: 41 is outside 0 to 40", "ArenaEasy"},
      {"a patrol that would hold the round up for an hour",
       [](Files& f) {
         // One hour is 3600 s, against an upper bound of 60. The rest of the wave is unchanged, so
         // no other rule is touched.
         Replace(f, "scenes/ArenaEasy.json", R"("baseRandomEnemies": 2)",
                 R"("baseRandomEnemies": 2, "patrolSeconds": 3600)");
       },
       "scenes/ArenaEasy.json: /objects/3/components/0/settings/Waves/0/patrolSeconds: 3600 is outside 0 to 60 seconds",
       "ArenaEasy"},
      {"a spawner multiplier that multiplies the random part a thousandfold",
       [](Files& f) {
         // The multiplier belongs to the spawner and not to a wave, so the expected path stops at
         // the settings and has no Waves part. Only its range is reported, with no extra line
         // about the number of enemies it would lead to.
         Replace(f, "scenes/ArenaEasy.json", R"("settings": {"Waves")",
                 R"("settings": {"difficultyMultiplier": 1000, "Waves")");
       },
       "scenes/ArenaEasy.json: /objects/3/components/0/settings/difficultyMultiplier: 1000 is outside 0 to 10",
       "ArenaEasy"},
  };
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    // A fresh copy for each row, so the faults do not pile up and each row sees only its own.
    Files files = GoodWorld();
    fault.inject(files);
    const engine::ContentErrors errors = Validate(files);
    // Has to be an assertion because the next line reads the first entry, which an empty list does
    // not have. A wrong count ends the whole test here, so later rows are not run.
    ASSERT_EQ(errors.size(), 1u) << errors.ToString();
    EXPECT_EQ(errors.list()[0].ToString(), fault.expected);
    if (fault.loadScene) {
      // Here the line only has to be among those the load reports, while the validator must report
      // it and nothing else.
      EXPECT_TRUE(LoadScene(files, fault.loadScene).Contains(fault.expected)) << "not reported by the load";
    }
  }
}

// The listing of a content folder holds regular files only; the action map is checked by name,
// so whatever stands in its place is reported with what it is, without being opened or read.
TEST_F(RunContentChecksTest, AnActionMapThatIsNotARegularFileIsReported) {
  // make receives the path where the action map belongs and puts something other than a regular
  // file there.
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* expected;
  };
  // Opening the pipe for reading would wait for a writer that does not come, and reading the
  // device would not end, so a check that opened either would hang the test. The device is reached
  // through a symbolic link, and the message names what the link leads to. An ASSERT inside a
  // lambda leaves only that lambda, and the lambda must return void.
  const Case cases[] = {
      {"folder", [](const std::filesystem::path& at) { std::filesystem::create_directories(at); },
       "input/actions.json: is a folder, not a file: the game would have no input actions"},
      {"named pipe", [](const std::filesystem::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       "input/actions.json: is a named pipe, not a regular file: the game would have no input actions"},
      {"endless device", [](const std::filesystem::path& at) { std::filesystem::create_symlink("/dev/zero", at); },
       "input/actions.json: is a device, not a regular file: the game would have no input actions"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "special-action-map";
    // The cases share one folder, and an interrupted run may have left it behind, so it is emptied
    // before use as well as after.
    std::filesystem::remove_all(dir);
    Files files = GoodWorld();
    // Taken out of the good world so that the loop does not write a regular file at the path the
    // case is about to fill.
    files.erase("input/actions.json");
    for (const auto& [file, text] : files) {
      std::filesystem::create_directories((dir / file).parent_path());
      // The temporary stream is flushed and closed at the end of this statement, so the text is on
      // disk before the validator looks at it.
      std::ofstream(dir / file) << text;
    }
    // The action map was the only file under input, so the loop has not made this folder, and
    // neither the pipe nor the link could be created without it.
    std::filesystem::create_directories(dir / "input");
    c.make(dir / "input" / "actions.json");
    const engine::ContentErrors errors = Validate(std::make_unique<engine::DirectoryContentSource>(dir));
    // Comparing the whole text, with its one line break, also shows that nothing else is reported.
    // As an expectation it lets the clean-up below run even when it fails.
    EXPECT_EQ(errors.ToString(), std::string(c.expected) + "\n");
    std::filesystem::remove_all(dir);
  }
}

}  // namespace
