#pragma once
// The game's ten achievements: five world masteries and five self-imposed challenges. The enum
// names are the identifiers the game-services client knows them by.
#include <string_view>

namespace engine {
class TypeRegistry;
}

enum class AchievementNames {
  SimulationMastery = 0,
  FacilityMastery = 1,
  SurfaceMastery = 2,
  SpaceStationMastery = 3,
  RuinMastery = 4,
  PistolOnly = 5,
  NoHeal = 6,
  StickToGuns = 7,
  ThirdHealth = 8,
  NoPerks = 9,
};

inline constexpr int kAchievementCount = 10;

std::string_view AchievementId(AchievementNames achievement);
void RegisterAchievementNames(engine::TypeRegistry& registry);
