/*
 * Links a button to the advertising service: readiness enables it, a click shows the video, and a
 * finished video grants the reward. It is registered as a listener from start until destruction.
 */
#include "game/economy/RewardAdButton.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/ServiceHub.h"
#include "game/economy/RewardAdManager.h"

void RewardAdButton::OnStart() {
  myButton = GetComponent<engine::Button>();
  engine::ServiceHub* hub = engine::ServiceHub::Current();
  ads_ = hub ? &hub->ads() : nullptr;
  if (myButton) {
    // The advert may be ready already; if not, OnAdReady enables the button later.
    myButton->SetInteractable(ads_ && ads_->IsReady(myPlacementId));
    click_ = myButton->onClick().Connect([this] { ShowRewardedVideo(); });
  }
  if (!ads_) return;
  // Listening begins before Initialize, so no callback from it is missed.
  ads_->AddListener(this);
  ads_->Initialize(gameId, true);
}

void RewardAdButton::OnDestroyed() {
  // The pointer belongs to the hub, so it is used only while a hub exists.
  if (ads_ && engine::ServiceHub::Current()) ads_->RemoveListener(this);
}

void RewardAdButton::ShowRewardedVideo() {
  if (ads_) ads_->Show(myPlacementId);
}

void RewardAdButton::OnAdReady(std::string_view placement) {
  if (placement == myPlacementId && myButton) myButton->SetInteractable(true);
}

void RewardAdButton::OnAdFinish(std::string_view placement, engine::AdResult result) {
  // The placement is compared because the listener may hear of other adverts, such as the menu's;
  // a result other than Finished earns nothing.
  if (result == engine::AdResult::Failed) engine::LogWarning("The ad did not finish due to an error.");
  else if (result == engine::AdResult::Finished && placement == myPlacementId) RewardAdManager::RewardPlayer();
}

void RewardAdButton::Register(engine::TypeRegistry& registry) {
  registry.Component<RewardAdButton>("RewardAdButton")
      .Field("gameId", &RewardAdButton::gameId)
      .Field("myPlacementId", &RewardAdButton::myPlacementId)
      .Method("ShowRewardedVideo", &RewardAdButton::ShowRewardedVideo);
}
