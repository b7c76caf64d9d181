#include "game/economy/RewardAdManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "game/common/GamePrefs.h"
#include "game/economy/MenuAds.h"

namespace {
constexpr const char* kStampKey = "RewardStamp";
constexpr std::time_t kBoostSeconds = 60 * 60;
constexpr std::size_t kLoggedChars = 200;

// A stored text for a log line: quoted, at most kLoggedChars of it, control characters as
// '?', and its length when it was cut, so a huge or multi-line value stays one short line.
std::string ForLog(const std::string& text) {
  std::size_t cut = std::min(text.size(), kLoggedChars);
  while (cut < text.size() && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
  std::string shown = text.substr(0, cut);  // whole UTF-8 characters only
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  if (text.size() <= kLoggedChars) return "'" + shown + "'";
  return fmt::format("'{}...' ({} bytes)", shown, text.size());
}
}  // namespace

std::string RewardAdManager::FormatStamp(std::time_t time) {
  std::tm local{};
  localtime_r(&time, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::optional<std::time_t> RewardAdManager::ParseStamp(const std::string& text) {
  std::tm local{};
  char end = 0;
  // The final %c detects leftover text: a complete stamp converts exactly six fields, one extra
  // character makes seven, and a missing field gives fewer than six.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &local.tm_year, &local.tm_mon, &local.tm_mday,
                  &local.tm_hour, &local.tm_min, &local.tm_sec, &end) != 6)
    return std::nullopt;
  if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
      local.tm_min > 59 || local.tm_sec > 60)
    return std::nullopt;
  // std::tm counts years from 1900 and months from 0, so the year 2000 becomes 100 and December
  // becomes 11.
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  // A negative value lets mktime work out whether daylight saving applies at that local time.
  local.tm_isdst = -1;
  const std::time_t time = std::mktime(&local);
  if (time == static_cast<std::time_t>(-1)) return std::nullopt;
  return time;
}

void RewardAdManager::RewardPlayer() {
  // A new reward replaces the old end and does not extend it: with 20 minutes left, another video
  // gives 60 minutes, not 80.
  rewardEndStamp = Now() + kBoostSeconds;
  GamePrefs().SetString(kStampKey, FormatStamp(rewardEndStamp));
  playerRewarded = true;
  if (instance && instance->rewardIndicator) instance->rewardIndicator->SetActive(true);
}

void RewardAdManager::OnStart() {
  engine::PrefStore& prefs = GamePrefs();
  if (prefs.HasKey(kStampKey)) {
    const std::string stored = prefs.GetString(kStampKey);
    if (std::optional<std::time_t> stamp = ParseStamp(stored)) {
      rewardEndStamp = *stamp;
      const std::time_t now = Now();
      if (rewardEndStamp > now + kBoostSeconds) {
        // No boost ends later than one granted now would (a stamp from a clock set ahead, or
        // an edited one); it is stored capped, so the boost does not restart at every start.
        rewardEndStamp = now + kBoostSeconds;
        engine::Log(fmt::format("RewardStamp {} is later than a boost lasts; the boost ends at {}", ForLog(stored),
                                FormatStamp(rewardEndStamp)));
        prefs.SetString(kStampKey, FormatStamp(rewardEndStamp));
      }
      playerRewarded = rewardEndStamp >= now;
    } else {
      // An unreadable stamp counts as no boost and is replaced, so the next start reads cleanly.
      engine::Log(fmt::format("RewardStamp {} is not a date and time; the experience boost is off", ForLog(stored)));
      rewardEndStamp = Now();
      prefs.SetString(kStampKey, FormatStamp(rewardEndStamp));
      playerRewarded = false;
    }
  } else {
    // The first start of the menu ever does not count as a visit.
    --MenuAds::loadUps;
    rewardEndStamp = Now();
    prefs.SetString(kStampKey, FormatStamp(rewardEndStamp));
    playerRewarded = false;
  }
  if (rewardIndicator) rewardIndicator->SetActive(playerRewarded);
}

void RewardAdManager::Register(engine::TypeRegistry& registry) {
  registry.Component<RewardAdManager>("RewardAdManager").Field("rewardIndicator", &RewardAdManager::rewardIndicator);
}
