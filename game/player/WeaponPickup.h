#pragma once
// WeaponPickup: a weapon lying in the level with its rounds, on a scene object tagged
// "WeaponDrop" with a trigger collider. The player hub notices it; the weapon manager soaks up
// its rounds (a carried kind) or swaps it for the weapon in hand. It plays takeSound when it is
// taken; a pickup that goes with its level (a scene unload) stays silent.
#include <glm/vec2.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Settings.h"
#include "game/player/WeaponNames.h"

namespace engine {
class TypeRegistry;
}

class WeaponPickup : public engine::Component {
 public:
  // ---- Settings ----
  WeaponNames weaponType = WeaponNames::Pistol;  // the kind of weapon
  int ammo = 0;                                  // rounds in reserve that come with it
  int ammoInClip = -1;                           // rounds in its magazine; -1 means a full magazine
  engine::Asset<engine::AudioClip> takeSound;    // optional: played when the pickup goes away
  bool nonreloadable = false;                    // the weapon has no reserve: its rounds go straight into the magazine
  // ---- State ----
  bool worldSpawned = false;  // placed by a weapon spawner (not dropped by the player)

  int Ammo() const { return ammo; }
  int AmmoInClip() const { return ammoInClip; }
  // The larger of ammoInClip and 0, plus ammo.
  int TotalAmmo() const;

  // Receiver of "OnWorldSpawn" from a weapon spawner: marks the pickup world-spawned and doubles
  // its reserve under the ExtraAmmo perk.
  void OnWorldSpawn();
  // Plays takeSound on the shared sound player (the pickup's own sound would die with it) and
  // destroys the pickup's scene object at the end of the frame. A second call does nothing.
  void TakePickup();
  void SetAmmo(int clip, int total);
  // Logs "Set ammo (x, y)", then ammoInClip = a.x and ammo = a.y.
  void SetAmmo(const glm::ivec2& a);

  static void Register(engine::TypeRegistry& registry);
};
