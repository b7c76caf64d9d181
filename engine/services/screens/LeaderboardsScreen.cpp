/*
 * Turns the leaderboard rows of the game services into texts and colours for a three-column list
 * without icons, reading them afresh on each opening and not while the screen stays open.
 */
#include "engine/services/screens/LeaderboardsScreen.h"

#include <string>

#include "engine/services/DateText.h"
#include "engine/services/screens/ScreenStyle.h"

namespace engine {

namespace style = screen_style;

LeaderboardsScreen::LeaderboardsScreen(World& world, const LocalGameServices& games)
    : games_(games),
      list_(world, "LeaderboardsScreen", "Leaderboards", {"World", "Best round", "First reached"},
            "No leaderboards yet", false) {
  list_.SetSummary("Your best round in each world");
}

void LeaderboardsScreen::Refresh() {
  games_.LeaderboardRows(rows_);
  // The count has to be set first, because SetRow ignores an index at or past it.
  list_.SetRowCount(static_cast<int>(rows_.size()));
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const LocalGameServices::LeaderboardRow& row = rows_[i];
    const std::string best = row.played ? std::to_string(row.best) : "\xE2\x80\x94";  // an em dash
    const std::string date = row.played ? LocalDateText(row.achievedAt) : "Not played yet";
    // The last field would light an icon; this list was built without icons, so SetRow passes over
    // it.
    list_.SetRow(static_cast<int>(i),
                 ListScreen::RowView{row.title, best, date, row.played ? style::kGold : style::kTextDim,
                                     row.played ? style::kText : style::kTextDim, row.played});
  }
}

void LeaderboardsScreen::Open() {
  Refresh();
  list_.Open();
}

}  // namespace engine
