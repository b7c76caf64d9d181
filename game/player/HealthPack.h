#pragma once
// HealthPack: a health-pack pickup on a trigger in the level. While the player (a collider
// tagged "Player") stands in it, it tops his healing gun up: 0 packs become 2, 1 becomes 3; with
// 2 or more the pickup stays where it is. A pickup that gave packs plays takeSound and goes.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"

namespace engine {
class TypeRegistry;
}

class HealingGun;

class HealthPack : public engine::Component {
 public:
  // Pack counts a pickup gives: from none, and from exactly one.
  static constexpr int kPacksFromNone = 2;
  static constexpr int kPacksFromOne = 3;

  engine::Asset<engine::AudioClip> takeSound;  // optional: played when the pickup is taken
  engine::Ref<HealingGun> healingGun;          // found on first contact with the player, then kept

  // The pack count after a pickup taken with `packs` in hand; `packs` itself when it stays.
  static int PacksAfterPickup(int packs);

  void OnTriggerStay(engine::Collider& other) override;

  static void Register(engine::TypeRegistry& registry);
};
