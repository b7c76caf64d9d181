/*
 * Builds the services around one completion queue and drives them from a single hook in the
 * world's frame. Each hub remembers the one that was current before it and, if still current
 * itself, restores that one when destroyed.
 */
#include "engine/services/ServiceHub.h"

namespace engine {

namespace {
ServiceHub* current = nullptr;
}  // namespace

ServiceHub::ServiceHub(World& world, const std::filesystem::path& dataDir, Settings settings)
    : world_(world),
      // The frame count rises at the start of each frame, before the pump point.
      queue_([&world] { return static_cast<std::uint64_t>(world.time().frameCount); }),
      prefs_(PrefStore::Open(dataDir)),
      games_(LocalGameServices::Open(dataDir, std::move(settings.games), queue_)),
      ads_(std::make_unique<LocalAdvertising>(std::move(settings.ads), queue_)),
      review_(std::make_unique<LocalStoreReview>(settings.review, queue_)),
      previous_(current) {
  hook_ = world_.AddPhaseHook(FramePhase::PlatformEvents, [this] { OnFrame(); });
  current = this;
}

ServiceHub::~ServiceHub() {
  // Removed while the services still exist, since the hook uses them and members are destroyed
  // after this body.
  world_.RemovePhaseHook(hook_);
  if (current == this) current = previous_;
}

ServiceHub* ServiceHub::Current() { return current; }

void ServiceHub::OnFrame() {
  queue_.Pump();
  ads_->Update(world_.time().unscaledDelta);
}

}  // namespace engine
