/*
 * Spawns a series of templates drawn at random from choices. Spawn launches SpawnSequence as a
 * routine; each pass draws an entry, hands it to InstantiateChoice and then waits. With
 * spawnOnlyOnce the list is used up as it goes, and a later Spawn call continues with what is
 * left.
 */
#include "game/enemies/SpawnRandomCombination.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void SpawnRandomCombination::OnStart() {
  if (!spawnOnStart) return;
  if (delay > 0.0f) Initiate();
  else Spawn();
}

void SpawnRandomCombination::Initiate() { Invoke("Spawn", delay); }

void SpawnRandomCombination::Spawn() { StartRoutine(SpawnSequence()); }

engine::Routine SpawnRandomCombination::SpawnSequence() {
  for (int i = 0; i < numberOfSpawns; ++i) {
    // Tested in every pass because spawnOnlyOnce can empty the list midway: three different
    // templates with numberOfSpawns at 5 give three spawns.
    if (choices.empty()) co_return;
    // Held as a copy, since the list may lose this very entry while the pick is still in use.
    const engine::Ref<engine::GameObject> choice =
        choices[static_cast<std::size_t>(engine::GlobalRandom().Range(0, static_cast<int>(choices.size())))];
    // An empty entry still costs one pass and its wait; with spawnOnlyOnce it is dropped so that
    // it cannot be drawn again.
    if (choice) InstantiateChoice(*choice);
    else if (spawnOnlyOnce) std::erase(choices, choice);
    co_await engine::WaitSeconds{delayBetweenSpawns};
  }
}

void SpawnRandomCombination::InstantiateChoice(const engine::GameObject& choice) {
  const engine::Vec3 position = zeroPosition ? engine::Vec3(0.0f) : transform().position();
  const engine::Quat rotation = zeroRotation ? engine::Quat(1, 0, 0, 0) : transform().rotation();
  engine::GameObject* parent = chosenParent ? &chosenParent->gameObject() : nullptr;
  world().Spawn(choice, engine::Pose{position, rotation}, parent);
  // Entries are matched by address, so a template listed twice to raise its odds loses both
  // entries after one draw.
  if (spawnOnlyOnce)
    std::erase_if(choices, [&](const engine::Ref<engine::GameObject>& c) { return c.get() == &choice; });
}

void SpawnRandomCombination::Register(engine::TypeRegistry& registry) {
  registry.Component<SpawnRandomCombination>("SpawnRandomCombination")
      .Field("chosenParent", &SpawnRandomCombination::chosenParent)
      .Field("zeroPosition", &SpawnRandomCombination::zeroPosition)
      .Field("zeroRotation", &SpawnRandomCombination::zeroRotation)
      .Field("choices", &SpawnRandomCombination::choices)
      .Field("numberOfSpawns", &SpawnRandomCombination::numberOfSpawns)
      .Field("spawnOnlyOnce", &SpawnRandomCombination::spawnOnlyOnce)
      .Field("delay", &SpawnRandomCombination::delay)
      .Field("delayBetweenSpawns", &SpawnRandomCombination::delayBetweenSpawns)
      .Field("spawnOnStart", &SpawnRandomCombination::spawnOnStart)
      .Method("Initiate", &SpawnRandomCombination::Initiate)
      .Method("Spawn", &SpawnRandomCombination::Spawn);
}
