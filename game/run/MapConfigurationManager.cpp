/*
 * Picks one enemy set-up for a difficulty and later starts its spawner. ChooseConfiguration must
 * come before PlayMap, which does nothing while no configuration is held.
 */
#include "game/run/MapConfigurationManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

void MapConfigurationManager::ChooseConfiguration(Difficulty selectedDifficulty, engine::Random& random) {
  std::vector<const MapConfiguration*> matching;
  for (const MapConfiguration& config : configPool)
    if (config.difficulty == selectedDifficulty) matching.push_back(&config);
  if (matching.empty()) {
    engine::Log("No level configuration for difficulty " + std::to_string(static_cast<int>(selectedDifficulty)) +
                " in " + gameObject().name());
    // Clears an earlier choice, so PlayMap cannot start a spawner of another tier.
    currentConfig.reset();
    return;
  }
  // Keeps a copy of the record, not a pointer into configPool. The draw must stay below the size:
  // three matches allow indices 0 to 2.
  currentConfig = *matching[static_cast<std::size_t>(random.Range(0, static_cast<int>(matching.size())))];
  if (engine::GameObject* weapons = currentConfig->weaponSpawner.get()) weapons->SetActive(true);
  currentConfig->Activate();
}

void MapConfigurationManager::PlayMap() {
  if (!currentConfig) return;
  if (SquadAI::EnemySpawner* spawner = currentConfig->spawner.get()) spawner->SetEnabled(true);
}

void MapConfigurationManager::Register(engine::TypeRegistry& registry) {
  registry.Component<MapConfigurationManager>("MapConfigurationManager")
      .Field("configPool", &MapConfigurationManager::configPool);
}
