/*
 * Compares the level of the stored XP with each entry's index, once at start, and switches the
 * item and its placeholder to opposite states. XP gained later doesn't change what is shown.
 */
#include "game/economy/ProgressionActivator.h"

#include "engine/core/TypeRegistry.h"
#include "game/economy/XPManager.h"

void ProgressionActivator::OnStart() {
  // Maps and Skins overwrite the content value with the shared constants.
  if (progressionType == XpTypes::Maps) boundary = XPManager::MAP_XP_BOUNDARIES;
  else if (progressionType == XpTypes::Skins) boundary = XPManager::SKIN_XP_BOUNDARIES;
  const int level = XPManager::CalculateLevel(XPManager::GetStoredXP(), boundary);
  for (std::size_t j = 0; j < progression.size(); ++j) {
    // Entry 0 is open from level 0; at level 2, entries 0 to 2 are shown and entry 3 is locked.
    const bool unlocked = level >= static_cast<int>(j);
    if (progression[j].item) progression[j].item->SetActive(unlocked);
    if (progression[j].lockedPlaceholder) progression[j].lockedPlaceholder->SetActive(!unlocked);
  }
}

void ProgressionActivator::Register(engine::TypeRegistry& registry) {
  registry.Record<ProgressionItem>("ProgressionItem")
      .Field("item", &ProgressionItem::item)
      .Field("lockedPlaceholder", &ProgressionItem::lockedPlaceholder);
  registry.Component<ProgressionActivator>("ProgressionActivator")
      .Field("progression", &ProgressionActivator::progression)
      .Field("progressionType", &ProgressionActivator::progressionType)
      .Field("boundary", &ProgressionActivator::boundary);
}
