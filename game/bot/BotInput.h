#pragma once
// BotInput: an input source of the player that plays as a person would, writing the hub's input
// record every physics step through the same Write operations as the human's source (so the
// input freeze, the movement and the weapons treat it exactly alike). Each step it:
// - picks the nearest enemy it can see from the player's eyes (the hub's sight line test),
//   otherwise remembers the nearest one as where to go;
// - turns toward the seen enemy's aim point plus an aim error, and fires once its reaction time
//   has passed since first seeing it and the aim point lies within its fire cone;
// - reloads an empty magazine (or a half-empty one with nobody in sight), switches to the other
//   weapon when the one in hand is dry, swaps for a better weapon it stands in, walks to a
//   better weapon lying near while nobody is in sight;
// - heals when hurt and not under fire (a hit breaks a heal off), or when nearly dead; walks to
//   an active health pack while it holds fewer than two packs and nobody is in sight, or when
//   hurt and a pack lies near even in a fight;
// - fights from a place near it on the navigation mesh where as few enemies as possible see it
//   but its target does, at about its preferred range (cover against the others, open ground
//   toward the one it shoots), strafing there; while reloading or hurt it takes the place where
//   fewest see it, further away while hurt; with nobody in sight it walks the mesh's path toward the remembered enemy;
//   and it changes course when it stops making progress.
// Every random choice comes from its own source seeded by `seed`, so a run is reproducible.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "game/bot/BotSkill.h"
#include "game/input/InputMethod.h"

class PlayerHealth;
class PlayerMovement;
class PlayerWeaponManager;

namespace engine {
class TypeRegistry;
}

namespace InputSystem {

class BotInput : public InputMethod {
 public:
  float skill = 1.0f;      // 0 a new player .. 1 a strong one (see BotSkill)
  std::uint64_t seed = 1;  // of the bot's own random source, taken when starting

  // The enemy the bot aims at (seen at the last look), or null.
  engine::GameObject* Target() const { return target_.get(); }

  // The hub (as every input source), the movement, weapons and health; seeds the random source.
  void OnStart() override;
  // Decides and writes the record for this step.
  void OnFixedStep() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  void Look(const engine::Vec3& eyes);
  float Aim(const engine::Vec3& eyes, bool& fire);
  void Weapons(bool fire);
  engine::Vec3 MoveDirection(const engine::Vec3& at, bool hurt);
  engine::Vec3 PathDirection(const engine::Vec3& at, const engine::Vec3& goal);
  bool Walkable(const engine::Vec3& at, const engine::Vec3& direction);
  void FindBetterWeapon(const engine::Vec3& at);
  // The nearest active health pack within `reach`, if any.
  std::optional<engine::Vec3> NearestHealthPack(const engine::Vec3& at, float reach);
  int HealthPacks() const;
  bool WantsHeal(float share) const;
  engine::Vec3 Eyes() const;
  // The place near the bot where the fewest enemies see it (the target still seen, unless
  // `hide`), at about the preferred range from the target.
  std::optional<engine::Vec3> ChooseStand(const engine::Vec3& at, const engine::Vec3& targetAt, bool hide);
  int Exposure(const engine::Vec3& eyes, const engine::GameObject* target, bool& seesTarget);
  bool Pulse(bool want, bool& last);

  BotSkill figures_;
  engine::Random random_;
  engine::Ref<PlayerMovement> movement_;
  engine::Ref<PlayerWeaponManager> weapons_;
  engine::Ref<PlayerHealth> health_;
  engine::Ref<engine::GameObject> target_;  // nearest seen enemy
  engine::Ref<engine::GameObject> goal_;    // nearest enemy, seen or not
  std::optional<engine::Vec3> pickupGoal_;  // a better weapon lying near
  std::optional<engine::Vec3> packGoal_;    // an active health pack it walks to
  engine::Vec3 pathGoal_{0.0f};             // the goal of the path in corners_
  double seenSince_ = 0.0;                  // game time the present target was first seen
  double lastSeen_ = -1.0;                  // game time any enemy was last seen
  bool targetInSight_ = false;              // the target was seen at the last look
  double now_ = 0.0;
  int step_ = 0;
  engine::Vec3 aimError_{0.0f};  // offset of the aim point, world units
  engine::Vec3 aimAbove_{0.0f, 1.0f, 0.0f};  // the target's point seen, above its feet
  double aimErrorUntil_ = 0.0;
  float strafeSign_ = 1.0f;
  double strafeUntil_ = 0.0;
  engine::Vec3 progressFrom_{0.0f};  // position at the last progress check
  double progressAt_ = 0.0;
  engine::Vec3 detour_{0.0f};  // a sideways course taken after getting stuck
  double detourUntil_ = 0.0;
  std::array<glm::vec3, 32> corners_{};
  int cornerCount_ = 0;
  int cornerNext_ = 0;
  double replanAt_ = 0.0;
  double healAgainAt_ = 0.0;
  double lastHitAt_ = -100.0;  // game time of the last hit the bot took
  engine::Connection hurtListener_;
  std::optional<engine::Vec3> stand_;  // the place it fights from
  double standUntil_ = 0.0;
  std::vector<engine::Ref<engine::GameObject>> squad_;  // the last look's copy of the squad
  bool lastReload_ = false, lastSwitch_ = false, lastSwap_ = false, lastHeal_ = false;
};

}  // namespace InputSystem
