/*
 * Plays house adverts through the steps of a networked service, with each listener callback
 * delivered from the queue. Initialize makes the placements ready, Show takes one, Update or Skip
 * ends it, and Close reports the result and loads the placement again. showing_ covers the whole
 * time from an accepted Show to Close, while panel_ opens only when the queued completion runs, so
 * Update and Skip do nothing in between.
 */
#include "engine/services/LocalAdvertising.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {

LocalAdvertising::LocalAdvertising(Settings settings, CompletionQueue& queue)
    : settings_(std::move(settings)), queue_(queue) {
  for (const std::string& name : settings_.placements) placements_.push_back({name, false});
}

// The queued lambdas capture this, so they are dropped before the members go; the queue must still
// exist here.
LocalAdvertising::~LocalAdvertising() { queue_.CancelOwner(this); }

LocalAdvertising::Placement* LocalAdvertising::Find(std::string_view name) {
  auto it = std::find_if(placements_.begin(), placements_.end(), [name](const Placement& p) { return p.name == name; });
  return it == placements_.end() ? nullptr : &*it;
}

const LocalAdvertising::Placement* LocalAdvertising::Find(std::string_view name) const {
  return const_cast<LocalAdvertising*>(this)->Find(name);
}

// Called only from queued completions, and a nested Pump() does nothing, so two dispatches never
// overlap and the final erase cannot shift the positions of an outer loop.
template <typename Call>
void LocalAdvertising::Notify(const Call& call) {
  // Listeners added during the call are heard from the next one; removed ones are skipped.
  std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
    if (listeners_[i]) call(*listeners_[i]);
  }
  std::erase(listeners_, nullptr);
}

void LocalAdvertising::AddListener(AdvertisingListener* listener) {
  if (!listener || std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end()) {
    return;
  }
  listeners_.push_back(listener);
}

void LocalAdvertising::RemoveListener(AdvertisingListener* listener) {
  // Cleared in place so a dispatch in progress keeps its positions; Notify compacts.
  std::replace(listeners_.begin(), listeners_.end(), listener, static_cast<AdvertisingListener*>(nullptr));
}

void LocalAdvertising::Initialize(std::string_view gameId, bool testMode) {
  if (started_) return;
  if (gameId.empty()) {
    Fail({}, "advertising: cannot initialise without a game identifier");
    return;
  }
  if (settings_.failInitialize) {
    Fail({}, "advertising: initialisation failed (failure setting)");
    return;
  }
  // Set before the completion runs, so a second call in the same frame is ignored. The failures
  // above leave it false, so Initialize can be tried again.
  started_ = true;
  testMode_ = testMode;
  queue_.Post(this, [this] {
    initialized_ = true;
    if (settings_.noFill) return;
    // All flags are set before the first callback, so a listener told of one placement already
    // finds the others loaded.
    for (Placement& placement : placements_) placement.ready = true;
    for (std::size_t i = 0; i < placements_.size(); ++i) {
      std::string name = placements_[i].name;
      Notify([&](AdvertisingListener& listener) { listener.OnAdReady(name); });
    }
  });
}

bool LocalAdvertising::IsReady(std::string_view placement) const {
  const Placement* found = Find(placement);
  return initialized_ && !showing_ && found && found->ready;
}

void LocalAdvertising::Show(std::string_view placement) {
  std::string name(placement);
  // Tested before IsReady, which is also false during an advert, so that the message names the
  // real cause.
  if (showing_) {
    Fail(name, "advertising: an advert is already showing");
    return;
  }
  if (!IsReady(placement)) {
    Fail(name, fmt::format("advertising: placement \"{}\" is not ready", name));
    return;
  }
  Find(placement)->ready = false;
  if (settings_.failShow) {
    // Posting order gives listeners OnAdError, then OnAdFinish with Failed, then OnAdReady from
    // the reload unless noFill is on.
    Fail(name, fmt::format("advertising: placement \"{}\" failed to show (failure setting)", name));
    Load(name);
    return;
  }
  showing_ = true;
  const HouseAdvert* advert = nullptr;
  if (!settings_.adverts.empty()) {
    // With three adverts, successive shows take 0, 1, 2, 0; a refused or failed Show uses up none.
    // The pointer stays valid because nothing changes settings_.adverts after construction.
    advert = &settings_.adverts[nextAdvert_ % settings_.adverts.size()];
    ++nextAdvert_;
  }
  queue_.Post(this, [this, name, advert] {
    panel_ = Panel{true, name, advert, std::max(0.0, settings_.countdownSeconds), testMode_};
    Notify([&](AdvertisingListener& listener) { listener.OnAdStart(name); });
  });
}

void LocalAdvertising::Update(double unscaledSeconds) {
  if (!panel_.open) return;
  panel_.secondsLeft = std::max(0.0, panel_.secondsLeft - unscaledSeconds);
  if (panel_.secondsLeft <= 0.0) Close(AdResult::Finished);
}

bool LocalAdvertising::Skip() {
  if (!panel_.open) return false;
  Close(AdResult::Skipped);
  return true;
}

void LocalAdvertising::Close(AdResult result) {
  // Copied first, because resetting the panel clears the name that both posts below need.
  std::string name = panel_.placement;
  panel_ = Panel{};
  showing_ = false;
  queue_.Post(this, [this, name, result] {
    Notify([&](AdvertisingListener& listener) { listener.OnAdFinish(name, result); });
  });
  Load(name);
}

void LocalAdvertising::Load(const std::string& name) {
  queue_.Post(this, [this, name] {
    Placement* placement = Find(name);
    // noFill is read when the load completes, not when it was posted. A placement that is already
    // ready gets no second OnAdReady.
    if (settings_.noFill || !placement || placement->ready) return;
    placement->ready = true;
    Notify([&](AdvertisingListener& listener) { listener.OnAdReady(name); });
  });
}

void LocalAdvertising::Fail(const std::string& placement, const std::string& message) {
  queue_.Post(this, [this, placement, message] {
    Notify([&](AdvertisingListener& listener) { listener.OnAdError(message); });
    // An empty name marks a failed initialisation, which has no advert to finish.
    if (!placement.empty()) {
      Notify([&](AdvertisingListener& listener) { listener.OnAdFinish(placement, AdResult::Failed); });
    }
  });
}

}  // namespace engine
