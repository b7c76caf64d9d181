/*
 * Looks the hub up on every call, so callers move to its store as soon as one exists.
 */
#include "game/common/GamePrefs.h"

#include <memory>

#include "engine/services/ServiceHub.h"

engine::PrefStore& GamePrefs() {
  if (engine::ServiceHub* hub = engine::ServiceHub::Current()) return hub->prefs();
  static std::unique_ptr<engine::PrefStore> fallback = engine::PrefStore::OpenInMemory();
  return *fallback;
}
