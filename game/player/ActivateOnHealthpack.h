#pragma once
// ActivateOnHealthpack: a HUD image shown exactly while the player's healing gun holds two
// health packs (checked every frame); hidden without a healing gun.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiImage.h"

namespace engine {
class TypeRegistry;
}

class HealingGun;

class ActivateOnHealthpack : public engine::Component {
 public:
  static constexpr int kShownAtPacks = 2;

  engine::Ref<HealingGun> hp;          // the player's healing gun; empty: the one of the scene's weapon manager
  engine::Ref<engine::UiImage> image;  // the image shown

  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);
};
