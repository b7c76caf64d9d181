#pragma once
// The shipped content opened for tests that load its templates into a world of the program's
// types: the folder is $SF_CONTENT_DIR, else ./content (where CTest runs them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/ContentStartup.h"
#include "app/RegisterAll.h"
#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/DirectoryContentSource.h"
#include "engine/content/RecordCheckRegistry.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace shipped_content {

inline std::string ContentDir() {
  const char* dir = std::getenv("SF_CONTENT_DIR");
  return dir ? dir : "content";
}

// Registers the program's types and content formats and opens the content over `world`, with
// its settings loaded (a failure to load them fails the test).
inline std::unique_ptr<engine::ContentLibrary> Open(engine::TypeRegistry& registry, engine::ContentValidator& validator,
                                                   engine::AssetLoaderRegistry& loaders,
                                                   engine::RecordCheckRegistry& checks, engine::World& world) {
  RegisterAllTypes(registry);
  RegisterContentFormats(validator, loaders, checks);
  world.CreateScene("Arena", 1);
  auto library = std::make_unique<engine::ContentLibrary>(
      world, std::make_unique<engine::DirectoryContentSource>(ContentDir()), loaders, checks);
  engine::ContentErrors errors;
  EXPECT_TRUE(library->LoadSettings(errors)) << errors.ToString();
  return library;
}

}  // namespace shipped_content
