#pragma once
// WeaponSkinDirectory: the shared list of weapon skins, a content asset loaded by path. A skin is
// identified by its index in `skins`; index 0 is the default skin.
#include <vector>

#include "engine/core/Settings.h"
#include "engine/render/Material.h"

namespace engine {
class AssetLoaderRegistry;
class TypeRegistry;
}  // namespace engine

struct WeaponSkinDirectory {
  static constexpr const char* kResourcePath = "Custom Objects/WeaponSkins";

  std::vector<engine::Asset<engine::Material>> skins;

  // The directory at kResourcePath, or null (logged by the content library) without one.
  static engine::Asset<WeaponSkinDirectory> Load();
  // The skin for a stored index: skins[index], or skin 0 for an index outside the list (a store
  // written by a build with more skins); null only for an empty list.
  engine::Asset<engine::Material> SkinOrDefault(int index) const;

  static void Register(engine::TypeRegistry& registry);
  // Its asset loader, which refuses an empty list and a skin entry without a material.
  static void RegisterLoader(engine::AssetLoaderRegistry& loaders);
};
