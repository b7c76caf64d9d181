#pragma once
// Explosion: area damage dealt once, when it starts, then the object waits `timeout` seconds for
// its visual effect and destroys itself. Every collider of `mask` within radius.y is handled on
// its own, in the order found: one carrying a tag of `damagableTags` takes closeDamage within
// radius.x of the explosion (measured to its transform's position) and farDamage beyond, in two
// steps; the player also gets a camera shake, and takes the damage only when a ray from the
// explosion towards his collider's centre first meets a collider tagged "Player" (a wall in
// between shakes but does not hurt); after that his hub's OnExplosionNearby is raised with the
// explosion's strength at him (the shake's fraction of a close hit).
// Every physics body in range, tagged or not, is pushed away and upwards once.
//
// Not guaranteed: a target with several tagged colliders is damaged once per collider; beyond
// kMaxColliders colliders in range the later ones are not seen.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Settings.h"
#include "game/player/DamageSource.h"

namespace engine {
class Collider;
class TypeRegistry;
}  // namespace engine

class Explosion : public engine::Component {
 public:
  // Colliders one explosion examines at most.
  static constexpr std::size_t kMaxColliders = 64;
  // Camera shake of a hit at closeDamage.
  static constexpr float kCloseShake = 2.5f;

  // ---- Settings ----
  float closeDamage = 0.0f;                 // damage within radius.x
  float farDamage = 0.0f;                   // damage between radius.x and radius.y
  engine::Vec2 radius{0.0f, 0.0f};          // x: inner radius; y: outer radius (the reach), world units
  engine::LayerMask mask;                   // layers of the colliders the explosion finds
  std::vector<std::string> damagableTags;   // tags of the colliders that take damage
  DamageSource source = DamageSource::Enemy;  // who dealt the damage
  float force = 0.0f;                       // strength of the push on physics bodies
  float timeout = 1.0f;                     // seconds from the start until the object is destroyed

  // Deals the damage and pushes the bodies in range (see the class comment).
  void Explode();
  // Destroys the explosion's object (reached as a delayed call after timeout).
  void Timeout();

  // Explode() at once, then Timeout after `timeout` seconds.
  void OnStart() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  bool IsDamagableTag(const std::string& tag) const;
  // The damage step for one collider carrying a damageable tag.
  void DamageCollider(engine::Collider& collider);
  // The player takes a hit only with a clear line from the explosion to `collider`.
  bool ClearLineToPlayer(const engine::Collider& collider) const;

  std::array<engine::Collider*, kMaxColliders> found_{};  // caller-owned overlap buffer
};
