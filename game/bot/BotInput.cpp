#include "game/bot/BotInput.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/common/GameMath.h"
#include "game/input/RecordedPlayerInput.h"
#include "game/player/PlayerHealth.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMovement.h"
#include "game/player/HealthPack.h"
#include "game/player/HitscanGun.h"
#include "game/player/PlayerWeaponManager.h"
#include "game/player/SquadSightLinks.h"
#include "game/player/Weapon.h"
#include "game/player/WeaponPickup.h"

namespace InputSystem {

namespace {

const engine::Vec3 kAimAbove(0.0f, 1.0f, 0.0f);  // the hub's aim point above an enemy's feet
const engine::Vec3 kHeadAboveChest(0.0f, 0.6f, 0.0f);
constexpr int kLookEverySteps = 5;                 // sight lines are tested every 5 physics steps
constexpr float kTooClose = 5.0f;
constexpr double kProgressSeconds = 1.5;
constexpr float kProgressDistance = 0.6f;
constexpr float kPickupReach = 40.0f;
constexpr double kHoldAfterFight = 5.0;
constexpr double kStandSeconds = 0.6;  // how long a chosen place holds before it is chosen again
constexpr double kUnderFireSeconds = 1.2;  // a hit this recent means the bot is under fire
constexpr float kTopUpBelow = 0.85f;  // a quiet moment tops health up below this share
constexpr float kNearlyDead = 0.25;        // below this share a heal is tried even in a fight
constexpr float kPackReachInFight = 15.0f;  // a hurt bot breaks off a fight for a pack this near
constexpr float kPackReach = 80.0f;
constexpr int kWantedPacks = 2;  // a pickup gives packs only below this

// A rough order of how much a person would rather hold each weapon kind.
int Preference(WeaponNames kind) {
  switch (kind) {
    case WeaponNames::Pistol: return 0;
    case WeaponNames::SubmachineGun: return 2;
    case WeaponNames::Shotgun: return 1;
    case WeaponNames::BattleRifle: return 3;
    case WeaponNames::AssaultRifle: return 4;
    case WeaponNames::LMG: return 5;
    case WeaponNames::Raygun: return 5;
  }
  return 0;
}

engine::Vec3 Flat(const engine::Vec3& v) { return engine::Vec3(v.x, 0.0f, v.z); }

}  // namespace

void BotInput::OnStart() {
  InputMethod::OnStart();
  figures_ = BotSkill::From(skill);
  random_.Seed(seed);
  movement_ = gameObject().GetComponent<PlayerMovement>();
  weapons_ = gameObject().GetComponentInChildren<PlayerWeaponManager>();
  health_ = gameObject().GetComponent<PlayerHealth>();
  if (PlayerHealth* health = health_.get())
    hurtListener_ = health->OnDamage.Connect([this](const Damage&) { lastHitAt_ = world().time().time; });
  progressFrom_ = transform().position();
}

int BotInput::HealthPacks() const {
  const PlayerWeaponManager* weapons = weapons_.get();
  const Weapon* healer = weapons ? weapons->HealingGun.get() : nullptr;
  return healer ? healer->AmmoLeft() : -1;
}

bool BotInput::WantsHeal(float share) const {
  const PlayerWeaponManager* weapons = weapons_.get();
  const Weapon* healer = weapons ? weapons->HealingGun.get() : nullptr;
  if (!healer || healer->AmmoLeft() <= 0 || healer->gameObject().activeInHierarchy() || weapons->switchingWeapons)
    return false;
  // A hit breaks a heal off, so a heal under fire is only worth trying when nearly dead.
  const bool underFire = now_ - lastHitAt_ < kUnderFireSeconds;
  if (share < kNearlyDead) return true;
  if (underFire) return false;
  // With packs to spare a quiet moment tops health up even in sight of an enemy.
  const bool spare = healer->AmmoLeft() >= kWantedPacks;
  return share < figures_.healBelow || (share < kTopUpBelow && (!targetInSight_ || spare));
}

std::optional<engine::Vec3> BotInput::NearestHealthPack(const engine::Vec3& at, float reach) {
  std::vector<HealthPack*> packs;
  world().FindAll(packs);
  std::optional<engine::Vec3> nearest;
  float best = reach;
  for (const HealthPack* pack : packs) {
    if (!pack->isActiveAndEnabled() || pack->gameObject().destroyPending()) continue;
    const engine::Vec3 place = pack->transform().position();
    const float distance = glm::length(Flat(place - at));
    if (distance < best) {
      best = distance;
      nearest = place;
    }
  }
  return nearest;
}

engine::Vec3 BotInput::Eyes() const {
  const PlayerManager* hub = manager.get();
  const engine::Camera* camera = hub ? hub->PlayerCamera() : nullptr;
  return camera ? camera->transform().position() : transform().position() + kAimAbove;
}

bool BotInput::Pulse(bool want, bool& last) {
  // Requests are taken on the step they appear, so a held flag would ask only once: a request
  // is a single step, with at least one quiet step before the next.
  const bool write = want && !last;
  last = write;
  return write;
}

void BotInput::OnFixedStep() {
  if (!inputObject_) return;
  now_ = world().time().time;
  const engine::Vec3 eyes = Eyes();
  if (step_++ % kLookEverySteps == 0) Look(eyes);

  bool fire = false;
  const float look = Aim(eyes, fire);
  const PlayerHealth* health = health_.get();
  const float share = health && health->maxHealth > 0.0f ? health->currentHealth / health->maxHealth : 1.0f;
  const bool hurt = share < figures_.healBelow;
  const engine::Vec3 direction = MoveDirection(transform().position(), hurt);
  const engine::Vec3 forward = Flat(transform().forward());
  const engine::Vec3 right = Flat(transform().right());
  WriteMovement(engine::Vec2(glm::dot(direction, right), glm::dot(direction, forward)), look);
  Weapons(fire);
  const bool heal = Pulse(WantsHeal(share) && now_ >= healAgainAt_, lastHeal_);
  if (heal) healAgainAt_ = now_ + 1.0;
  WriteInteraction(heal, false);
  // The bot's decisions reach no device, so a recording keeps them as the step's sample.
  RecordedPlayerInput::RecordStep(*inputObject_);
}

void BotInput::Look(const engine::Vec3& eyes) {
  std::vector<engine::Ref<engine::GameObject>>& squad = squad_;
  squad.clear();
  SquadSightLinks::Current().CopySquad(squad);
  const PlayerManager* hub = manager.get();
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world());
  engine::GameObject* seen = nullptr;
  engine::GameObject* nearest = nullptr;
  float seenDistance = std::numeric_limits<float>::infinity();
  float nearestDistance = seenDistance;
  engine::Vec3 seenAim = kAimAbove;
  for (const auto& ref : squad) {
    engine::GameObject* enemy = ref.get();
    if (!enemy || !enemy->activeInHierarchy()) continue;
    const engine::Vec3 aimPoint = enemy->transform().position() + kAimAbove;
    const float distance = glm::length(aimPoint - eyes);
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = enemy;
    }
    // The target held stays first while it is in sight: a person finishes the enemy he shoots.
    const float rank = enemy == target_.get() ? distance * 0.5f : distance;
    if (rank >= seenDistance || !physics || !hub) continue;
    // The chest first, then the head over low cover, as a person sees a robot's top over a wall.
    for (const engine::Vec3& point : {aimPoint, aimPoint + kHeadAboveChest}) {
      const std::optional<engine::RaycastHit> hit = physics->LineTest(eyes, point, hub->aimAssistMask);
      if (hit && hit->gameObject().tag() == "Enemy") {
        seenDistance = rank;
        seen = enemy;
        seenAim = point - enemy->transform().position();
        break;
      }
    }
  }
  if (seen) aimAbove_ = seenAim;
  targetInSight_ = seen != nullptr;
  // Reaction time runs from a first sighting after a lull; in a fight the next enemy is
  // taken at once.
  const bool inFight = now_ - lastSeen_ < 1.0;
  if (seen) lastSeen_ = now_;
  // A target hidden for a moment (a mate crossing, a pillar) is kept in the aim until it has
  // been gone a while, as a person keeps the crosshair where the enemy went.
  if (!seen && target_ && now_ - lastSeen_ < 0.6) seen = target_.get();
  if (seen != target_.get() && !(inFight && target_)) seenSince_ = now_;
  target_ = seen;
  goal_ = nearest;
}

float BotInput::Aim(const engine::Vec3& eyes, bool& fire) {
  const PlayerMovement* movement = movement_.get();
  const float sensitivity = movement && movement->mouseSensitivity > 0.0f ? movement->mouseSensitivity : 1.0f;
  engine::Vec3 aimAt;
  if (engine::GameObject* target = target_.get()) {
    if (now_ >= aimErrorUntil_) {
      // The stray grows with distance as an angle would: a point off the enemy by the error angle.
      const float distance = glm::length(target->transform().position() - eyes);
      const float stray = std::tan(glm::radians(figures_.aimErrorDegrees)) * distance;
      const engine::Vec2 off = random_.InsideUnitCircle() * stray;
      aimError_ = engine::Vec3(off.x, 0.0f, off.y);
      aimErrorUntil_ = now_ + 0.5;
    }
    aimAt = target->transform().position() + aimAbove_ + aimError_;
  } else if (cornerNext_ < cornerCount_) {
    aimAt = corners_[static_cast<std::size_t>(cornerNext_)];
  } else if (engine::GameObject* goal = goal_.get()) {
    aimAt = goal->transform().position();
  } else {
    return 0.0f;
  }
  const engine::Vec3 toward = Flat(aimAt - eyes);
  if (glm::length(toward) < 0.1f) return 0.0f;
  const float angle = gamemath::SignedAngleAboutUp(transform().forward(), toward);
  const bool reacted = now_ - seenSince_ >= figures_.reactionSeconds;
  // The cone is at least the enemy's own width seen from here (about a metre).
  const float width = glm::degrees(std::atan2(0.5f, std::max(1.0f, glm::length(toward))));
  fire = target_ && targetInSight_ && reacted && std::abs(angle) <= std::max(figures_.fireConeDegrees, width);
  const float turn = std::clamp(angle * figures_.turnGain, -figures_.maxTurnDegrees, figures_.maxTurnDegrees);
  return turn / sensitivity;
}

void BotInput::Weapons(bool fire) {
  PlayerWeaponManager* weapons = weapons_.get();
  Weapon* gun = weapons ? weapons->GetCurrentWeapon() : nullptr;
  bool reload = false, change = false, swap = false;
  if (gun && weapons && !weapons->switchingWeapons) {
    const int clip = gun->GetAmmo();
    const int reserve = gun->AmmoLeft();
    const Weapon* other = weapons->weapons[static_cast<std::size_t>(1 - weapons->currentWeapon)].get();
    const bool otherHasRounds = other && (other->GetAmmo() > 0 || other->AmmoLeft() > 0);
    if (clip == 0 && reserve != 0) {
      reload = gun->Ready();
    } else if (clip == 0 && reserve == 0) {
      change = otherHasRounds;
    } else if (otherHasRounds && other && Preference(other->thisWeapon) > Preference(gun->thisWeapon)) {
      change = true;  // the better gun in the holster comes out
    } else if (!target_ && now_ - lastSeen_ > 2.0 && clip > 0 && reserve > 0) {
      // A lull tops a magazine that is more than half spent up, as a careful player does.
      const auto* hitscan = dynamic_cast<const HitscanGun*>(gun);
      reload = gun->Ready() && hitscan && hitscan->clipSize > 0 && clip * 2 < hitscan->clipSize;
    }
    if (const PlayerManager* hub = manager.get()) {
      if (const WeaponPickup* pickup = hub->GetPickup()) {
        const bool dry = clip <= 0 && reserve <= 0;
        const bool carried = gun->thisWeapon == pickup->weaponType || (other && other->thisWeapon == pickup->weaponType);
        swap = !carried && (dry || Preference(pickup->weaponType) > Preference(gun->thisWeapon));
      }
    }
    fire = fire && clip != 0;
  }
  WriteWeapons(fire, Pulse(reload, lastReload_), Pulse(change, lastSwitch_), Pulse(swap, lastSwap_));
}

void BotInput::FindBetterWeapon(const engine::Vec3& at) {
  pickupGoal_.reset();
  const PlayerWeaponManager* weapons = weapons_.get();
  const Weapon* gun = weapons ? weapons->GetCurrentWeapon() : nullptr;
  if (!gun) return;
  std::vector<WeaponPickup*> pickups;
  world().FindAll(pickups);
  float best = kPickupReach;
  for (const WeaponPickup* pickup : pickups) {
    if (!pickup->isActiveAndEnabled() || Preference(pickup->weaponType) <= Preference(gun->thisWeapon)) continue;
    const engine::Vec3 place = pickup->transform().position();
    const float distance = glm::length(Flat(place - at));
    if (distance < best) {
      best = distance;
      pickupGoal_ = place;
    }
  }
}

bool BotInput::Walkable(const engine::Vec3& at, const engine::Vec3& direction) {
  engine::NavigationSystem* navigation = engine::NavigationSystem::For(world());
  engine::NavMeshQuery* query = navigation ? navigation->query() : nullptr;
  if (!query) return true;
  const engine::Vec3 ahead = at + direction * 1.5f;
  const std::optional<glm::vec3> onMesh = query->NearestPoint(ahead, {0.3f, 1.5f, 0.3f});
  return onMesh.has_value();
}

engine::Vec3 BotInput::PathDirection(const engine::Vec3& at, const engine::Vec3& goal) {
  engine::NavigationSystem* navigation = engine::NavigationSystem::For(world());
  engine::NavMeshQuery* query = navigation ? navigation->query() : nullptr;
  if (!query) return engine::SafeNormalize(Flat(goal - at));
  if (now_ >= replanAt_ || glm::length(Flat(goal - pathGoal_)) > 1.0f) {
    replanAt_ = now_ + 0.5;
    pathGoal_ = goal;
    const engine::PathResult path = query->FindPath(at, goal, corners_);
    cornerCount_ = path.status == engine::PathStatus::kFailed ? 0 : path.cornerCount;
    cornerNext_ = 0;
  }
  while (cornerNext_ < cornerCount_ &&
         glm::length(Flat(corners_[static_cast<std::size_t>(cornerNext_)] - at)) < 0.6f)
    ++cornerNext_;
  if (cornerNext_ >= cornerCount_) return engine::Vec3(0.0f);
  return engine::SafeNormalize(Flat(corners_[static_cast<std::size_t>(cornerNext_)] - at));
}

engine::Vec3 BotInput::MoveDirection(const engine::Vec3& at, bool hurt) {
  // Progress: wanting to move and hardly moving for a while means a wall or a mate is in the
  // way; a short sideways detour follows.
  if (now_ - progressAt_ >= kProgressSeconds) {
    const bool stuck = glm::length(Flat(at - progressFrom_)) < kProgressDistance;
    progressFrom_ = at;
    progressAt_ = now_;
    if (stuck && (target_ || goal_ || pickupGoal_)) {
      const float angle = random_.Range(0.0f, 6.2831853f);
      detour_ = engine::Vec3(std::cos(angle), 0.0f, std::sin(angle));
      detourUntil_ = now_ + 0.8;
      strafeSign_ = -strafeSign_;
      replanAt_ = now_;
    }
  }
  if (now_ < detourUntil_ && Walkable(at, detour_)) return detour_;

  // Health packs: fewer than a pickup tops up, and either a lull (nobody in sight, no hit of
  // late) or hurt.
  if (step_ % 10 == 3) {
    packGoal_.reset();
    const int packs = HealthPacks();
    if (packs >= 0 && packs < kWantedPacks) {
      const bool lull = !target_ && now_ - lastHitAt_ >= kUnderFireSeconds;
      // Hurt with no pack left, any pack is worth the way; hurt with one, a near one.
      const float reach = lull || (hurt && packs == 0) ? kPackReach : hurt ? kPackReachInFight : 0.0f;
      if (reach > 0.0f) packGoal_ = NearestHealthPack(at, reach);
    }
  }
  if (packGoal_) return PathDirection(at, *packGoal_);

  if (engine::GameObject* target = target_.get()) {
    const engine::Vec3 targetAt = target->transform().position();
    const Weapon* gun = weapons_ ? weapons_->GetCurrentWeapon() : nullptr;
    const bool hide = hurt || (gun && !gun->Ready());
    if (now_ >= standUntil_) {
      stand_ = ChooseStand(at, targetAt, hide);
      standUntil_ = now_ + kStandSeconds;
    }
    const engine::Vec3 toward = engine::SafeNormalize(Flat(targetAt - at));
    const engine::Vec3 side(-toward.z, 0.0f, toward.x);
    if (now_ >= strafeUntil_) {
      strafeSign_ = random_.Value() < 0.5f ? -1.0f : 1.0f;
      strafeUntil_ = now_ + random_.Range(0.5f, 1.5f);
    }
    engine::Vec3 wish(0.0f);
    if (stand_ && glm::length(Flat(*stand_ - at)) > 0.5f) wish = engine::SafeNormalize(Flat(*stand_ - at));
    else if (!hide) wish = side * strafeSign_ * 0.5f;
    if (!Walkable(at, engine::SafeNormalize(wish))) wish = engine::Vec3(0.0f);
    return wish;
  }
  stand_.reset();
  if (step_ % 50 == 1) FindBetterWeapon(at);
  if (pickupGoal_) return PathDirection(at, *pickupGoal_);
  if (target_) return engine::Vec3(0.0f);
  // Just after a fight the bot holds its ground and lets the squad come round the corner; only
  // a lull sends it looking for them.
  if (now_ - lastSeen_ < kHoldAfterFight) return engine::Vec3(0.0f);
  if (engine::GameObject* goal = goal_.get()) return PathDirection(at, goal->transform().position());
  return engine::Vec3(0.0f);
}

int BotInput::Exposure(const engine::Vec3& eyes, const engine::GameObject* target, bool& seesTarget) {
  seesTarget = false;
  const PlayerManager* hub = manager.get();
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(world());
  if (!physics || !hub) return 0;
  int seen = 0;
  for (const auto& ref : squad_) {
    const engine::GameObject* enemy = ref.get();
    if (!enemy || !enemy->activeInHierarchy()) continue;
    const engine::Vec3 aimPoint = enemy->transform().position() + kAimAbove;
    if (glm::length(aimPoint - eyes) > 60.0f) continue;
    const std::optional<engine::RaycastHit> hit = physics->LineTest(eyes, aimPoint, hub->aimAssistMask);
    const bool clear = !hit || hit->gameObject().tag() == "Enemy" || hit->gameObject().tag() == "Player";
    if (!clear) continue;
    ++seen;
    if (enemy == target) seesTarget = true;
  }
  return seen;
}

std::optional<engine::Vec3> BotInput::ChooseStand(const engine::Vec3& at, const engine::Vec3& targetAt, bool hide) {
  engine::NavigationSystem* navigation = engine::NavigationSystem::For(world());
  engine::NavMeshQuery* query = navigation ? navigation->query() : nullptr;
  if (!query) return std::nullopt;
  const engine::Vec3 eyeOffset = Eyes() - at;
  const engine::GameObject* target = target_.get();
  std::optional<engine::Vec3> best;
  float bestScore = std::numeric_limits<float>::infinity();
  bool seesNow = false;
  const int exposedNow = Exposure(Eyes(), target, seesNow);
  constexpr std::array<float, 5> kRadii = {0.0f, 2.5f, 5.0f, 8.0f, 12.0f};
  for (const float radius : kRadii) {
    if (radius > 5.0f && !hide && exposedNow < 2) break;  // only hiding is worth a longer way
    if (radius > 8.0f && !hide) break;
    const int count = radius == 0.0f ? 1 : 8;
    for (int i = 0; i < count; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      const engine::Vec3 candidate = at + engine::Vec3(std::cos(angle), 0.0f, std::sin(angle)) * radius;
      const std::optional<glm::vec3> onMesh = query->NearestPoint(candidate, {0.5f, 1.5f, 0.5f});
      if (!onMesh || glm::length(Flat(*onMesh - candidate)) > 0.75f) continue;
      // The straight way there must be walkable too (no wall between).
      if (radius > 0.0f && query->Raycast(at, *onMesh).status != engine::RayStatus::kClear) continue;
      bool seesTarget = false;
      const int exposure = Exposure(*onMesh + eyeOffset, target, seesTarget);
      const float range = glm::length(Flat(targetAt - *onMesh));
      // Each enemy beyond the one fought costs more than any range: the bot fights one at a time.
      const int others = exposure - (seesTarget ? 1 : 0);
      float score = static_cast<float>(others) * 40.0f + std::abs(range - figures_.preferredRange) * 0.3f +
                    radius * 0.2f;
      if (!hide && !seesTarget) score += 25.0f;  // a fighting place must see the enemy it fights
      if (hide) score += static_cast<float>(exposure) * 20.0f;  // hiding: every eye on it counts
      if (range < kTooClose) score += 15.0f;
      if (score < bestScore) {
        bestScore = score;
        best = *onMesh;
      }
    }
  }
  return best;
}

void BotInput::Register(engine::TypeRegistry& registry) {
  registry.Component<BotInput, InputMethod>("BotInput").Field("skill", &BotInput::skill);
}

}  // namespace InputSystem
