#pragma once
// ListScreen: a service screen that lists one row per entry under column headings: a title,
// a value and a detail per row (with an optional icon), in a scroll view when the rows do not
// fit. A header holds the screen's title, a summary line and the back button, which closes
// the screen. Keyboard and gamepad focus moves from the back button down through the rows;
// a focused row is scrolled into view. Rows are made the first time they are needed and
// reused after that. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/screens/ScreenFrame.h"
#include "engine/ui/ScrollView.h"

namespace engine {

class ListScreen {
 public:
  struct Columns {
    std::string title;   // over the rows' titles
    std::string value;   // over their values
    std::string detail;  // over their details
  };
  // What one row shows.
  struct RowView {
    std::string_view title;
    std::string_view value;
    std::string_view detail;
    Color valueColor;
    Color detailColor;
    bool iconLit = false;  // the icon (when the screen has icons) in gold, else grey
  };
  // The texts of one row, for reading back.
  struct Row {
    Ref<Selectable> widget;
    Ref<RectTransform> rect;
    Ref<UiImage> icon;      // empty without icons
    Ref<UiImage> iconCore;  // the icon's centre
    Ref<Text> title;
    Ref<Text> value;
    Ref<Text> detail;
  };

  static constexpr float kRowHeight = 64.0f;  // canvas units, gap included

  ListScreen(World& world, std::string name, std::string_view title, Columns columns, std::string_view emptyText,
             bool icons);

  bool isOpen() const { return frame_.isOpen(); }
  // Shows the screen scrolled to the top with the back button focused.
  void Open();
  void Close() { frame_.Close(); }
  // Per frame while open: fits the panel, keeps the focused row in view, shows the focus ring.
  void Update();

  void SetSummary(std::string_view summary);
  // Shows the first `count` rows (made when missing), hiding the others; with none, the
  // empty text shows instead.
  void SetRowCount(int count);
  // Sets row `index` [Limit: 0 .. rowCount() - 1].
  void SetRow(int index, const RowView& view);

  int rowCount() const { return rowCount_; }
  const Row& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
  ScreenFrame& frame() { return frame_; }
  Button& backButton() const { return *back_.button; }
  Text& title() const { return *title_; }
  Text& summary() const { return *summary_; }
  Text& emptyText() const { return *empty_; }
  ScrollView& scrollView() const { return *scroll_; }
  RectTransform& viewport() const { return *viewport_; }

 private:
  void MakeRow();
  void Link();
  void KeepInView(const Selectable& focused);

  ScreenFrame frame_;
  bool icons_;
  BuiltButton back_;
  Connection backClick_;
  Ref<Text> title_;
  Ref<Text> summary_;
  Ref<Text> empty_;
  Ref<ScrollView> scroll_;
  Ref<RectTransform> viewport_;
  Ref<RectTransform> content_;
  std::vector<Row> rows_;
  int rowCount_ = 0;
};

}  // namespace engine
