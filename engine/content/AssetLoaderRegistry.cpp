/*
 * Keeps the loaders in a plain list, searched from the front by C++ type or by the type name used
 * in asset files.
 */
#include "engine/content/AssetLoaderRegistry.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

void AssetLoaderRegistry::Add(Loader loader) {
  for (auto& existing : loaders_) {
    if (existing->type == loader.type) {
      // Registering a type again (a test registering twice) replaces its loader.
      *existing = std::move(loader);
      // The object is overwritten in place, so pointers handed out by Find remain valid and see
      // the new loader.
      return;
    }
    if (existing->typeName == loader.typeName)
      LogError(fmt::format("asset type name '{}' registered for two types", loader.typeName));
  }
  // Reached after a name clash too; FindByName then returns whichever loader comes first in the
  // list.
  loaders_.push_back(std::make_unique<Loader>(std::move(loader)));
}

const AssetLoaderRegistry::Loader* AssetLoaderRegistry::Find(std::type_index type) const {
  for (const auto& loader : loaders_)
    if (loader->type == type) return loader.get();
  return nullptr;
}

const AssetLoaderRegistry::Loader* AssetLoaderRegistry::FindByName(std::string_view typeName) const {
  for (const auto& loader : loaders_)
    if (loader->typeName == typeName) return loader.get();
  return nullptr;
}

AssetLoaderRegistry& AssetLoaderRegistry::Global() {
  static AssetLoaderRegistry registry;
  return registry;
}

}  // namespace engine
