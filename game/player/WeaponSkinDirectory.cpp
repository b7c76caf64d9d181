/*
 * Supplies the skin list in two stages: the registered loader builds and checks a directory from
 * an asset's settings, and Load asks the current content library for the one at the fixed path.
 * SkinOrDefault then maps an index to a material.
 */
#include "game/player/WeaponSkinDirectory.h"

#include <string>

#include "engine/content/AssetLoadContext.h"
#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/TypeRegistry.h"

engine::Asset<WeaponSkinDirectory> WeaponSkinDirectory::Load() {
  engine::ContentLibrary* content = engine::ContentLibrary::Current();
  // Null also when no content library is current, so callers must test the result.
  return content ? content->LoadAsset<WeaponSkinDirectory>(kResourcePath) : nullptr;
}

engine::Asset<engine::Material> WeaponSkinDirectory::SkinOrDefault(int index) const {
  if (skins.empty()) return nullptr;
  // With 4 skins, indices 4 and -1 both become 0, which exists because the empty list has already
  // returned.
  if (index < 0 || index >= static_cast<int>(skins.size())) index = 0;
  return skins[static_cast<std::size_t>(index)];
}

void WeaponSkinDirectory::Register(engine::TypeRegistry& registry) {
  registry.Record<WeaponSkinDirectory>("WeaponSkinDirectory").Field("skins", &WeaponSkinDirectory::skins);
}

void WeaponSkinDirectory::RegisterLoader(engine::AssetLoaderRegistry& loaders) {
  loaders.Register<WeaponSkinDirectory>(
      "WeaponSkinDirectory", [](engine::AssetLoadContext& context) -> std::shared_ptr<WeaponSkinDirectory> {
        auto directory = std::make_shared<WeaponSkinDirectory>();
        if (!context.ReadRecord(context.settings(), *directory, "/settings")) return nullptr;
        // Faults are gathered instead of returning at the first, so one load reports every entry
        // without a material.
        bool fine = true;
        if (directory->skins.empty()) {
          context.Error("/settings/skins", "no skins: every weapon needs at least the default skin 0");
          fine = false;
        }
        for (std::size_t i = 0; i < directory->skins.size(); ++i)
          if (!directory->skins[i]) {
            context.Error("/settings/skins/" + std::to_string(i), "a skin without a material");
            fine = false;
          }
        return fine ? directory : nullptr;
      });
}
