/*
 * Brings a game up from the main menu into a run, ticking the world by hand at kStep, and then
 * replaces the level's enemies with a squad of chosen size. The constructor may stop early and
 * reports nothing, so callers ask ready() and then roundStartUp(). HoldSpawners must come before
 * SpawnSquad, because it fills templates_ and points_, the plain pointers into the spawners' waves
 * from which the squad is drawn.
 */
#include "bench/game/PlayingGame.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <glm/geometric.hpp>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/NavigationSystem.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/EnemySpawner.h"
#include "game/common/GamePrefs.h"
#include "game/player/PlayerHealth.h"
#include "game/run/InstanceSessionManager.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"

namespace sfbench {

PlayingGame::PlayingGame()
    : dataDir_(std::filesystem::temp_directory_path() / ("sf-bench-arena-" + std::to_string(::getpid()))) {
  engine::SetConsoleLogging(false);
  // The folder name carries the process id, and ids are reused, so a folder left by an earlier
  // process is cleared before the game opens it.
  std::filesystem::remove_all(dataDir_);
  std::filesystem::create_directories(dataDir_);
  ProgramOptions options;
  options.headless = true;
  options.contentDir = SF_SHIPPED_CONTENT_DIR;
  options.dataDir = dataDir_.string();
  int status = 0;
  game_ = GameStack::Create(options, GameStack::Display::Headless, status);
  if (!game_ || !game_->EnterScene("MainMenu")) return;
  GamePrefs().SetInt("Facility", 1);  // played before: no title card
  auto* menu = game_->world().FindFirst<InstanceSessionManager>();
  if (!menu) return;
  menu->SetSessionManager(1);
  menu->PlayGame();
  // At most 600 steps of 1/60 s, ten seconds of game time. Running out is not reported here;
  // roundStartUp() then stays false.
  for (int i = 0; i < 600 && !roundStartUp(); ++i) game_->world().Tick(kStep);
}

PlayingGame::~PlayingGame() {
  // The game is torn down before its data folder is removed. Left to the member's own destruction,
  // it would still be running while the folder went.
  game_.reset();
  std::filesystem::remove_all(dataDir_);
}

bool PlayingGame::ready() const { return game_ && SessionManager::SessionInstance; }

// Dereferences game_ without a test, so ready() has to hold first, as PastRoundStart checks.
bool PlayingGame::roundStartUp() const { return game_->world().FindFirst<RoundStartSequence>() != nullptr; }

bool PlayingGame::PastRoundStart() {
  if (!ready() || !roundStartUp()) return false;
  for (int i = 0; i < 60 * 10 && roundStartUp(); ++i) game_->world().Tick(kStep);
  return true;
}

PlayerHealth* PlayingGame::KeepPlayerAlive() {
  engine::GameObject* player = SessionManager::GetPlayer();
  PlayerHealth* health = player ? player->GetComponent<PlayerHealth>() : nullptr;
  if (!health) return nullptr;
  health->maxHealth = 1e9f;
  health->currentHealth = 1e9f;
  return health;
}

int PlayingGame::enemies() const {
  std::vector<SquadAI::AIController*> found;
  game_->world().FindAll(found);
  return static_cast<int>(found.size());
}

void PlayingGame::HoldSpawners() {
  std::vector<SquadAI::EnemySpawner*> spawners;
  game_->world().FindAll(spawners);
  for (SquadAI::EnemySpawner* spawner : spawners) {
    spawner->SetEnabled(false);
    // Stopped routines can no longer reset the spawning flags, so both are cleared by hand: the
    // spawner's own and the static one shared by all spawners.
    spawner->StopAllRoutines();
    spawner->spawningEnemies = false;
    SquadAI::EnemySpawner::SPAWNING_ENEMIES = false;
    for (const SquadAI::EnemyWave& wave : spawner->Waves) {
      // Templates are kept with their repeats, so one listed three times comes up three times per
      // cycle in SpawnSquad. Spawn points are kept once each.
      for (const auto& t : wave.mandatoryEnemies)
        if (t) templates_.push_back(t.get());
      for (const auto& t : wave.randomEnemies)
        if (t) templates_.push_back(t.get());
      for (const auto& p : wave.spawnPoints)
        if (p && std::find(points_.begin(), points_.end(), p.get()) == points_.end()) points_.push_back(p.get());
    }
  }
  std::vector<SquadAI::AIController*> out;
  game_->world().FindAll(out);
  for (SquadAI::AIController* enemy : out) game_->world().Destroy(&enemy->gameObject());
  game_->world().Tick(kStep);
}

bool PlayingGame::SpawnSquad(int count, float spacing) {
  SquadAI::AIManager* squad = SquadAI::AIManager::SquadManager.get();
  // A count of 0 needs no templates or points. For larger counts this test also keeps the modulo
  // below from dividing by zero.
  if (squad == nullptr || (count > 0 && (templates_.empty() || points_.empty()))) return false;
  engine::NavigationSystem* navigation = engine::NavigationSystem::For(game_->world());
  engine::NavMeshQuery* query = navigation ? navigation->query() : nullptr;
  if (spacing > 0.0f && !query) return false;
  std::vector<engine::Vec3> taken;
  for (int i = 0; i < count; ++i) {
    // With 3 points and 5 templates, enemy 7 takes point 1 and template 2.
    const engine::Transform& point = *points_[static_cast<std::size_t>(i) % points_.size()];
    const SquadAI::AIController& enemy = *templates_[static_cast<std::size_t>(i) % templates_.size()];
    engine::Vec3 at = point.position();
    if (spacing > 0.0f) {
      // Rings of candidates round the point, nearest first; the first one on the mesh and clear.
      bool placed = false;
      for (int ring = 0; ring < 8 && !placed; ++ring) {
        // Ring 0 is the spawn point itself. Ring r has 8 * r candidates at r times the spacing, so
        // with a spacing of 2, ring 3 tries 24 places 6 away.
        const int steps = ring == 0 ? 1 : 8 * ring;
        for (int step = 0; step < steps && !placed; ++step) {
          const float angle = 6.2831853f * static_cast<float>(step) / static_cast<float>(steps);
          const engine::Vec3 candidate = point.position() + engine::Vec3(std::cos(angle), 0.0f, std::sin(angle)) *
                                                                (spacing * static_cast<float>(ring));
          const std::optional<glm::vec3> onMesh = query->NearestPoint(candidate, {0.1f, 0.5f, 0.1f});
          if (!onMesh) continue;
          // Compares the position on the mesh, not the candidate, and ignores height: enemies on
          // floors above one another also count as close.
          const bool clear = std::none_of(taken.begin(), taken.end(), [&](const engine::Vec3& other) {
            return glm::length(glm::vec2(other.x - onMesh->x, other.z - onMesh->z)) < spacing;
          });
          if (!clear) continue;
          at = *onMesh;
          placed = true;
        }
      }
      // One enemy without a place ends the call; those spawned before it stay in the world.
      if (!placed) return false;
      taken.push_back(at);
    }
    if (!squad->SpawnNewAI(enemy, at, point.rotation())) return false;
  }
  return true;
}

}  // namespace sfbench
