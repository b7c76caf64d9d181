#pragma once
// The local stand-in for the advertising service: its adverts are the game's own house
// adverts (worlds and features), shown as an in-game panel with a countdown and a skip button.
// Timing follows a networked service: initialisation and loading complete in a later frame,
// an advert runs for its countdown on unscaled time, and every callback arrives through the
// CompletionQueue. A finished or skipped placement loads again and is ready a frame later.
// Settings make initialisation, loading or showing fail, for testing. Main thread only.
#include "engine/services/Advertising.h"
#include "engine/services/CompletionQueue.h"

#include <string>
#include <vector>

namespace engine {

class LocalAdvertising final : public Advertising {
 public:
  // One advert of the game for the game.
  struct HouseAdvert {
    std::string headline;  // e.g. the world's name
    std::string body;      // one or two lines
    std::string image;     // sprite path in content; may be empty
  };
  struct Settings {
    std::vector<HouseAdvert> adverts;  // shown in turn
    std::vector<std::string> placements{std::string(kDefaultPlacement), std::string(kRewardedPlacement)};
    double countdownSeconds = 5.0;  // how long an advert runs [Limit: >= 0]
    bool failInitialize = false;    // Initialize reports an error; never initialised
    bool noFill = false;            // no placement ever becomes ready
    bool failShow = false;          // Show reports an error and finishes Failed
  };
  // What the advert panel shows while an advert runs.
  struct Panel {
    bool open = false;
    std::string placement;
    const HouseAdvert* advert = nullptr;  // null when the settings hold no adverts
    double secondsLeft = 0.0;             // countdown, unscaled seconds
    bool testMode = false;                // mark the panel as a test advert
  };

  LocalAdvertising(Settings settings, CompletionQueue& queue);
  ~LocalAdvertising() override;
  LocalAdvertising(const LocalAdvertising&) = delete;
  LocalAdvertising& operator=(const LocalAdvertising&) = delete;

  using Advertising::IsReady;
  using Advertising::Show;
  // An empty game id reports an error and leaves the service uninitialised.
  void Initialize(std::string_view gameId, bool testMode) override;
  bool IsInitialized() const override { return initialized_; }
  bool IsReady(std::string_view placement) const override;
  void Show(std::string_view placement) override;
  void AddListener(AdvertisingListener* listener) override;
  void RemoveListener(AdvertisingListener* listener) override;

  // Advances the running advert's countdown; at zero it closes with a Finished result. Call
  // once per frame with the unscaled frame time in seconds.
  void Update(double unscaledSeconds);
  // The panel's skip button: closes the running advert with a Skipped result. False when no
  // advert is running.
  bool Skip();
  const Panel& panel() const { return panel_; }

  // The failure settings may change at any time; they apply from the next request.
  void SetFailInitialize(bool fail) { settings_.failInitialize = fail; }
  void SetNoFill(bool noFill) { settings_.noFill = noFill; }
  void SetFailShow(bool fail) { settings_.failShow = fail; }

 private:
  struct Placement {
    std::string name;
    bool ready = false;
  };
  Placement* Find(std::string_view name);
  const Placement* Find(std::string_view name) const;
  // Posts a load of the placement: it becomes ready (with a ready callback) in a later frame.
  void Load(const std::string& name);
  void Close(AdResult result);
  void Fail(const std::string& placement, const std::string& message);
  template <typename Call>
  void Notify(const Call& call);

  Settings settings_;
  CompletionQueue& queue_;
  std::vector<AdvertisingListener*> listeners_;
  std::vector<Placement> placements_;
  Panel panel_;
  bool started_ = false;  // Initialize was called and accepted
  bool initialized_ = false;
  bool testMode_ = false;
  bool showing_ = false;  // an advert is on its way to the panel or in it
  std::size_t nextAdvert_ = 0;
};

}  // namespace engine
