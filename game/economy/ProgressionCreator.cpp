/*
 * Waits for the place flag, then builds and attaches one activator and clears the flag, so each
 * request builds once.
 */
#include "game/economy/ProgressionCreator.h"

#include "engine/core/TypeRegistry.h"
#include "game/economy/ProgressionActivator.h"

void ProgressionCreator::OnUpdate() {
  if (!place) return;
  if (takeChildren) {
    // Replaces the listed items rather than adding to them.
    items.clear();
    for (const auto& child : gameObject().children()) items.emplace_back(child.get());
  }
  auto activator = std::make_unique<ProgressionActivator>();
  activator->progressionType = progressionType;
  // Placeholders stay empty, so locked items are simply hidden.
  for (const auto& item : items) activator->progression.push_back({item, {}});
  // Ownership passes to the object here, so the activator is filled in beforehand.
  gameObject().AddComponent(std::move(activator), typeid(ProgressionActivator));
  place = false;
}

void ProgressionCreator::Register(engine::TypeRegistry& registry) {
  registry.Component<ProgressionCreator>("ProgressionCreator")
      .Field("progressionType", &ProgressionCreator::progressionType)
      .Field("items", &ProgressionCreator::items)
      .Field("takeChildren", &ProgressionCreator::takeChildren)
      .Field("place", &ProgressionCreator::place);
}
