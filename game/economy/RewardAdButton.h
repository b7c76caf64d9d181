#pragma once
// RewardAdButton: the rewarded-video button. It is clickable once a rewarded advert is ready;
// a video watched to its end grants the one-hour experience boost.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/services/Advertising.h"
#include "engine/ui/Button.h"

namespace engine {
class TypeRegistry;
}

class RewardAdButton : public engine::Component, public engine::AdvertisingListener {
 public:
  std::string gameId = "squadfall";
  engine::Ref<engine::Button> myButton;  // its own button, taken at start
  std::string myPlacementId = std::string(engine::Advertising::kRewardedPlacement);

  RewardAdButton() = default;
  RewardAdButton(const RewardAdButton& other)
      : engine::Component(other), gameId(other.gameId), myPlacementId(other.myPlacementId) {}

  void OnStart() override;
  void OnDestroyed() override;
  void ShowRewardedVideo();

  void OnAdReady(std::string_view placement) override;
  void OnAdError(std::string_view) override {}
  void OnAdStart(std::string_view) override {}
  void OnAdFinish(std::string_view placement, engine::AdResult result) override;

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Advertising* ads_ = nullptr;
  engine::Connection click_;  // its button's click, dropped with this component
};
