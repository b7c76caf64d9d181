#pragma once
// PlayerWeaponDirectory: the content's weapon catalogue, a data asset (type
// "PlayerWeaponDirectory") with at most one entry per weapon kind.
#include <optional>
#include <string>
#include <vector>

#include "game/player/WeaponTemplate.h"

namespace engine {
class TypeRegistry;
}

struct PlayerWeaponDirectory {
  static constexpr const char* kAssetType = "PlayerWeaponDirectory";

  std::vector<WeaponTemplate> templates;

  // The index of the first entry whose kind an earlier entry already has, or nullopt.
  std::optional<std::size_t> FirstDuplicate() const;

  static void Register(engine::TypeRegistry& registry);
};
