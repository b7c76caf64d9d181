#pragma once
// LeaderboardsScreen: the local game services' leaderboards menu: one row per leaderboard of
// the catalog, in catalog order, with the best round and the local date it was first reached,
// or a dash and "Not played yet". The rows are read from the service each time it opens.
#include <vector>

#include "engine/services/LocalGameServices.h"
#include "engine/services/screens/ListScreen.h"

namespace engine {

class LeaderboardsScreen {
 public:
  LeaderboardsScreen(World& world, const LocalGameServices& games);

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
  std::vector<LocalGameServices::LeaderboardRow> rows_;
};

}  // namespace engine
