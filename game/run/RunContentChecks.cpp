/*
 * Checks that the arenas and session templates in the content can carry a run. The scene check
 * walks a scene's objects, reports wave and spawner errors at once and records in Findings whether
 * there is a player, a configuration manager and which tiers. The content check then loads the
 * session templates and compares their level pools with those findings and the build's scene list.
 * Scene checks must run first: an arena without recorded facts is skipped.
 */
#include "game/run/RunContentChecks.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/content/BuildSettings.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/core/GameObject.h"
#include "game/ai/EnemySpawner.h"
#include "game/common/ObjectTree.h"
#include "game/common/SceneIndex.h"
#include "game/run/MapConfigurationManager.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

namespace {

// Indexed by the Difficulty value cast to int, so the order must follow that enum.
constexpr const char* kTierNames[] = {"Easy", "Medium", "Hard", "Elite"};

// What the checks learn about one arena scene while the scenes are checked.
struct ArenaFacts {
  // Lets a problem found later, through a session's pool, be reported against the arena's own
  // file.
  std::string file;
  bool hasConfigurationManager = false;
  bool hasPlayer = false;
  // Tiers with at least one configuration that has a spawner; a configuration without one is
  // reported and not counted.
  std::set<Difficulty> tiers;
};

// Keyed by scene name, the same name the level pools list.
struct Findings {
  std::map<std::string, ArenaFacts, std::less<>> scenes;
};

void CheckWaves(const SquadAI::EnemySpawner& spawner, const std::string& file, engine::ContentErrors& errors) {
  const std::string where = "object " + PathOf(spawner.gameObject()) + ": EnemySpawner/Waves";
  for (std::size_t i = 0; i < spawner.Waves.size(); ++i) {
    const SquadAI::EnemyWave& wave = spawner.Waves[i];
    if (wave.spawnPoints.empty())
      errors.Add(file, fmt::format("{}/{}/spawnPoints", where, i), "a wave needs at least one spawn point");
    // An empty template list is an error only when random enemies are asked for; a wave with
    // baseRandomEnemies 0 may leave it empty.
    if (wave.baseRandomEnemies > 0 && wave.randomEnemies.empty())
      errors.Add(
          file, fmt::format("{}/{}/randomEnemies", where, i),
          fmt::format("baseRandomEnemies is {} but there are no random enemy templates", wave.baseRandomEnemies));
  }
}

// Reports at most one problem, the first that applies: no screen, no sequence on it, or a sequence
// without events.
void CheckRoundStart(const engine::GameObject* screen, const std::string& file, const std::string& where,
                     engine::ContentErrors& errors) {
  if (!screen) {
    errors.Add(file, where, "no round-start screen: the round would never begin");
    return;
  }
  const RoundStartSequence* sequence = screen->GetComponentInChildren<RoundStartSequence>(true);
  if (!sequence) errors.Add(file, where, "the round-start screen has no RoundStartSequence");
  else if (sequence->events.empty())
    errors.Add(file, where, "the round-start screen has no events: it would never say play");
}

// The session component's settings pointer when it sits on its template's root.
std::string SettingsPointer(const SessionManager& session, const char* field) {
  // The index is the component's place on its object: a session in third place gives
  // /root/components/2/settings/easyMapPool for that field.
  const auto& components = session.gameObject().components();
  for (std::size_t i = 0; i < components.size(); ++i)
    if (components[i].get() == &session) return fmt::format("/root/components/{}/settings/{}", i, field);
  return fmt::format("SessionManager/{}", field);
}

// Adds an arena's problem once, however many pools use the arena.
struct ArenaProblems {
  std::set<std::string> seen;
  void Add(engine::ContentErrors& errors, const std::string& file, const std::string& where, const std::string& reason,
           const std::string& usedIn) {
    // The key leaves out usedIn, so a problem reached through two pools or two sessions is
    // reported once, naming the first user.
    if (seen.insert(file + "|" + where + "|" + reason).second) errors.Add(file, where, reason + usedIn);
  }
};

void CheckSession(const SessionManager& session, const std::string& file, const engine::BuildSettings& build,
                  const Findings& findings, ArenaProblems& arenaProblems, engine::ContentErrors& errors) {
  // Each missing scene adds its own error. The pool loop below tests the same list the other way
  // round: a pool's scene must not be in it.
  for (int required : {engine::BuildSettings::kFirstScene, SessionManager::windDownScene, SceneIndex::kMainMenu})
    if (std::find(session.nonCombatScenes.begin(), session.nonCombatScenes.end(), required) ==
        session.nonCombatScenes.end())
      errors.Add(file, SettingsPointer(session, "nonCombatScenes"),
                 fmt::format("must contain scene {} (it is not an arena)", required));
  CheckRoundStart(session.roundStartUI.get(), file, SettingsPointer(session, "roundStartUI"), errors);

  struct Pool {
    const char* field;
    const std::vector<std::string>* scenes;
    std::vector<Difficulty> tiers;
  };
  // hardMapPool serves two tiers, so each of its arenas needs configurations for both Hard and
  // Elite, while the other pools ask for one tier.
  const Pool pools[] = {{"easyMapPool", &session.easyMapPool, {Difficulty::Easy}},
                        {"mediumMapPool", &session.mediumMapPool, {Difficulty::Medium}},
                        {"hardMapPool", &session.hardMapPool, {Difficulty::Hard, Difficulty::Elite}}};
  for (const Pool& pool : pools) {
    const std::string pointer = SettingsPointer(session, pool.field);
    if (pool.scenes->empty()) errors.Add(file, pointer, "the level pool is empty");
    for (std::size_t i = 0; i < pool.scenes->size(); ++i) {
      const std::string& name = (*pool.scenes)[i];
      const std::string at = fmt::format("{}/{}", pointer, i);
      const std::optional<int> index = build.IndexOf(name);
      // An unknown name has no index to look up in nonCombatScenes, so this entry ends here and
      // the loop goes on with the next.
      if (!index) {
        errors.Add(file, at, fmt::format("scene \"{}\" is not in build.json", name));
        continue;
      }
      if (std::find(session.nonCombatScenes.begin(), session.nonCombatScenes.end(), *index) !=
          session.nonCombatScenes.end())
        errors.Add(file, at, fmt::format("scene \"{}\" is listed in nonCombatScenes, so no round would start", name));
      const auto facts = findings.scenes.find(name);
      if (facts == findings.scenes.end()) continue;  // the scene did not load; its own problems say why
      const ArenaFacts& arena = facts->second;
      const std::string used = fmt::format(" (the arena is in {} of {})", pool.field, file);
      if (!arena.hasPlayer) arenaProblems.Add(errors, arena.file, "", "no object tagged \"Player\"", used);
      // Without a manager no tier was recorded, so going on would also report each tier of the
      // pool as missing.
      if (!arena.hasConfigurationManager) {
        arenaProblems.Add(errors, arena.file, "", "no MapConfigurationManager: the round could not start", used);
        continue;
      }
      for (Difficulty tier : pool.tiers)
        if (!arena.tiers.contains(tier))
          arenaProblems.Add(errors, arena.file, "MapConfigurationManager/configPool",
                            fmt::format("no configuration for {}", kTierNames[static_cast<int>(tier)]), used);
    }
  }
}

}  // namespace

void RunContentChecks::Install(engine::ContentValidator& validator) {
  // Both lambdas hold this shared pointer, so the findings outlive Install and pass from the scene
  // check to the content check.
  auto findings = std::make_shared<Findings>();
  validator.AddSceneCheck([findings](const engine::ContentValidator::SceneView& scene, engine::ContentLibrary&,
                                     engine::ContentErrors& errors) {
    ArenaFacts facts;
    facts.file = std::string(scene.file);
    std::vector<const engine::GameObject*> objects;
    for (const auto& root : scene.roots) CollectTree(*root, objects);
    for (const engine::GameObject* object : objects) {
      if (object->tag() == "Player") facts.hasPlayer = true;
      // Facts add up over the whole scene: with managers on two objects, the tiers of both count.
      if (const auto* maps = object->GetComponent<MapConfigurationManager>()) {
        facts.hasConfigurationManager = true;
        for (const MapConfiguration& config : maps->configPool) {
          if (!config.spawner)
            errors.Add(facts.file, "object " + PathOf(*object) + ": MapConfigurationManager/configPool",
                       "a configuration has no spawner");
          else facts.tiers.insert(config.difficulty);
        }
      }
      std::vector<SquadAI::EnemySpawner*> spawners;
      object->GetComponents(spawners);
      for (const SquadAI::EnemySpawner* spawner : spawners) CheckWaves(*spawner, facts.file, errors);
    }
    // Assigned by name, so a scene checked again replaces its earlier facts. The move comes last
    // because the error reports above still read facts.file.
    findings->scenes[std::string(scene.name)] = std::move(facts);
  });
  validator.AddContentCheck([findings](engine::ContentLibrary& library, engine::ContentErrors& errors) {
    // Every template file that holds a session (the menu's world choice spawns these).
    std::vector<std::pair<const SessionManager*, std::string>> sessions;
    for (const std::string& file : library.source().List()) {
      if (!file.ends_with(".json")) continue;
      const std::optional<std::string> text = library.source().Read(file);
      // The text search spares loading files that never mention the component. A match alone
      // proves nothing, so the loaded tree is searched as well.
      if (!text || text->find("\"SessionManager\"") == std::string::npos) continue;
      engine::ContentErrors ignored;  // a file that does not load reports itself elsewhere
      // Drops the 5 characters of ".json", so "a/b.json" is loaded as "a/b".
      engine::GameObject* root = library.LoadTemplate(file.substr(0, file.size() - 5), ignored);
      if (!root) continue;
      std::vector<SessionManager*> found;
      root->GetComponentsInChildren(found, true);
      for (const SessionManager* session : found) sessions.emplace_back(session, file);
    }
    ArenaProblems arenaProblems;
    for (const auto& [session, file] : sessions)
      CheckSession(*session, file, library.build(), *findings, arenaProblems, errors);
    findings->scenes.clear();  // the next validation learns its scenes afresh
  });
}
