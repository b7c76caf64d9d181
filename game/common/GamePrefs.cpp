/*
 * Chooses the store anew at each call, so a hub that appears later takes over from the in-memory
 * one.
 */
#include "game/common/GamePrefs.h"

#include <memory>

#include "engine/services/ServiceHub.h"

namespace {

std::unique_ptr<engine::PrefStore>& Fallback() {
  static std::unique_ptr<engine::PrefStore> fallback;
  return fallback;
}

}  // namespace

engine::PrefStore& GamePrefs() {
  if (engine::ServiceHub* hub = engine::ServiceHub::Current()) return hub->prefs();
  std::unique_ptr<engine::PrefStore>& fallback = Fallback();
  // Opened on first need, and again after a clear.
  if (!fallback) fallback = engine::PrefStore::OpenInMemory();
  return *fallback;
}

void ClearFallbackGamePrefs() { Fallback().reset(); }
