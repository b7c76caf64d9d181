#pragma once
// A fight in a shipped arena, headless, for the end-to-end enemy tests: the arena scene entered
// directly (no run session, so no spawner releases waves), enemies of the shipped kinds spawned
// through the level's squad manager, and what each does frame by frame: the states its machine
// ran, its shots, the hits and the death of the player, and how near it came to him.
#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "GameDriver.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputService.h"
#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/player/PlayerHealth.h"
#include "game/player/Weapon.h"

namespace app_testing {

// One enemy in the fight and what it did.
struct Fighter {
  std::string kind;
  engine::Ref<SquadAI::AIController> brain;
  engine::Ref<SquadAI::AIStatemachineManager> manager;
  engine::Vec3 spawn{0.0f};
  std::set<int> states;            // every state index its machine ran
  std::set<std::string> machines;  // every machine label it ran
  int shots = 0;
  std::vector<engine::Vec3> track;  // its body's position, every 10 frames
  engine::Connection shooting;

  bool alive() const { return static_cast<bool>(brain); }
  engine::Vec3 position() const { return brain ? brain->components.aiObject->transform().position() : spawn; }
};

class ArenaFight {
 public:
  explicit ArenaFight(const std::string& name) : driver_(GameStack::Display::Headless, name) {
    engine::SetConsoleLogging(false);
  }
  ~ArenaFight() { engine::SetConsoleLogging(true); }

  GameDriver& driver() { return driver_; }
  engine::World& world() { return driver_.world(); }
  engine::GameObject* player() { return player_.get(); }
  PlayerHealth* health() { return player_ ? player_->GetComponent<PlayerHealth>() : nullptr; }
  int hitsOnPlayer() const { return hits_; }
  bool playerDied() const { return died_; }
  std::vector<std::unique_ptr<Fighter>>& fighters() { return fighters_; }

  // Enters the arena scene and finds its player and squad manager.
  void Enter(const std::string& arena) {
    ASSERT_NE(driver_.game(), nullptr);
    ASSERT_TRUE(driver_.game()->EnterScene(arena)) << arena;
    driver_.Frames(2);
    player_ = world().FindWithTag("Player");
    ASSERT_TRUE(player_) << arena << " has a player";
    ASSERT_NE(health(), nullptr);
    ASSERT_TRUE(SquadAI::AIManager::SquadManager) << arena << " has a squad manager";
    damaged_ = health()->OnDamage.Connect([this](const Damage& d) {
      if (d.source == DamageSource::Enemy) ++hits_;
    });
    dying_ = health()->OnDie.Connect([this](const Damage&) {
      died_ = true;
      ++hits_;
    });
  }

  // Health the enemies cannot take in the time a test runs (they still hit him).
  void MakePlayerTough() {
    health()->maxHealth = 1e9f;
    health()->currentHealth = 1e9f;
  }
  void MakePlayerMortal(float health) {
    this->health()->maxHealth = 100.0f;
    this->health()->currentHealth = health;
  }

  // The named spawn point of the arena ("spawn1"), as the blockout tool names them.
  const engine::GameObject* SpawnPoint(int label) { return world().FindByName("Spawn Point " + std::to_string(label)); }

  // Spawns the enemy kind (templates/enemies/<kind>) at the pose through the squad manager;
  // null when it could not.
  Fighter* Spawn(const std::string& kind, const engine::Vec3& at, const engine::Quat& rotation) {
    engine::GameObject* templ = driver_.game()->content().LoadTemplate("templates/enemies/" + kind);
    if (!templ) return nullptr;
    const auto* brainTemplate = templ->GetComponentInChildren<SquadAI::AIController>(true);
    if (!brainTemplate) return nullptr;
    return Spawn(*brainTemplate, kind, at, rotation);
  }
  // Spawns a copy of the enemy whose controller is `brainTemplate`, called `kind` in messages.
  Fighter* Spawn(const SquadAI::AIController& brainTemplate, const std::string& kind, const engine::Vec3& at,
                 const engine::Quat& rotation) {
    SquadAI::AIController* brain = SquadAI::AIManager::SquadManager->SpawnNewAI(brainTemplate, at, rotation);
    if (!brain) return nullptr;
    auto fighter = std::make_unique<Fighter>();
    fighter->kind = kind;
    fighter->brain = brain;
    fighter->manager = brain->gameObject().GetComponentInChildren<SquadAI::AIStatemachineManager>();
    fighter->spawn = at;
    Fighter* raw = fighter.get();
    if (Weapon* gun = brain->components.weapon.get()) fighter->shooting = gun->OnShoot.Connect([raw] { ++raw->shots; });
    fighters_.push_back(std::move(fighter));
    return raw;
  }
  Fighter* SpawnAt(const std::string& kind, int label) {
    const engine::GameObject* point = SpawnPoint(label);
    if (!point) return nullptr;
    return Spawn(kind, point->transform().position(), point->transform().rotation());
  }

  // Side steps: the strafe keys held in turn, a second each way, through the real input path.
  void Strafe(bool on) {
    strafing_ = on;
    if (!on) Keys(false, false);
  }

  // One frame, then the record of every fighter.
  void Frame() {
    if (strafing_) {
      const bool left = (world().time().frameCount / 60) % 2 == 0;
      Keys(left, !left);
    }
    driver_.Frames(1);
    const bool sample = world().time().frameCount % 10 == 0;
    for (auto& f : fighters_) {
      if (!f->alive() || !f->manager) continue;
      if (f->manager->currentStatemachine()) {
        f->states.insert(f->manager->currentState);
        f->machines.insert(f->manager->statemachine);
      }
      if (sample) f->track.push_back(f->position());
    }
  }
  // Frames until `done` holds or `seconds` pass; false on the time limit.
  template <typename Done>
  bool Until(Done done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      Frame();
      if (done()) return true;
    }
    return false;
  }

  // The nearest place on the navigation mesh round `near` at least `spacing` from every enemy
  // spawned so far (capsules spawned into each other push one another out of the level); `near`
  // itself when there is no mesh or no such place within 8 rings.
  engine::Vec3 ClearSpotNear(const engine::Vec3& near, float spacing) {
    engine::NavigationSystem* navigation = engine::NavigationSystem::For(world());
    engine::NavMeshQuery* query = navigation ? navigation->query() : nullptr;
    if (!query) return near;
    for (int ring = 0; ring < 8; ++ring) {
      const int steps = ring == 0 ? 1 : 8 * ring;
      for (int step = 0; step < steps; ++step) {
        const float angle = 6.2831853f * static_cast<float>(step) / static_cast<float>(steps);
        const engine::Vec3 candidate =
            near + engine::Vec3(std::cos(angle), 0.0f, std::sin(angle)) * (spacing * static_cast<float>(ring));
        const std::optional<glm::vec3> onMesh = query->NearestPoint(candidate, {0.1f, 0.5f, 0.1f});
        if (!onMesh) continue;
        const bool clear = std::none_of(fighters_.begin(), fighters_.end(), [&](const auto& f) {
          const engine::Vec3 at = f->position();
          return glm::length(glm::vec2(at.x - onMesh->x, at.z - onMesh->z)) < spacing;
        });
        if (clear) return *onMesh;
      }
    }
    return near;
  }

  // Walking distance from `from` to the player over the navigation mesh; infinity without a path.
  float PathToPlayer(const engine::Vec3& from) {
    if (!player_) return std::numeric_limits<float>::infinity();
    return PathLength(from, player_->transform().position());
  }
  // Walking distance from `from` to `to` over the navigation mesh; infinity without a path.
  float PathLength(const engine::Vec3& from, const engine::Vec3& to) {
    engine::NavigationSystem* navigation = engine::NavigationSystem::For(world());
    if (!navigation || !navigation->query()) return std::numeric_limits<float>::infinity();
    const engine::PathResult path = navigation->query()->FindPath(from, to, corners_);
    if (path.status == engine::PathStatus::kFailed || path.cornerCount == 0)
      return std::numeric_limits<float>::infinity();
    float length = 0.0f;
    engine::Vec3 at = from;
    for (int i = 0; i < path.cornerCount; ++i) {
      length += glm::length(corners_[static_cast<std::size_t>(i)] - at);
      at = corners_[static_cast<std::size_t>(i)];
    }
    return length;
  }

 private:
  void Keys(bool left, bool right) {
    engine::InputService* input = engine::InputService::Current();
    if (!input) return;
    if (left != leftDown_) input->QueueEvent(engine::InputEvent::KeyEvent(SDL_SCANCODE_A, left));
    if (right != rightDown_) input->QueueEvent(engine::InputEvent::KeyEvent(SDL_SCANCODE_D, right));
    leftDown_ = left;
    rightDown_ = right;
  }

  GameDriver driver_;
  engine::Ref<engine::GameObject> player_;
  std::vector<std::unique_ptr<Fighter>> fighters_;
  engine::Connection damaged_, dying_;
  int hits_ = 0;
  bool died_ = false;
  bool strafing_ = false;
  bool leftDown_ = false, rightDown_ = false;
  std::array<glm::vec3, 64> corners_{};
};

}  // namespace app_testing
