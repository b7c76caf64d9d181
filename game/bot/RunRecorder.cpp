/*
 * Combines event listeners with a look at the squad every frame to fill the figures of one run.
 * RoundStarted resets the per-round state and connects the player's listeners, Frame finds new
 * squad members and guns, connects to them and samples each enemy, and RoundEnded files the round
 * and disconnects. The listeners date activity with now_, which Frame refreshes. Figures of the
 * current round wait in round_ until it ends, while run totals go straight into record_, a
 * reference whose target must outlive the recorder.
 */
#include "game/bot/RunRecorder.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/RigidBody.h"
#include "game/ai/AIBlackboard.h"
#include "game/ai/AIController.h"
#include "game/ai/AIManager.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/CoverPoint.h"
#include "game/economy/CashManager.h"
#include "game/enemies/Forcefield.h"
#include "game/player/EnemyHealth.h"
#include "game/player/HealingGun.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerWeaponManager.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponNames.h"

namespace InputSystem {

namespace {

// Height is ignored, so the y of a cover point or route end has no effect on whether it counts as
// reached.
float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

std::string WeaponName(const Weapon* weapon) {
  if (!weapon) return "none";
  const std::string_view name = WeaponNameOf(weapon->thisWeapon);
  return name.empty() ? "unknown" : std::string(name);
}

}  // namespace

void RunRecorder::RoundStarted(engine::World& world, int round, const std::string& level, engine::GameObject* player) {
  now_ = world.time().time;
  round_ = RoundRecord{};
  round_.round = round;
  round_.level = level;
  roundStart_ = now_;
  lastActivity_ = now_;
  enemies_.clear();
  guns_.clear();
  grenadesSeen_.clear();
  shieldsSeen_.clear();
  player_ = player;
  inRound_ = true;
  cashGained_ = CashManager::OnGainScore.Connect([this](int amount) {
    round_.cashEarned += amount;
    record_.cashEarned += amount;
  });
  healed_ = HealingGun::OnHeal.Connect([this](float) { ++record_.heals; });
  // Dropped first, because a null player or one without PlayerHealth would otherwise leave the
  // previous round's listeners in place.
  playerHurt_ = {};
  playerDied_ = {};
  if (PlayerHealth* health = player ? player->GetComponent<PlayerHealth>() : nullptr) {
    playerHurt_ = health->OnDamage.Connect([this](const Damage& hit) {
      Activity(now_);
      if (hit.source == DamageSource::Enemy && hit.damageType == DamageType::Explosion) ++record_.squads.grenadeHits;
    });
    playerDied_ = health->OnDie.Connect([this](const Damage& blow) {
      if (blow.source == DamageSource::Enemy && blow.damageType == DamageType::Explosion) ++record_.squads.grenadeHits;
      // The killer is taken to be the enemy whose gun fired last, even when the blow was an
      // explosion.
      record_.killedByKind = lastShooterKind_.empty() ? "unknown" : lastShooterKind_;
      record_.killedByWeapon = blow.damageType == DamageType::Explosion ? "Explosion"
                               : lastShooterWeapon_.empty()             ? "unknown"
                                                                        : lastShooterWeapon_;
    });
  }
}

void RunRecorder::RoundEnded(engine::World& world, bool cleared) {
  // A second call, or one without a started round, files nothing, so each round enters the record
  // once.
  if (!inRound_) return;
  now_ = world.time().time;
  round_.seconds = now_ - roundStart_;
  round_.cleared = cleared;
  record_.rounds.push_back(round_);
  inRound_ = false;
  // The entries own their connections, so nothing the enemies do after this point is counted.
  enemies_.clear();
  guns_.clear();
  cashGained_ = {};
  playerHurt_ = {};
  playerDied_ = {};
  healed_ = {};
}

double RunRecorder::QuietSeconds(const engine::World& world) const { return world.time().time - lastActivity_; }

void RunRecorder::Follow(engine::World& world, SquadAI::AIController& brain) {
  auto enemy = std::make_unique<Enemy>();
  // The listeners capture this raw pointer. It stays valid while enemies_ grows because each Enemy
  // has its own heap allocation, and the connections are its members, so they go when it does.
  Enemy* raw = enemy.get();
  raw->brain = &brain;
  raw->kind = brain.gameObject().name();
  engine::GameObject* body = brain.components.aiObject.get();
  raw->last = raw->anchor = body ? body->transform().position() : brain.transform().position();
  raw->anchorAt = world.time().time;
  // Noted at the start so that an enemy that begins as a pusher is not counted as a push; only a
  // later change is.
  if (const SquadAI::AIStatemachineManager* machine = brain.stateMachine.get())
    raw->pusher = machine->AIType == SquadAI::AIStatemachineManager::EnemyType::Pusher;
  EnemyHealth* health = dynamic_cast<EnemyHealth*>(brain.components.aiHealth.get());
  if (!health) health = brain.gameObject().GetComponentInChildren<EnemyHealth>();
  if (health) {
    raw->died = health->OnDie.Connect([this, raw](const Damage& blow) {
      Activity(now_);
      ++round_.kills;
      ++record_.enemyDeathsByKind[raw->kind];
      if (blow.source == DamageSource::Player) {
        const PlayerWeaponManager* weapons =
            player_ ? player_->GetComponentInChildren<PlayerWeaponManager>() : nullptr;
        ++record_.killsByWeapon[WeaponName(weapons ? weapons->GetCurrentWeapon() : nullptr)];
      }
    });
    raw->hurt = health->OnDamage.Connect([this](const Damage&) { Activity(now_); });
    raw->shielded = health->OnHitShield.Connect([this] { Activity(now_); });
  }
  if (Weapon* gun = brain.components.weapon.get()) {
    raw->shot = gun->OnShoot.Connect([this, raw, gun] {
      lastShooterKind_ = raw->kind;
      lastShooterWeapon_ = WeaponName(gun);
    });
  }
  enemies_.push_back(std::move(enemy));
}

void RunRecorder::Observe(engine::World& world, Enemy& enemy, float dt) {
  SquadAI::AIController* brain = enemy.brain.get();
  engine::GameObject* body = brain ? brain->components.aiObject.get() : nullptr;
  // A missing or inactive body gains no time, and the entry of a vanished controller idles until
  // the round ends.
  if (!brain || !body || !body->activeInHierarchy()) return;
  const engine::Vec3 at = body->transform().position();
  EnemyTime& time = record_.squads.timeByKind[enemy.kind];
  time.alive += dt;
  bool holding = false;
  const SquadAI::AIBlackboard* board = brain->Blackboard();
  if (board) {
    if (const SquadAI::CoverPoint* cover = board->BestCover();
        cover && FlatDistance(cover->transform().position(), at) < kCoverReach) {
      time.inCover += dt;
      holding = true;
    }
    if (const SquadAI::CoverPoint* attack = board->BestAntiCover();
        attack && FlatDistance(attack->transform().position(), at) < kAttackReach) {
      time.atAttack += dt;
      holding = true;
    }
    // A route appearing (or changing) is a search that delivered one; its end reached is a
    // route walked.
    if (board->flankRoute) {
      const engine::Vec3 end = (*board->flankRoute)[1];
      if (!enemy.hadRoute || !enemy.routeEnd || FlatDistance(*enemy.routeEnd, end) > 0.01f) {
        // A first route counts, and so does a new end while the old one is still being walked.
        // Once the end is reached, routeEnd is empty but hadRoute stays true, so the route still
        // on the board is not counted again; it must vanish before another counts.
        if (!enemy.hadRoute || enemy.routeEnd) {
          ++record_.squads.flankRoutes;
          enemy.routeEnd = end;
        }
      }
      if (enemy.routeEnd && FlatDistance(*enemy.routeEnd, at) < kRouteEndReach) {
        ++record_.squads.flankRoutesWalked;
        enemy.routeEnd.reset();
      }
    } else {
      enemy.routeEnd.reset();
    }
    enemy.hadRoute = board->flankRoute.has_value();
  }
  if (const SquadAI::AIStatemachineManager* machine = brain->stateMachine.get()) {
    const bool searching = machine->state == kFlankSearchState;
    // Counted on the change into the state, so a search lasting 60 frames adds 1, not 60.
    if (searching && !enemy.searching) ++record_.squads.flankSearches;
    enemy.searching = searching;
    const bool pusher = machine->AIType == SquadAI::AIStatemachineManager::EnemyType::Pusher;
    if (pusher && !enemy.pusher) ++record_.squads.pushes;
    enemy.pusher = pusher;
  }
  // Compares speed, not distance, so the frame rate does not matter: 0.01 units in 0.016 s is
  // 0.625 units/s and counts as moving. The dt test avoids a division by zero when no time passed.
  if (dt > 0.0f && FlatDistance(at, enemy.last) / dt > kMovingSpeed) time.moving += dt;
  const Weapon* gun = brain->components.weapon.get();
  const bool shooting = gun && gun->Shooting();
  if (shooting) time.shooting += dt;
  enemy.last = at;

  // Holding a point, shooting, waiting or getting more than 1 unit from the anchor restarts the
  // stuck clock. Otherwise the anchor stays put, so a slow crawl adds up to progress, while pacing
  // within 1 unit for 10 s is reported.
  if (FlatDistance(at, enemy.anchor) > kProgressDistance || holding || shooting || (board && board->Waiting())) {
    enemy.anchor = at;
    enemy.anchorAt = world.time().time;
  } else if (!enemy.stuckReported && world.time().time - enemy.anchorAt >= kStuckSeconds) {
    enemy.stuckReported = true;
    record_.squads.stuck.push_back(StuckEnemy{enemy.kind, round_.round, at});
  }
}

// Looks through the weapon slots every frame, so a weapon gained during the round is picked up
// too. A gun already listed keeps its one set of listeners, so no shot counts twice.
void RunRecorder::WatchGuns(engine::World& world) {
  (void)world;
  const PlayerWeaponManager* weapons = player_ ? player_->GetComponentInChildren<PlayerWeaponManager>() : nullptr;
  if (!weapons) return;
  for (const engine::Ref<Weapon>& slot : weapons->weapons) {
    Weapon* weapon = slot.get();
    if (!weapon) continue;
    bool known = false;
    for (const auto& gun : guns_) known = known || gun->weapon.get() == weapon;
    if (known) continue;
    auto gun = std::make_unique<Gun>();
    gun->weapon = weapon;
    gun->shot = weapon->OnShoot.Connect([this] { ++record_.shotsFired; });
    gun->hit = weapon->OnHit.Connect([this](const DamageDescriptor& hit, const engine::Vec3&) {
      if (hit.component && dynamic_cast<EnemyHealth*>(hit.component.get())) {
        ++record_.shotsHit;
        Activity(now_);
      }
    });
    guns_.push_back(std::move(gun));
  }
}

void RunRecorder::Frame(engine::World& world) {
  if (!inRound_) return;
  now_ = world.time().time;
  if (SquadAI::AIManager* squad = SquadAI::AIManager::SquadManager.get()) {
    for (const engine::Ref<SquadAI::AIController>& member : squad->AISquad) {
      SquadAI::AIController* brain = member.get();
      if (!brain) continue;
      bool known = false;
      for (const auto& enemy : enemies_) known = known || enemy->brain.get() == brain;
      if (!known) Follow(world, *brain);
    }
  }
  const float dt = world.time().frameDelta;
  // A member followed in this frame is observed at once; its last position was just set, so the
  // first look adds no movement.
  for (const auto& enemy : enemies_) Observe(world, *enemy, dt);
  WatchGuns(world);
  // Grenades fly 2.5 s and shields stand 10 s at least: a look every 5 frames sees each.
  if (frame_++ % 5 == 0) CountGrenadesAndShields(world);
}

void RunRecorder::CountGrenadesAndShields(engine::World& world) {
  std::vector<engine::RigidBody*> bodies;
  world.FindAll(bodies);
  // The insert succeeds only for an id not yet in the set, so an object met in several looks
  // counts once.
  for (const engine::RigidBody* body : bodies)
    if (body->gameObject().name() == "Grenade" && grenadesSeen_.insert(body->gameObject().instanceId()).second)
      ++record_.squads.grenadesThrown;
  std::vector<Forcefield*> shields;
  world.FindAll(shields);
  for (const Forcefield* shield : shields)
    if (shield->isActiveAndEnabled() && shieldsSeen_.insert(shield->gameObject().instanceId()).second)
      ++record_.squads.shieldsRaised;
}

}  // namespace InputSystem
