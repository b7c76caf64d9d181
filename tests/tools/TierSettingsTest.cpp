// The shipped arena scenes make every tier harder than the one before it: for each setting that
// scales with the tier, the easiest level of a harder tier is at least as hard as the hardest
// level of the tier before it (strictly, but for Elite, which shares Hard's scenes).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Ordered from easiest to hardest, since the test compares each entry with the one before it. The
// spellings must match the "difficulty" values in the scenes, which serve as map keys.
constexpr std::array<const char*, 4> kTiers = {"Easy", "Medium", "Hard", "Elite"};

// Without SF_CONTENT_DIR the folder is looked up relative to the working directory, so the test
// must then start from the directory that holds content.
fs::path ContentDir() {
  const char* dir = std::getenv("SF_CONTENT_DIR");
  return dir ? fs::path(dir) : fs::path("content");
}

// Looks only at the direct elements, not at nested children, and returns the first match. The
// pointer leads into the given JSON and is valid only while that lives.
const Json* FindByName(const Json& objects, const std::string& name) {
  for (const Json& object : objects)
    if (object.value("name", "") == name) return &object;
  return nullptr;
}

// Gives nullptr alike for an object without components, without a component of this type, or with
// one that has no settings. The first component of the type decides; later ones are not looked at.
const Json* Settings(const Json& object, const std::string& type) {
  const auto components = object.find("components");
  if (components == object.end()) return nullptr;
  for (const Json& component : *components)
    if (component.value("type", "") == type) {
      const auto settings = component.find("settings");
      return settings == component.end() ? nullptr : &*settings;
    }
  return nullptr;
}

// One configuration of one shipped arena: the squad manager's tactics of its scene and the
// enemies its spawner brings.
struct Level {
  // A level holds copies of its JSON because the parsed scene it comes from is destroyed before
  // the levels are compared.
  std::string scene;
  Json squad;
  Json waves;
};

// Adds up all waves, with absent keys counting as none. Two waves of 3 mandatory and 2 random
// enemies each give 10.
double Enemies(const Level& level) {
  double count = 0;
  for (const Json& wave : level.waves)
    count += static_cast<double>(wave.value("mandatoryEnemies", Json::array()).size()) +
             wave.value("baseRandomEnemies", 0.0);
  return count;
}

// Counts mandatory enemies only, as which random ones appear is not fixed. The slash in the suffix
// makes the whole last part of the template path count, so a longer name that merely ends in
// HeavyRobot is left out.
double Robots(const Level& level) {
  double count = 0;
  for (const Json& wave : level.waves)
    for (const Json& enemy : wave.value("mandatoryEnemies", Json::array()))
      if (enemy.value("template", "").ends_with("/HeavyRobot")) ++count;
  return count;
}

// The most enemies a wave lets live before it pauses its spawning (a wave that never pauses
// lets them all live).
double AliveAtOnce(const Level& level) {
  // Waves pausing at 4 and 6 give 6, while 4 and 0 give infinity. An infinite value in one tier
  // thus demands an infinite one from the next, and infinity against infinity passes the
  // non-strict comparison.
  double most = 0;
  for (const Json& wave : level.waves) {
    const int pauseAt = wave.value("breakEvery", 0);
    most = std::max(most, pauseAt > 0 ? static_cast<double>(pauseAt) : std::numeric_limits<double>::infinity());
  }
  return most;
}

// Every configuration of every shipped arena, by its tier.
std::map<std::string, std::vector<Level>> LevelsByTier() {
  std::map<std::string, std::vector<Level>> byTier;
  for (const fs::directory_entry& entry : fs::directory_iterator(ContentDir() / "scenes")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // With exceptions switched off, text that is not JSON gives a discarded value, which the next
    // line skips along with files that have no objects.
    const Json scene = Json::parse(in, nullptr, false);
    if (scene.is_discarded() || !scene.contains("objects")) continue;
    const Json& objects = scene["objects"];
    // These two object names mark a scene as an arena and match what the blockout tool writes; a
    // scene lacking either one is passed over.
    const Json* configurations = FindByName(objects, "Map Configurations");
    const Json* manager = FindByName(objects, "Squad Manager");
    if (!configurations || !manager) continue;
    const Json* pool = Settings(*configurations, "MapConfigurationManager");
    const Json* squad = Settings(*manager, "AIManager");
    if (!pool || !squad) continue;
    for (const Json& config : pool->value("configPool", Json::array())) {
      // The squad settings are the same for all configurations of a scene, but the waves belong to
      // one. They stay empty until a child whose id equals the configuration's spawner is found.
      Level level{entry.path().filename().string(), *squad, Json::array()};
      const auto children = configurations->find("children");
      if (children != configurations->end())
        for (const Json& child : *children)
          if (child.value("id", "") == config.value("spawner", ""))
            if (const Json* spawner = Settings(child, "EnemySpawner")) level.waves = spawner->value("Waves", Json::array());
      // This check does not end the test, so one run reports all the configurations without waves.
      // It must come before the move below, which empties the level.
      EXPECT_FALSE(level.waves.empty()) << level.scene << ": spawner " << config.value("spawner", "");
      byTier[config.value("difficulty", "")].push_back(std::move(level));
    }
  }
  return byTier;
}

struct Setting {
  const char* name;
  std::function<double(const Level&)> hardness;  // larger is harder
  bool strict;                                     // Easy < Medium < Hard, not only <=
};

TEST(TierSettings, HarderTiersAreHarderInTheShippedArenas) {
  const std::map<std::string, std::vector<Level>> byTier = LevelsByTier();
  // Stopping here keeps the byTier.at calls further down from throwing for a tier that has no
  // level.
  for (const char* tier : kTiers) ASSERT_FALSE(byTier.count(tier) == 0) << "no shipped level of tier " << tier;

  // The scan delay is negated because a shorter delay is harder: 0.4 becomes -0.4 and 0.25 becomes
  // -0.25, which is larger.
  const std::vector<Setting> settings = {
      {"enemies in a round", Enemies, true},
      {"heavy robots in a round", Robots, false},
      {"enemies alive at once", AliveAtOnce, false},
      {"cover range", [](const Level& l) { return l.squad.value("coverRange", 0.0); }, true},
      {"cover scan speed", [](const Level& l) { return -l.squad.value("coverUpdateDelayTime", 0.0); }, true},
      {"grenades allowed", [](const Level& l) { return l.squad.value("allowGrenades", false) ? 1.0 : 0.0; }, false},
  };
  for (const Setting& setting : settings) {
    for (std::size_t t = 1; t < kTiers.size(); ++t) {
      // The harder tier is measured against the hardest level of the easier one, so the bars of
      // two tiers may not overlap. Starting at minus infinity lets negative values such as the
      // negated delay count.
      double easierMax = -std::numeric_limits<double>::infinity();
      std::string easierAt;
      for (const Level& level : byTier.at(kTiers[t - 1]))
        if (setting.hardness(level) > easierMax) {
          easierMax = setting.hardness(level);
          easierAt = level.scene;
        }
      // Elite is held to "at least as hard" in this loop even for strict settings; its strict
      // comparisons follow separately below.
      const bool strict = setting.strict && std::string(kTiers[t]) != "Elite";
      for (const Level& level : byTier.at(kTiers[t])) {
        const double h = setting.hardness(level);
        if (strict)
          EXPECT_GT(h, easierMax) << setting.name << ": " << kTiers[t] << " in " << level.scene << " is no harder than "
                                  << kTiers[t - 1] << " in " << easierAt;
        else
          EXPECT_GE(h, easierMax) << setting.name << ": " << kTiers[t] << " in " << level.scene << " is easier than "
                                  << kTiers[t - 1] << " in " << easierAt;
      }
    }
  }
  // Elite brings more than Hard, not only as much.
  auto most = [&](const char* tier, auto f) {
    // Zero is a sound start because the functions passed here return counts, which do not fall
    // below it.
    double m = 0;
    for (const Level& level : byTier.at(tier)) m = std::max(m, f(level));
    return m;
  };
  auto least = [&](const char* tier, auto f) {
    double m = std::numeric_limits<double>::infinity();
    for (const Level& level : byTier.at(tier)) m = std::min(m, f(level));
    return m;
  };
  // The smallest Elite level must beat the largest Hard one, so one weak Elite configuration is
  // enough to fail.
  EXPECT_GT(least("Elite", Enemies), most("Hard", Enemies));
  EXPECT_GT(least("Elite", Robots), most("Hard", Robots));
  EXPECT_EQ(most("Easy", Robots), 0.0) << "no heavy robot on Easy";
  EXPECT_GT(least("Hard", Robots), 0.0) << "every Hard round brings the heavy robot";
}

}  // namespace
