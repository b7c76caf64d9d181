#pragma once
// The program's local services, opened from one data folder and run from a world's frame: the
// preference store, the game services, advertising and the store review prompt. They share one
// completion queue, pumped at the start of every frame (the platform-events point), so no
// completion lands in the frame of its request; the advert countdown advances there too, on
// unscaled time (it runs while the game is paused). The most recent live hub is Current().
// Main thread only.
#include "engine/core/World.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/CompletionQueue.h"
#include "engine/services/LocalAdvertising.h"
#include "engine/services/LocalGameServices.h"
#include "engine/services/LocalStoreReview.h"

#include <filesystem>
#include <memory>

namespace engine {

class ServiceHub {
 public:
  struct Settings {
    LocalGameServices::Settings games;
    LocalAdvertising::Settings ads;
    LocalStoreReview::Settings review;
  };

  // Opens "<dataDir>/prefs.sqlite" and "<dataDir>/services.sqlite" (never fails; see
  // PrefStore::Open) and hooks the services into `world`'s frame. `world` must outlive the hub.
  ServiceHub(World& world, const std::filesystem::path& dataDir, Settings settings);
  ~ServiceHub();
  ServiceHub(const ServiceHub&) = delete;
  ServiceHub& operator=(const ServiceHub&) = delete;

  // The most recently made hub that still exists, or null.
  static ServiceHub* Current();

  PrefStore& prefs() { return *prefs_; }
  LocalGameServices& games() { return *games_; }
  LocalAdvertising& ads() { return *ads_; }
  LocalStoreReview& review() { return *review_; }
  CompletionQueue& queue() { return queue_; }

 private:
  void OnFrame();

  World& world_;
  CompletionQueue queue_;
  std::unique_ptr<PrefStore> prefs_;
  std::unique_ptr<LocalGameServices> games_;
  std::unique_ptr<LocalAdvertising> ads_;
  std::unique_ptr<LocalStoreReview> review_;
  PhaseHookId hook_ = 0;
  ServiceHub* previous_ = nullptr;
};

}  // namespace engine
