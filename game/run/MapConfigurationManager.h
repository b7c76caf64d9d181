#pragma once
// MapConfigurationManager: an arena level's enemy set-ups. The run session has it choose one for
// the round's tier when the level is configured, and lets the chosen spawner loose at play.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "game/run/MapConfiguration.h"

namespace engine {
class TypeRegistry;
}

class MapConfigurationManager : public engine::Component {
 public:
  std::vector<MapConfiguration> configPool;       // every set-up of the level (content)
  std::optional<MapConfiguration> currentConfig;  // the one chosen for this round

  // Draws one of the configurations meant for `selectedDifficulty` (uniformly, in pool order),
  // activates its weapon spawner and its spawner's object. With none for the tier nothing is
  // chosen and a line is logged (the content validator reports such levels).
  void ChooseConfiguration(Difficulty selectedDifficulty, engine::Random& random = engine::GlobalRandom());
  // Enables the chosen spawner, whose first enabled frame releases the first wave.
  void PlayMap();

  static void Register(engine::TypeRegistry& registry);
};
