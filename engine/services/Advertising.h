#pragma once
// The advertising service: initialised once with the game's identifier, it loads adverts per
// placement and shows them. Listeners hear when a placement becomes ready, when something
// fails, and when an advert starts and finishes. Every callback runs on the main thread in a
// later frame than the call that caused it. Main thread only.
#include <string_view>

namespace engine {

enum class AdResult { Failed, Skipped, Finished };

// Implemented by whoever wants the callbacks; it must remove itself before it is destroyed.
class AdvertisingListener {
 public:
  virtual ~AdvertisingListener() = default;
  virtual void OnAdReady(std::string_view placement) = 0;  // an advert of it can be shown
  virtual void OnAdError(std::string_view message) = 0;    // initialising or showing failed
  virtual void OnAdStart(std::string_view placement) = 0;  // an advert is on screen
  virtual void OnAdFinish(std::string_view placement, AdResult result) = 0;
};

class Advertising {
 public:
  static constexpr std::string_view kDefaultPlacement = "default";
  static constexpr std::string_view kRewardedPlacement = "rewardedVideo";

  virtual ~Advertising() = default;

  // Starts the service; later calls do nothing. `testMode` marks the adverts as tests.
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool IsInitialized() const = 0;
  // Whether an advert of the placement can be shown now.
  virtual bool IsReady(std::string_view placement) const = 0;
  bool IsReady() const { return IsReady(kDefaultPlacement); }
  // Shows an advert of the placement; the listeners hear start and finish, or error and a
  // Failed finish.
  virtual void Show(std::string_view placement) = 0;
  void Show() { Show(kDefaultPlacement); }
  // Listeners are called in the order added; adding one twice adds it once. Removing one
  // (also from inside a callback) takes effect at once.
  virtual void AddListener(AdvertisingListener* listener) = 0;
  virtual void RemoveListener(AdvertisingListener* listener) = 0;
};

}  // namespace engine
