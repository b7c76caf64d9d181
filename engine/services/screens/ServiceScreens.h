#pragma once
// ServiceScreens: the in-game screens of the local services, built with the UI toolkit and
// installed in one go: the leaderboards and achievements menus (shown when LocalGameServices
// calls its screen presenter, which this installs), the house-advert panel (following
// LocalAdvertising's Panel) and the rating dialog (following LocalStoreReview's Dialog).
//
// Make it after the ServiceHub and the UiSystem of the world and destroy it before them; its
// screens live in the persistent scene, closed until needed. Each frame, at the platform
// events (after the hub has run the services' completions and the advert countdown), the
// screens follow their models; at the frame input (after the UI has handled the frame's
// clicks and navigation) the back key is applied, then the screens follow their models again.
//
// Back (Escape, the platform's back key, gamepad B) acts on the topmost open screen: it
// closes a menu, is "Not now" on the rating dialog and skips the advert. Open screens stack
// by sorting order (menus, then the dialog, then the advert), and the topmost one keeps the
// keyboard and gamepad focus. Main thread only.
#include <memory>
#include <string>

#include "engine/services/ServiceHub.h"
#include "engine/services/screens/AchievementsScreen.h"
#include "engine/services/screens/AdvertPanel.h"
#include "engine/services/screens/BackInput.h"
#include "engine/services/screens/LeaderboardsScreen.h"
#include "engine/services/screens/ReviewDialog.h"

namespace engine {

class UiSystem;

class ServiceScreens {
 public:
  struct Settings {
    std::string gameName;  // named in the rating dialog and on adverts without content
  };

  ServiceScreens(UiSystem& ui, ServiceHub& hub, Settings settings);
  // Removes the presenter and the hooks and destroys the screens' objects.
  ~ServiceScreens();
  ServiceScreens(const ServiceScreens&) = delete;
  ServiceScreens& operator=(const ServiceScreens&) = delete;

  // Opens a menu at once (the presenter does this in the frame the service asks). Opening
  // one menu closes the other.
  void Show(LocalGameServices::Screen screen);
  // Acts as back on the topmost open screen; false when none is open.
  bool Back();
  // True while any of the screens shows.
  bool anyOpen() const;

  LeaderboardsScreen& leaderboards() { return *leaderboards_; }
  AchievementsScreen& achievements() { return *achievements_; }
  AdvertPanel& advert() { return *advert_; }
  ReviewDialog& review() { return *review_; }

 private:
  // Brings the screens in line with the models, keeping the topmost open screen's router current.
  void Follow();
  void OnFrameInput();

  World& world_;
  ServiceHub& hub_;
  std::unique_ptr<LeaderboardsScreen> leaderboards_;
  std::unique_ptr<AchievementsScreen> achievements_;
  std::unique_ptr<ReviewDialog> review_;
  std::unique_ptr<AdvertPanel> advert_;
  BackInput back_;
  PhaseHookId eventsHook_ = 0;
  PhaseHookId inputHook_ = 0;
};

}  // namespace engine
