/*
 * Counts menu starts in a static and picks by that count between nothing, a panel or review
 * prompt, and a full-screen advert. Every choice past the first visit needs CanShowMenuAd, the
 * review prompt included. ReviewRoutine runs over several frames with the menu hidden, so each of
 * its exits has to show the menu again.
 */
#include "game/economy/MenuAds.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/ServiceHub.h"
#include "game/common/GamePrefs.h"
#include "game/economy/RewardAdManager.h"
#include "game/economy/XPManager.h"
#include "game/session/SessionManager.h"

namespace {

// Stored experience from which a good run leads to the store review prompt: past the first skin
// level.
constexpr int kReviewXP = XPManager::SKIN_XP_BOUNDARIES + 1;

}  // namespace

engine::Advertising* MenuAds::Ads() {
  engine::ServiceHub* hub = engine::ServiceHub::Current();
  return hub ? &hub->ads() : nullptr;
}

engine::StoreReview* MenuAds::Review() {
  engine::ServiceHub* hub = engine::ServiceHub::Current();
  return hub ? &hub->review() : nullptr;
}

void MenuAds::OnStart() {
  ++loadUps;
  engine::Advertising* ads = Ads();
  // Later visits find the service initialized and do not start it again.
  if (adsEnabled && ads && !ads->IsInitialized()) ads->Initialize(gameID, testMode);
  if (loadUps < 2) return;
  // Visits 2, 4 and 6 take this branch; 3, 5 and 7 fall through to the full-screen advert. If no
  // advert can be shown, the menu simply stays.
  if (loadUps % 2 == 0 && CanShowMenuAd()) {
    engine::PrefStore& prefs = GamePrefs();
    if (MainMenu) MainMenu->SetActive(false);
    if (SessionManager::goodSession && prefs.GetInt("XP") >= kReviewXP && !prefs.HasKey("RequestedReview")) {
      StartRoutine(ReviewRoutine());
    } else if (AdMenu) {
      AdMenu->SetActive(true);
    }
    return;
  }
  if (CanShowMenuAd()) ShowMenuAd();
}

bool MenuAds::CanShowMenuAd() const {
  engine::Advertising* ads = Ads();
  return ads && ads->IsReady() && ads->IsInitialized() && !RewardAdManager::playerRewarded && adsEnabled;
}

void MenuAds::ShowMenuAd() {
  engine::Advertising* ads = Ads();
  if (ads && ads->IsReady()) ads->Show();
  else engine::Log("No ad available");
}

engine::Routine MenuAds::ReviewRoutine() {
  co_await engine::NextFrame{};
  engine::StoreReview* review = Review();
  if (!review) {
    if (MainMenu) MainMenu->SetActive(true);
    co_return;
  }
  const engine::StoreReview::Operation request = review->RequestReviewFlow(nullptr);
  // The launch needs the info this request delivers, so the two operations run one after the
  // other.
  co_await *request;
  if (!request->succeeded()) {
    if (MainMenu) MainMenu->SetActive(true);
    co_return;
  }
  const engine::StoreReview::Operation launch = review->LaunchReviewFlow(request->info(), nullptr);
  co_await *launch;
  if (MainMenu) MainMenu->SetActive(true);
  // Set after a successful launch alone, so a failed attempt leaves the prompt possible on a later
  // visit.
  if (launch->succeeded()) GamePrefs().SetInt("RequestedReview", 1);
}

void MenuAds::Register(engine::TypeRegistry& registry) {
  registry.Component<MenuAds>("MenuAds")
      .Field("adsEnabled", &MenuAds::adsEnabled)
      .Field("MainMenu", &MenuAds::MainMenu)
      .Field("AdMenu", &MenuAds::AdMenu)
      .Field("gameID", &MenuAds::gameID);
}
