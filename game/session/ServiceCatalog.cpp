/*
 * Builds the service settings from the name enums and local title arrays. Ids come from
 * LeaderboardId and AchievementId and are matched to titles purely by position, so the order of
 * the enums and of the arrays must agree.
 */
#include "game/session/ServiceCatalog.h"

#include <string>

#include "game/session/AchievementNames.h"
#include "game/session/LeaderboardNames.h"

engine::ServiceHub::Settings GameServiceSettings() {
  engine::ServiceHub::Settings settings;
  const char* worldTitles[] = {"Simulation", "Facility", "Surface", "Space", "Ruin"};
  // The index is cast to the enum, so the enumerators must run from 0 without gaps, and the count
  // must not exceed the five titles.
  for (int i = 0; i < kLeaderboardCount; ++i)
    settings.games.leaderboards.push_back(
        {std::string(LeaderboardId(static_cast<LeaderboardNames>(i))), worldTitles[i]});
  const char* achievementTitles[] = {"Simulation Mastery", "Facility Mastery", "Surface Mastery", "Space Mastery",
                                     "Ruin Mastery",       "Pistol Only",      "No Healing",      "Stick To Your Guns",
                                     "One Third Health",   "No Perks"};
  // The same pairing over ten titles; a new achievement needs its title at the matching position.
  for (int i = 0; i < kAchievementCount; ++i)
    settings.games.achievements.push_back(
        {std::string(AchievementId(static_cast<AchievementNames>(i))), achievementTitles[i]});
  settings.ads.adverts = {
      {"Simulation", "Train against the squad in clean rooms of light. How many rounds can you hold?", ""},
      {"Facility", "Corridors, crates and a heavy robot that does not back down.", ""},
      {"Surface", "Open ground and nowhere to hide. Keep moving.", ""},
      {"Space", "Fight in orbit. Watch the flanks and the radar.", ""},
      {"Ruin", "Broken walls, long sight lines, and a squad that pushes.", ""},
      {"Perks", "Bank your cash with Stash or double up with Multiplier between rounds.", ""},
  };
  return settings;
}
