#pragma once
// RewardAdManager: the menu's rewarded-advert experience boost.
class RewardAdManager {
 public:
  // The XP boost is on: run experience counts double.
  inline static bool playerRewarded = false;
};
