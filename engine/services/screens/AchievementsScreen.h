#pragma once
// AchievementsScreen: the local game services' achievements menu: one row per achievement of
// the catalog, in catalog order, lit and marked "Unlocked" with the local date of its first
// unlock, or grey and "Locked"; the header counts the unlocked ones. The rows are read from
// the service each time it opens.
#include <vector>

#include "engine/services/LocalGameServices.h"
#include "engine/services/screens/ListScreen.h"

namespace engine {

class AchievementsScreen {
 public:
  AchievementsScreen(World& world, const LocalGameServices& games);

  // Reads the rows and shows the screen (back button focused, scrolled to the top).
  void Open();
  void Close() { list_.Close(); }
  bool isOpen() const { return list_.isOpen(); }
  void Update() { list_.Update(); }
  ListScreen& list() { return list_; }

 private:
  void Refresh();

  const LocalGameServices& games_;
  ListScreen list_;
  std::vector<LocalGameServices::AchievementRow> rows_;
};

}  // namespace engine
