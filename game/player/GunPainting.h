#pragma once
// GunPainting: one weapon's page of the painting screen. Enabling it shows only this weapon's
// preview model among the children of `skinCamera`; the page's skin buttons call StoreGunPaint,
// which shows the skin on the preview and stores it as the weapon's skin.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "game/player/WeaponNames.h"
#include "game/player/WeaponSkinLoader.h"

namespace engine {
class TypeRegistry;
}

class GunPainting : public engine::Component {
 public:
  WeaponNames gun = WeaponNames::Pistol;
  engine::Ref<WeaponSkinLoader> model;                 // the preview model's loader
  std::vector<engine::Asset<engine::Material>> skins;  // the directory's skins, from the start
  engine::Ref<engine::GameObject> skinCamera;          // its children are the preview models
  engine::Ref<engine::GameObject> modelObject;         // this weapon's preview

  void OnStart() override;
  void OnEnable() override;
  // Shows skin `skin` on the preview, stores it under the weapon's key and saves the store.
  void StoreGunPaint(int skin);

  static void Register(engine::TypeRegistry& registry);
};
