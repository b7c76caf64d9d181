/*
 * Translates achievement values to their identifier strings and registers the same pairs with the
 * type registry, both from one table.
 */
#include "game/session/AchievementNames.h"

#include "engine/core/TypeRegistry.h"

namespace {
// The enum value is the index, so the order must follow the enum: PistolOnly is 5 and picks the
// sixth entry.
constexpr std::string_view kIds[] = {"SimulationMastery", "FacilityMastery", "SurfaceMastery", "SpaceStationMastery",
                                     "RuinMastery",       "PistolOnly",      "NoHeal",         "StickToGuns",
                                     "ThirdHealth",       "NoPerks"};
}

std::string_view AchievementId(AchievementNames achievement) {
  const int index = static_cast<int>(achievement);
  // A value cast from outside 0 to 9 yields an empty view instead of a read beyond the table.
  return index >= 0 && index < kAchievementCount ? kIds[index] : std::string_view{};
}

void RegisterAchievementNames(engine::TypeRegistry& registry) {
  std::vector<std::pair<std::string, AchievementNames>> values;
  for (int i = 0; i < kAchievementCount; ++i)
    values.emplace_back(std::string(kIds[i]), static_cast<AchievementNames>(i));
  registry.Enum<AchievementNames>("AchievementNames", std::move(values));
}
