#pragma once
// RewardAdManager: the one-hour experience boost a finished rewarded video grants. The boost's
// end is stored under "RewardStamp" as local date and time text "YYYY-MM-DD HH:MM:SS".
#include <ctime>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class RewardAdManager : public engine::Component {
 public:
  inline static engine::Ref<RewardAdManager> instance;  // set at creation
  inline static std::time_t rewardEndStamp = 0;         // end of the boost
  inline static bool playerRewarded = false;            // the boost is on: run experience counts double
  // The wall clock the boost runs on (seconds since the epoch); replaceable for tests.
  inline static std::function<std::time_t()> Now = [] { return std::time(nullptr); };

  engine::Ref<engine::GameObject> rewardIndicator;  // shown while the boost is on

  // Starts a one-hour boost from now.
  static void RewardPlayer();

  // The stored text form of a local time, and its parser (nullopt when the text is not one).
  static std::string FormatStamp(std::time_t time);
  static std::optional<std::time_t> ParseStamp(const std::string& text);

  void OnCreate() override { instance = this; }
  void OnStart() override;

  static void Register(engine::TypeRegistry& registry);
};
