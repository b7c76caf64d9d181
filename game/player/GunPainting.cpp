/*
 * Leaves a single preview visible when the page is enabled, and sends a chosen skin first to that
 * preview's loader, then to the preference store under the key derived from the weapon.
 */
#include "game/player/GunPainting.h"

#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/GamePrefs.h"
#include "game/player/WeaponSkinDirectory.h"

void GunPainting::OnStart() {
  if (engine::Asset<WeaponSkinDirectory> directory = WeaponSkinDirectory::Load()) skins = directory->skins;
}

void GunPainting::OnEnable() {
  // Hiding comes first because modelObject is itself one of these children; in the reverse order
  // the loop would hide it again.
  if (engine::GameObject* camera = skinCamera.get())
    for (const auto& child : camera->children()) child->SetActive(false);
  if (engine::GameObject* preview = modelObject.get()) preview->SetActive(true);
}

void GunPainting::StoreGunPaint(int skin) {
  if (WeaponSkinLoader* preview = model.get()) preview->ManualLoad(skin);
  engine::PrefStore& prefs = GamePrefs();
  prefs.SetInt(WeaponSkinLoader::GetWeaponKey(gun), skin);
  prefs.Save();
}

void GunPainting::Register(engine::TypeRegistry& registry) {
  registry.Component<GunPainting>("GunPainting")
      .Field("gun", &GunPainting::gun)
      .Field("model", &GunPainting::model)
      .Field("skinCamera", &GunPainting::skinCamera)
      .Field("modelObject", &GunPainting::modelObject)
      .Method("StoreGunPaint", &GunPainting::StoreGunPaint);
}
