#pragma once
// Where a run through the shipped content stands, and its start from the main menu, for tests
// that drive whole runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameDriver.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "game/ai/EnemySpawner.h"
#include "game/common/GamePrefs.h"
#include "game/economy/MenuAds.h"
#include "game/session/LoadingScreen.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

namespace app_testing {

// Whether the active scene is the level the session entered last (not a menu or the post-game scene).
inline bool InLastLevel(engine::World& world) {
  SessionManager* session = SessionManager::SessionInstance.get();
  return session && world.activeScene() && world.activeScene()->name() == session->lastLevel;
}

// In the last level with its round begun: the round start is up and no loading screen covers it.
inline bool InArena(engine::World& world) {
  return InLastLevel(world) && world.FindFirst<RoundStartSequence>() != nullptr &&
         world.FindFirst<LoadingScreen>() == nullptr;
}

// From the main menu into the first arena of the world at `worldIndex` of the world menu, named
// `worldName`; the world counts as played before, so no title card comes first. No advert
// panel is in the way.
inline void StartRun(GameDriver& driver, int worldIndex, const std::string& worldName) {
  MenuAds::loadUps = 0;
  GamePrefs().SetInt(worldName, 1);
  ASSERT_TRUE(driver.game()->EnterScene("MainMenu"));
  driver.Frames(2);
  ASSERT_TRUE(driver.Press("SetSessionManager", worldIndex));
  ASSERT_TRUE(driver.Press("PlayGame"));
  ASSERT_TRUE(driver.Until([&] { return InArena(driver.world()); }, 12.0));
}

// The level's waves stop pausing for the living: every enemy of a wave comes at its interval
// however many live, as in the harder tiers. For tests of what several enemies at once do in a
// shipped arena (the first arenas are Easy, whose waves send one enemy at a time).
inline void ReleaseWavesWithoutPauses(engine::World& world) {
  std::vector<SquadAI::EnemySpawner*> spawners;
  world.FindAll(spawners);
  for (SquadAI::EnemySpawner* spawner : spawners)
    for (SquadAI::EnemyWave& wave : spawner->Waves) wave.breakEvery = 0;
}

}  // namespace app_testing
