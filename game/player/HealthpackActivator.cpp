/*
 * Draws without replacement from a scratch list of the live entries, so the healthPacks setting
 * itself is never reordered or shortened.
 */
#include "game/player/HealthpackActivator.h"

#include "engine/core/TypeRegistry.h"

void HealthpackActivator::OnStart() { ActivatePacks(engine::GlobalRandom()); }

int HealthpackActivator::ActivatePacks(engine::Random& random) {
  std::vector<engine::GameObject*> left;
  left.reserve(healthPacks.size());
  for (const engine::Ref<engine::GameObject>& pack : healthPacks)
    if (engine::GameObject* object = pack.get()) left.push_back(object);
  int activated = 0;
  for (int i = 0; i < numHealthPacks && !left.empty(); ++i) {
    // The draw indexes left unchecked, so it relies on Range leaving out its upper end: with 3
    // pickups left it must give 0, 1 or 2.
    const int index = random.Range(0, static_cast<int>(left.size()));
    left[static_cast<std::size_t>(index)]->SetActive(true);
    left.erase(left.begin() + index);
    ++activated;
  }
  return activated;
}

void HealthpackActivator::Register(engine::TypeRegistry& registry) {
  registry.Component<HealthpackActivator>("HealthpackActivator")
      .Field("healthPacks", &HealthpackActivator::healthPacks)
      .Field("numHealthPacks", &HealthpackActivator::numHealthPacks);
}
