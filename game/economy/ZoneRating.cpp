/*
 * Fills a menu tile once, at start, from the best round saved under worldName.
 */
#include "game/economy/ZoneRating.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/GamePrefs.h"
#include "game/session/SessionManager.h"

void ZoneRating::OnStart() {
  const int best = GamePrefs().GetInt(worldName);
  if (highestRoundText) highestRoundText->SetText(std::to_string(best));
  // A best of 0 skips the star calculation and shows no stars.
  const int shown = best > 0 ? SessionManager::CalculateNumberOfStars(best) : 0;
  // With shown at 2, entries 0 and 1 are switched on and later ones off.
  for (std::size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->SetActive(static_cast<int>(i) < shown);
}

void ZoneRating::Register(engine::TypeRegistry& registry) {
  registry.Component<ZoneRating>("ZoneRating")
      .Field("stars", &ZoneRating::stars)
      .Field("highestRoundText", &ZoneRating::highestRoundText)
      .Field("worldName", &ZoneRating::worldName);
}
