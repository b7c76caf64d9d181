/*
 * Finds a repeated weapon kind by comparing each entry with those before it, and registers the
 * asset's single field.
 */
#include "game/player/PlayerWeaponDirectory.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

std::optional<std::size_t> PlayerWeaponDirectory::FirstDuplicate() const {
  // Kinds A, B, A give 2, the index of the later entry.
  for (std::size_t i = 1; i < templates.size(); ++i)
    for (std::size_t j = 0; j < i; ++j)
      if (templates[j].weapon == templates[i].weapon) return i;
  return std::nullopt;
}

void PlayerWeaponDirectory::Register(engine::TypeRegistry& registry) {
  registry.Record<PlayerWeaponDirectory>("PlayerWeaponDirectory").Field("templates", &PlayerWeaponDirectory::templates);
}
