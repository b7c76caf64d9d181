// Shot costs of the shipped guns in a shipped arena, headless, with a squad of 24 enemies of the
// level's own waves out in it (spawners held back):
//
// BM_HitscanShot: one thick-ray shot of the player's held pistol (HitscanGun::FireRaycast: the
//   thin ray to the first obstacle, the 0.25 sweep against the enemies, the hit on the nearest
//   receiver, the tracer) from 6 m at an enemy in clear sight, no other in the way. The target's
//   health and shield are topped up after every shot, so every shot is a hit on a living enemy.
// BM_ShotgunBlast: the same for one blast of the shipped Shotgun held in the player's view (the
//   ray to the first obstacle, the 0.6 sweep, the falloff, the push).
// BM_FiringFrame/0: whole frames while every gun fires: the player's pistol held on a wall (its
//   magazine running dry and reloading, tracers, impacts from the object pool) and all 24 enemy
//   guns firing where their muzzles point, the player kept alive, the pool holding used impacts
//   for the peak. Its allocations/frame counter shows that a steady frame of gunfire allocates
//   nothing. BM_FiringFrame/1: the same with the pistol held on an enemy 6 m away, kept alive
//   (shield hits, health hits and their flashes).
//
// BM_RocketFrame: whole frames of the same arena while kRocketPods shipped rocket pods around the
//   player fire their bursts of pooled rockets at the walls they face, the rockets flying and
//   bursting into rocket explosions (spawned from the pool, destroyed after their timeout), the
//   player kept alive. Its allocations/frame counter shows what the explosions cost: they destroy
//   themselves after their timeout, so every blast is a fresh copy of the template.
//
// The shot benchmarks report allocations per shot and the share of shots that struck their
// target (hits, 1 when every one did); all three fail (SkipWithError) when the arena gives no
// shot to take.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "bench/common/AllocationCounter.h"
#include "bench/game/PlayingGame.h"
#include "bench/game/TimedFrames.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/pool/ObjectPool.h"
#include "game/player/AmmoModule.h"
#include "game/player/EnemyHealth.h"
#include "game/player/HitscanGun.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerWeaponInput.h"
#include "game/player/ProjectileWeapon.h"
#include "game/player/Shotgun.h"
#include "game/session/SessionManager.h"

namespace {

using sfbench::kStep;
using sfbench::PlayingGame;

constexpr int kSquad = 24;
constexpr int kPooledImpacts = 96;                           // of each kind, for the firing frames
constexpr engine::LayerMask kLevel{1u};                      // Default: floors, walls, cover
constexpr engine::LayerMask kLevelAndEnemies{1u | 1u << 9};  // and the Enemy layer
const engine::Vec3 kEye(0.0f, 1.6f, 0.0f);
const engine::Vec3 kChest(0.0f, 1.2f, 0.0f);

// A run with a squad of kSquad out and settled (every enemy started, walking).
bool StartSquad(benchmark::State& state, PlayingGame& playing) {
  if (!playing.ready() || !playing.roundStartUp()) {
    state.SkipWithError("the run did not start");
    return false;
  }
  for (int i = 0; i < 60 * 10 && playing.roundStartUp(); ++i) playing.world().Tick(kStep);
  playing.HoldSpawners();
  if (!playing.SpawnSquad(kSquad)) {
    state.SkipWithError("the level has no enemies to spawn");
    return false;
  }
  for (int i = 0; i < 120; ++i) playing.world().Tick(kStep);
  return true;
}

engine::GameObject* Camera(PlayingGame& playing) { return playing.world().FindWithTag("MainCamera"); }

// The gun in the player's hand: the active HitscanGun under the first-person camera. The
// benchmark pulls its trigger itself, so the gun's input, which passes the player's (idle) fire
// button on every physics step, is off.
HitscanGun* HeldGun(PlayingGame& playing) {
  engine::GameObject* camera = Camera(playing);
  HitscanGun* gun = camera ? camera->GetComponentInChildren<HitscanGun>() : nullptr;
  if (gun)
    if (auto* input = gun->GetComponent<PlayerWeaponInput>()) input->SetEnabled(false);
  return gun;
}

// A shot to take: from eye height on the floor `distance` metres from a living enemy, with a
// clear line to its chest.
struct Aim {
  engine::Vec3 origin;
  engine::Vec3 direction;
  EnemyHealth* target = nullptr;
};

// The first shot of `gun` found that strikes its target (no other enemy in the way); the
// trial shot's damage is healed.
std::optional<Aim> FindAim(PlayingGame& playing, HitscanGun& gun, float distance) {
  engine::PhysicsSystem& physics = *engine::PhysicsSystem::Of(playing.world());
  std::vector<EnemyHealth*> enemies;
  playing.world().FindAll(enemies);
  engine::Collider* room[4];
  for (EnemyHealth* enemy : enemies) {
    const engine::Vec3 feet = enemy->transform().position();
    for (int step = 0; step < 16; ++step) {
      const float angle = glm::radians(22.5f * static_cast<float>(step));
      const engine::Vec3 spot = feet + engine::Vec3(std::sin(angle), 0.0f, std::cos(angle)) * distance;
      const auto floor = physics.Raycast(spot + engine::Vec3(0, 1.0f, 0), engine::Vec3(0, -1, 0), 2.0f, kLevel);
      if (!floor || std::abs(floor->point.y - feet.y) > 0.3f) continue;
      if (physics.OverlapSphere(floor->point + engine::Vec3(0, 0.9f, 0), 0.6f, kLevelAndEnemies, room).found) continue;
      const engine::Vec3 origin = floor->point + kEye;
      const engine::Vec3 chest = feet + kChest;
      if (physics.LineTest(origin, chest, kLevel)) continue;
      const Aim aim{origin, glm::normalize(chest - origin), enemy};
      const float health = enemy->currentHealth;
      const float shield = enemy->curShield;
      const DamageDescriptor hit =
          gun.FireRaycast(aim.origin, aim.direction, gun.range, gun.mask, HitscanGun::kSweepRadius);
      enemy->currentHealth = health;
      enemy->curShield = shield;
      if (hit.component == enemy) return aim;
    }
  }
  return std::nullopt;
}

// One shot of `gun` along `aim` per iteration; the target is healed after each.
void Shots(benchmark::State& state, HitscanGun& gun, const Aim& aim) {
  EnemyHealth& target = *aim.target;
  const float health = target.currentHealth;
  const float shield = target.curShield;
  long long hits = 0;
  const long long allocationsBefore = sfbench::AllocationCount();
  for (auto _ : state) {
    const DamageDescriptor hit =
        gun.FireRaycast(aim.origin, aim.direction, gun.range, gun.mask, HitscanGun::kSweepRadius);
    hits += hit.component == &target ? 1 : 0;
    target.currentHealth = health;
    target.curShield = shield;
  }
  const long long allocations = sfbench::AllocationCount() - allocationsBefore;
  state.counters["allocations/shot"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
  state.counters["hits"] = benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
  state.counters["enemies"] = kSquad;
}

void BM_HitscanShot(benchmark::State& state) {
  PlayingGame playing;
  if (!StartSquad(state, playing)) return;
  HitscanGun* gun = HeldGun(playing);
  if (!gun) {
    state.SkipWithError("the player holds no gun");
    return;
  }
  const std::optional<Aim> aim = FindAim(playing, *gun, 6.0f);
  if (!aim) {
    state.SkipWithError("no enemy in clear sight");
    return;
  }
  Shots(state, *gun, *aim);
}
BENCHMARK(BM_HitscanShot)->Unit(benchmark::kMicrosecond);

void BM_ShotgunBlast(benchmark::State& state) {
  PlayingGame playing;
  if (!StartSquad(state, playing)) return;
  engine::GameObject* camera = Camera(playing);
  engine::ContentLibrary* content = engine::ContentLibrary::Current();
  engine::GameObject* templ = content ? content->LoadTemplate("templates/weapons/Shotgun") : nullptr;
  engine::GameObject* copy = camera && templ ? playing.world().Spawn(*templ, std::nullopt, camera) : nullptr;
  Shotgun* shotgun = copy ? copy->GetComponent<Shotgun>() : nullptr;
  if (!shotgun) {
    state.SkipWithError("the Shotgun template did not spawn");
    return;
  }
  playing.world().Tick(kStep);  // the shotgun starts
  const std::optional<Aim> aim = FindAim(playing, *shotgun, 6.0f);
  if (!aim) {
    state.SkipWithError("no enemy in clear sight");
    return;
  }
  Shots(state, *shotgun, *aim);
}
BENCHMARK(BM_ShotgunBlast)->Unit(benchmark::kMicrosecond);

// Turns the camera towards a wall 5 to 20 m away, seen nearly square on.
bool FaceAWall(PlayingGame& playing) {
  engine::GameObject* camera = Camera(playing);
  if (!camera) return false;
  engine::PhysicsSystem& physics = *engine::PhysicsSystem::Of(playing.world());
  const engine::Vec3 eye = camera->transform().position();
  for (int yaw = 0; yaw < 360; yaw += 5) {
    const float angle = glm::radians(static_cast<float>(yaw));
    const engine::Vec3 ahead(std::sin(angle), -0.05f, std::cos(angle));
    const auto hit = physics.Raycast(eye, ahead, 20.0f, kLevel);
    if (!hit || hit->distance < 5.0f || glm::dot(hit->normal, -glm::normalize(ahead)) < 0.8f) continue;
    camera->transform().SetRotation(engine::LookRotation(ahead));
    return true;
  }
  return false;
}

void BM_FiringFrame(benchmark::State& state) {
  PlayingGame playing;
  if (!StartSquad(state, playing)) return;
  HitscanGun* gun = HeldGun(playing);
  engine::GameObject* player = SessionManager::GetPlayer();
  PlayerHealth* health = player ? player->GetComponent<PlayerHealth>() : nullptr;
  engine::GameObject* camera = Camera(playing);
  if (!gun || !gun->ammunition || !health || !camera) {
    state.SkipWithError("no held gun with a reserve or no player health");
    return;
  }
  const bool atAnEnemy = state.range(0) == 1;
  EnemyHealth* target = nullptr;
  if (atAnEnemy) {
    const std::optional<Aim> aim = FindAim(playing, *gun, 6.0f);
    if (!aim) {
      state.SkipWithError("no enemy in clear sight");
      return;
    }
    target = aim->target;
    player->transform().SetPosition(aim->origin - kEye);
  } else if (!FaceAWall(playing)) {
    state.SkipWithError("no wall to shoot at");
    return;
  }
  std::vector<HitscanGun*> guns;
  playing.world().FindAll(guns);
  // The pool holds enough used impacts of every kind for the gunfire's peak; otherwise a rare
  // new peak of impacts in flight would grow it, or a copy's first use create its components,
  // inside the timing.
  std::vector<const engine::GameObject*> impacts;
  for (const HitscanGun* each : guns)
    if (each->ImpactFX && std::find(impacts.begin(), impacts.end(), each->ImpactFX.get()) == impacts.end())
      impacts.push_back(each->ImpactFX.get());
  engine::ObjectPool& pool = engine::ObjectPool::Get(playing.world());
  std::vector<engine::GameObject*> used;
  for (const engine::GameObject* impact : impacts)
    for (int i = 0; i < kPooledImpacts; ++i) used.push_back(pool.Spawn(*impact, engine::Pose{}));
  playing.world().Tick(kStep);
  for (engine::GameObject* copy : used) pool.GiveBack(copy);
  engine::Ref<EnemyHealth> aimedAt(target);
  auto holdTriggers = [&] {
    if (aimedAt) {  // kept on the walking target's chest, and the target alive
      camera->transform().SetRotation(
          engine::LookRotation(aimedAt->transform().position() + kChest - camera->transform().position()));
      aimedAt->currentHealth = aimedAt->maxHealth;
    }
    for (HitscanGun* each : guns) each->shooting = true;
    health->currentHealth = health->maxHealth;  // the enemies' hits never end the run
    // A bottomless reserve that the HUD shows as the same number after every reload.
    gun->ammunition->SetAmmo(999, false);
  };
  // Six seconds of gunfire first, a reload among them: every glyph the counters show is drawn.
  for (int i = 0; i < 360; ++i) {
    holdTriggers();
    playing.world().Tick(kStep);
  }
  int shots = 0;
  engine::Connection counting = gun->OnShoot.Connect([&] { ++shots; });
  int hits = 0;
  engine::Connection hitting = gun->OnHit.Connect([&](const DamageDescriptor& hit, const engine::Vec3&) {
    hits += hit.component && hit.component == aimedAt.get() ? 1 : 0;
  });
  int enemyShots = 0;
  std::vector<engine::Connection> enemyCounting;
  for (HitscanGun* each : guns)
    if (each != gun) enemyCounting.push_back(each->OnShoot.Connect([&] { ++enemyShots; }));
  sfbench::TimedFrames(state, playing, holdTriggers);
  const double frames = static_cast<double>(state.iterations());
  state.counters["player_shots/s"] = static_cast<double>(shots) / (frames * kStep);
  state.counters["enemy_shots/s"] = static_cast<double>(enemyShots) / (frames * kStep);
  if (atAnEnemy) state.counters["player_hits/s"] = static_cast<double>(hits) / (frames * kStep);
  if (shots == 0 || enemyShots == 0) state.SkipWithError("the guns did not fire");
  if (atAnEnemy && hits == 0) state.SkipWithError("the player's shots never struck the target");
}
BENCHMARK(BM_FiringFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(600);

constexpr int kRocketPods = 6;

void BM_RocketFrame(benchmark::State& state) {
  PlayingGame playing;
  if (!StartSquad(state, playing)) return;
  engine::GameObject* player = SessionManager::GetPlayer();
  PlayerHealth* health = player ? player->GetComponent<PlayerHealth>() : nullptr;
  engine::ContentLibrary* content = engine::ContentLibrary::Current();
  engine::GameObject* templ = content ? content->LoadTemplate("templates/weapons/enemy/RocketPod") : nullptr;
  if (!health || !templ) {
    state.SkipWithError("no player health or no rocket pod template");
    return;
  }
  // The pods stand at the player's eye height, turned evenly about him.
  std::vector<ProjectileWeapon*> pods;
  const engine::Vec3 eye = player->transform().position() + kEye;
  for (int i = 0; i < kRocketPods; ++i) {
    const float angle = glm::radians(360.0f * static_cast<float>(i) / kRocketPods);
    const engine::Vec3 ahead(std::sin(angle), 0.0f, std::cos(angle));
    engine::GameObject* pod = playing.world().Spawn(*templ, engine::Pose{eye + ahead, engine::LookRotation(ahead)});
    if (ProjectileWeapon* weapon = pod ? pod->GetComponent<ProjectileWeapon>() : nullptr) pods.push_back(weapon);
  }
  if (pods.empty()) {
    state.SkipWithError("the rocket pods did not spawn");
    return;
  }
  int shots = 0;
  std::vector<engine::Connection> counting;
  for (ProjectileWeapon* pod : pods) counting.push_back(pod->OnShoot.Connect([&] { ++shots; }));
  auto holdTriggers = [&] {
    for (ProjectileWeapon* pod : pods) pod->shooting = true;
    health->currentHealth = health->maxHealth;  // the blasts never end the run
  };
  // Five seconds of fire first: the pool holds the rockets of the peak.
  for (int i = 0; i < 300; ++i) {
    holdTriggers();
    playing.world().Tick(kStep);
  }
  shots = 0;
  sfbench::TimedFrames(state, playing, holdTriggers);
  const double frames = static_cast<double>(state.iterations());
  state.counters["rockets/s"] = static_cast<double>(shots) / (frames * kStep);
  if (shots == 0) state.SkipWithError("the rocket pods did not fire");
}
BENCHMARK(BM_RocketFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
