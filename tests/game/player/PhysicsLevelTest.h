#pragma once
// The headless world with physics under the player's and the weapons' fixtures: frames on the
// fixed step and the perks a test switches on. A fixture registers the types it needs and
// creates its scene in its own constructor.
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/economy/PowerupManager.h"

namespace player_testing {

class PhysicsLevelTest : public ::testing::Test {
 protected:
  // A perk manager with `active` switched on.
  PowerupManager& Perks(std::initializer_list<Powerups> active) {
    PowerupManager& perks = world.CreateObject("perks").AddComponent<PowerupManager>();
    for (Powerups p : active) perks.powerupStatus[static_cast<std::size_t>(p)] = true;
    return perks;
  }

  // Frames of 1/60 s (physics steps of 0.02 s run as they fall due).
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::PhysicsSystem physics{world};
};

}  // namespace player_testing
