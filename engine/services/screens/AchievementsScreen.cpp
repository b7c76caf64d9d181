/*
 * Copies the game services' achievement rows into a list screen. Open refills the list before
 * showing it, and Update does not read the service, so an achievement unlocked while the screen is
 * open appears at the next opening.
 */
#include "engine/services/screens/AchievementsScreen.h"

#include <fmt/format.h>

#include <string>

#include "engine/services/DateText.h"
#include "engine/services/screens/ScreenStyle.h"

namespace engine {

namespace style = screen_style;

AchievementsScreen::AchievementsScreen(World& world, const LocalGameServices& games)
    : games_(games),
      list_(world, "AchievementsScreen", "Achievements", {"Achievement", "Status", "Unlocked on"},
            "No achievements yet", true) {}

void AchievementsScreen::Refresh() {
  games_.AchievementRows(rows_);
  // The count is set before the loop fills the rows by index.
  list_.SetRowCount(static_cast<int>(rows_.size()));
  int unlocked = 0;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const LocalGameServices::AchievementRow& row = rows_[i];
    if (row.unlocked) ++unlocked;
    const std::string date = row.unlocked ? LocalDateText(row.unlockedAt) : "\xE2\x80\x94";  // an em dash
    list_.SetRow(static_cast<int>(i), ListScreen::RowView{row.title, row.unlocked ? "Unlocked" : "Locked", date,
                                                          row.unlocked ? style::kGood : style::kTextDim,
                                                          row.unlocked ? style::kText : style::kTextDim, row.unlocked});
  }
  // With 3 unlocked out of 12 rows this reads "3 of 12 unlocked"; an empty catalog gives "0 of 0
  // unlocked".
  list_.SetSummary(fmt::format("{} of {} unlocked", unlocked, rows_.size()));
}

void AchievementsScreen::Open() {
  Refresh();
  list_.Open();
}

}  // namespace engine
