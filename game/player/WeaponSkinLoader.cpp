/*
 * Turns a stored skin index into a material on the model's renderer. OnStart fetches the list and
 * the renderer, then passes the stored index to ManualLoad, which bounds it and hands the material
 * to Apply. ManualLoad also works before OnStart, since it loads the list itself and Apply looks
 * the renderer up when the reference is empty.
 */
#include "game/player/WeaponSkinLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/prefs/PrefStore.h"
#include "game/common/GamePrefs.h"

// Pistol gives "PistolSkin". Renaming a weapon's content name changes its key, so a choice stored
// under the old one is no longer found.
std::string WeaponSkinLoader::GetWeaponKey(WeaponNames w) { return std::string(WeaponNameOf(w)) + "Skin"; }

int WeaponSkinLoader::StoredSkin(WeaponNames w) {
  const std::string key = GetWeaponKey(w);
  const engine::PrefStore& prefs = GamePrefs();
  return prefs.HasKey(key) ? prefs.GetInt(key) : 0;
}

void WeaponSkinLoader::LoadSkins() {
  // A filled list is kept, so repeated calls are cheap; an empty one is tried again, and logged
  // again, on the next call.
  if (!weaponSkins.empty()) return;
  if (engine::Asset<WeaponSkinDirectory> directory = WeaponSkinDirectory::Load()) weaponSkins = directory->skins;
  if (weaponSkins.empty())
    engine::LogError("No weapon skins at " + std::string(WeaponSkinDirectory::kResourcePath) + "; " +
                     gameObject().name() + " keeps its own materials");
}

void WeaponSkinLoader::OnStart() {
  LoadSkins();
  mesh = gameObject().GetComponent<engine::MeshRenderer>();
  if (loadOnStart) ManualLoad(StoredSkin(gunName));
}

void WeaponSkinLoader::ManualLoad(int skin) {
  LoadSkins();
  if (weaponSkins.empty()) return;
  // Only the skin shown falls back; the stored preference is left as it is.
  if (skin < 0 || skin >= static_cast<int>(weaponSkins.size())) skin = 0;
  Apply(weaponSkins[static_cast<std::size_t>(skin)]);
}

void WeaponSkinLoader::Apply(const engine::Asset<engine::Material>& skin) {
  engine::MeshRenderer* renderer = mesh.get();
  if (!renderer) renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (!renderer || !skin) return;
  if (materialIndex < 0 || materialIndex >= static_cast<int>(renderer->materials.size())) {
    engine::LogError(gameObject().name() + ": no material slot " + std::to_string(materialIndex) + " for the skin");
    return;
  }
  // Changes one slot in a copy and passes the whole list to SetMaterials, so the other slots keep
  // their materials.
  std::vector<engine::Asset<engine::Material>> list = renderer->materials;
  list[static_cast<std::size_t>(materialIndex)] = skin;
  renderer->SetMaterials(list);
}

void WeaponSkinLoader::Register(engine::TypeRegistry& registry) {
  registry.Component<WeaponSkinLoader>("WeaponSkinLoader")
      .Field("gunName", &WeaponSkinLoader::gunName)
      .Field("skinDirectory", &WeaponSkinLoader::skinDirectory)
      .Field("materialIndex", &WeaponSkinLoader::materialIndex)
      .Field("loadOnStart", &WeaponSkinLoader::loadOnStart)
      .Method("ManualLoad", &WeaponSkinLoader::ManualLoad);
}
