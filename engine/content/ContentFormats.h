#pragma once
// Where a module plugs its content formats in: loaders for its asset types, load-time checks of
// its records and components, and the validator's checks of its own files, folders and scenes.
// Each module offers one function taking this (RegisterRenderContent, ...); the program calls
// them all at start-up, tests the ones they need with registries of their own.
#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/RecordCheckRegistry.h"

namespace engine {

struct ContentFormats {
  ContentValidator& validator;
  AssetLoaderRegistry& loaders;
  RecordCheckRegistry& checks;
};

}  // namespace engine
