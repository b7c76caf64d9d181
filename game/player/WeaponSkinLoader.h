#pragma once
// WeaponSkinLoader: on a weapon model, puts the skin stored for its weapon (the preference
// "<WeaponNames name>Skin", absent = skin 0) into one material slot of the model's renderer when
// it starts; the painting screen's preview calls ManualLoad to show a skin at once. A stored index
// outside the skin directory shows skin 0.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/WeaponNames.h"
#include "game/player/WeaponSkinDirectory.h"

namespace engine {
class TypeRegistry;
}

class WeaponSkinLoader : public engine::Component {
 public:
  WeaponNames gunName = WeaponNames::Pistol;
  // Not read: the loader always uses the directory at WeaponSkinDirectory::kResourcePath.
  engine::Asset<WeaponSkinDirectory> skinDirectory;
  std::vector<engine::Asset<engine::Material>> weaponSkins;  // the directory's skins, from the start
  engine::Ref<engine::MeshRenderer> mesh;                    // the renderer on the same object
  int materialIndex = 0;                                     // the slot that wears the skin
  bool loadOnStart = true;

  // The preference key of a weapon's skin: its content name followed by "Skin".
  static std::string GetWeaponKey(WeaponNames w);
  // The stored skin index of a weapon (0 when never stored).
  static int StoredSkin(WeaponNames w);

  void OnStart() override;
  // Puts skin `skin` (skin 0 for an index outside the directory) into slot materialIndex now.
  void ManualLoad(int skin);

  static void Register(engine::TypeRegistry& registry);

 private:
  void LoadSkins();
  void Apply(const engine::Asset<engine::Material>& skin);
};
