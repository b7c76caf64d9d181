#pragma once
// The real game headless over the shipped content, for the game benchmarks: a Facility run
// started from the main menu and its round-start screen up, with the means to hold the level's
// spawners back and put a squad of a chosen size into the arena through the squad manager.
// Each instance uses its own data folder (benchmark programs of several checkouts may run at
// once) and removes it when it goes.
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameStack.h"
#include "engine/core/World.h"

namespace engine {
class Transform;
}
namespace SquadAI {
class AIController;
}
class PlayerHealth;

namespace sfbench {

// The fixed frame step the benchmarks tick.
inline constexpr double kStep = 1.0 / 60.0;

class PlayingGame {
 public:
  PlayingGame();
  ~PlayingGame();
  PlayingGame(const PlayingGame&) = delete;
  PlayingGame& operator=(const PlayingGame&) = delete;

  // The game runs and its run session exists.
  bool ready() const;
  bool roundStartUp() const;
  // Enemies (AI controllers) in the world.
  int enemies() const;
  engine::World& world() { return game_->world(); }

  // Ticks until the round-start screen has gone (at most 10 s); false when the run did not
  // start with the screen up.
  bool PastRoundStart();
  // Health enough for every hit of a benchmark's frames, so the enemies keep fighting a living
  // player and the level goes on; the player's health, or null without one.
  PlayerHealth* KeepPlayerAlive();

  // Holds every spawner of the level back (a wave already released is called off, no other is
  // released), removes the enemies already out and keeps the waves' enemy templates and spawn
  // points for SpawnSquad.
  void HoldSpawners();
  // Spawns `count` enemies through the squad manager: the held waves' templates in turn, at
  // their spawn points in turn. False when the level has none to spawn. With a `spacing` above
  // 0 no two enemies stand closer than that: each goes to the nearest place on the navigation
  // mesh round its spawn point that is clear of the others (capsules spawned into each other
  // push one another out of the level).
  bool SpawnSquad(int count, float spacing = 0.0f);

 private:
  std::filesystem::path dataDir_;
  std::unique_ptr<GameStack> game_;
  std::vector<const SquadAI::AIController*> templates_;
  std::vector<const engine::Transform*> points_;
};

}  // namespace sfbench
