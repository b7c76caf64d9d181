/*
 * Builds a full list screen (header with back button, column headings, masked scrolling list) and
 * fills it with rows made on demand. SetRowCount comes first: it makes missing rows, hides surplus
 * ones, sizes the scrolled content and has Link rewire the focus order; SetRow then writes into
 * rows below that count. While the screen is open, Update runs the frame and scrolls the list so
 * that the focused row stays visible. Rows are hidden and reused, not destroyed, when the count
 * falls.
 */
#include "engine/services/screens/ListScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/services/screens/ScreenStyle.h"
#include "engine/ui/RectMask.h"

namespace engine {

namespace style = screen_style;

namespace {

constexpr Vec2 kPanelSize{1000.0f, 660.0f};
constexpr float kHeaderHeight = 92.0f;
constexpr float kHeadingsHeight = 36.0f;
constexpr float kListInset = 16.0f;
constexpr float kRowGap = 4.0f;
constexpr float kSidePad = 18.0f;
constexpr float kIconSize = 40.0f;  // the badge's width and height
// Where the columns end, as fractions of a row's width.
constexpr float kTitleEnd = 0.5f;
constexpr float kValueEnd = 0.71f;

// Spans the parent's height between the width fractions `from` and `to`, moved in by
// `insetLeft` and `insetRight` units.
Placement Column(float from, float to, float insetLeft, float insetRight) {
  // The size shrinks by both insets and the centre moves by half their difference. With insets of
  // 70 and 8 the width drops by 78 and the centre moves 31 to the right, so the left edge moves in
  // by 39 + 31 = 70 and the right edge by 39 - 31 = 8.
  return Placement::Span(Vec2(from, 0.0f), Vec2(to, 1.0f), Vec2(-(insetLeft + insetRight), 0.0f),
                         Vec2(0.5f * (insetLeft - insetRight), 0.0f));
}

}  // namespace

ListScreen::ListScreen(World& world, std::string name, std::string_view title, Columns columns,
                       std::string_view emptyText, bool icons)
    : frame_(world, std::move(name), style::kListOrder, kPanelSize), icons_(icons) {
  ScreenBuilder& b = frame_.builder();
  GameObject& panel = frame_.panel();

  UiImage& header =
      b.Box(panel, "header",
            Placement::Span(Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(0.0f, kHeaderHeight), Vec2(0.0f), Vec2(0.5f, 1.0f)),
            style::kHeader);
  back_ = b.MakeButton(header.gameObject(), "back", "Back",
                       Placement::At(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f), Vec2(16.0f, 0.0f), Vec2(150.0f, 60.0f)),
                       style::kButton, style::kButtonTextSize);
  frame_.TrackFocus(back_);
  backClick_ = back_.button->onClick().Connect([this] { Close(); });
  back_.button->SetNavigation(NavigationMode::Explicit);

  // The title and the summary stay clear of the back button on both sides, so they stay centred.
  RectTransform& titleRect =
      b.Rect(header.gameObject(), "title",
             Placement::Span(Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(-380.0f, 50.0f), Vec2(0.0f, -8.0f), Vec2(0.5f, 1.0f)));
  title_.Reset(
      &b.Label(titleRect.gameObject(), "text", title, style::kTitleSize, TextAnchor::MiddleCenter, style::kGold));
  RectTransform& summaryRect =
      b.Rect(header.gameObject(), "summary",
             Placement::Span(Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(-380.0f, 28.0f), Vec2(0.0f, 8.0f), Vec2(0.5f, 0.0f)));
  summary_.Reset(
      &b.Label(summaryRect.gameObject(), "text", "", style::kHeadingSize, TextAnchor::MiddleCenter, style::kTextDim));

  // Column headings line up with the rows' columns (the list's inset plus the ring's width).
  const float side = kListInset + style::kFocusRing;
  // MakeRow computes the same space for its titles. The two must agree, or the first heading no
  // longer stands over its column.
  const float iconSpace = icons_ ? kIconSize + 12.0f : 0.0f;
  RectTransform& headings = b.Rect(panel, "headings",
                                   Placement::Span(Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(-2.0f * side, kHeadingsHeight),
                                                   Vec2(0.0f, -kHeaderHeight), Vec2(0.5f, 1.0f)));
  struct Heading {
    const char* name;
    const std::string& text;
    Placement place;
    TextAnchor alignment;
  };
  const Heading list[] = {
      {"titleHeading", columns.title, Column(0.0f, kTitleEnd, kSidePad + iconSpace, 8.0f), TextAnchor::MiddleLeft},
      {"valueHeading", columns.value, Column(kTitleEnd, kValueEnd, 8.0f, 8.0f), TextAnchor::MiddleCenter},
      {"detailHeading", columns.detail, Column(kValueEnd, 1.0f, 8.0f, kSidePad), TextAnchor::MiddleRight},
  };
  for (const Heading& h : list) {
    RectTransform& rect = b.Rect(headings.gameObject(), h.name, h.place);
    b.Label(rect.gameObject(), "text", h.text, style::kHeadingSize, h.alignment, style::kTextDim);
  }

  // The list: a masked viewport under the headings, its content moved by the scroll view.
  const float top = kHeaderHeight + kHeadingsHeight;
  // The top takes 92 + 36 = 128 units and the bottom inset 16, so the view is 144 shorter than the
  // panel and its centre lies 56 lower: 516 units of list in a panel of 660.
  UiImage& view = b.Box(panel, "list",
                        Placement::Span(Vec2(0.0f), Vec2(1.0f), Vec2(-2.0f * kListInset, -(top + kListInset)),
                                        Vec2(0.0f, 0.5f * (kListInset - top))),
                        style::kList, true);
  view.gameObject().AddComponent<RectMask>();
  viewport_.Reset(view.gameObject().GetComponent<RectTransform>());
  scroll_.Reset(&view.gameObject().AddComponent<ScrollView>());
  scroll_->SetScrollSensitivity(kRowHeight);  // about a row per wheel notch
  RectTransform& content =
      b.Rect(view.gameObject(), "content",
             Placement::Span(Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f), Vec2(0.5f, 1.0f)));
  content_.Reset(&content);
  scroll_->SetContent(&content);
  RectTransform& emptyRect = b.Fill(view.gameObject(), "empty", 24.0f);
  empty_.Reset(&b.Label(emptyRect.gameObject(), "text", emptyText, style::kBodySize, TextAnchor::MiddleCenter,
                        style::kTextDim, true));
  // Puts the screen in its empty state: no content height, the empty text showing, the back button
  // without neighbours. It uses content_, empty_ and back_, so it has to stay after them.
  SetRowCount(0);
}

// Appends one row at the end. Its index is the number of rows so far and fixes both its position
// and its stripe, so rows must keep their order in rows_. Half of kRowGap is left above and half
// below each row, which keeps the pitch at exactly kRowHeight.
void ListScreen::MakeRow() {
  ScreenBuilder& b = frame_.builder();
  const int index = static_cast<int>(rows_.size());
  RectTransform& rect =
      b.Rect(content_->gameObject(), "row",
             Placement::Span(Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(0.0f, kRowHeight - kRowGap),
                             Vec2(0.0f, -kRowHeight * static_cast<float>(index) - 0.5f * kRowGap), Vec2(0.5f, 1.0f)));
  GameObject& object = rect.gameObject();
  // The ring is the row's own image, and the face on top covers all but a border of kFocusRing
  // units. It starts disabled and is handed to TrackFocus together with the widget.
  UiImage& ring = object.AddComponent<UiImage>();
  ring.SetColor(style::kFocus);
  ring.SetEnabled(false);
  UiImage& face = b.Box(object, "face", Placement::Span(Vec2(0.0f), Vec2(1.0f), Vec2(-2.0f * style::kFocusRing)),
                        index % 2 == 0 ? style::kRowEven : style::kRowOdd, true);
  Selectable& widget = object.AddComponent<Selectable>();
  widget.SetTargetGraphic(&face);
  widget.SetNavigation(NavigationMode::Explicit);
  widget.SetHighlightedColor(Color{1.2f, 1.2f, 1.2f, 1.0f});
  widget.SetSelectedColor(Color{1.45f, 1.45f, 1.5f, 1.0f});
  widget.SetPressedColor(Color{1.2f, 1.2f, 1.2f, 1.0f});
  frame_.TrackFocus(widget, ring);

  Row row;
  row.widget.Reset(&widget);
  row.rect.Reset(&rect);
  GameObject& f = face.gameObject();
  const float iconSpace = icons_ ? kIconSize + 12.0f : 0.0f;
  if (icons_) {
    // A square turned by 45 degrees about its centre: a diamond badge as wide as kIconSize.
    const float side = kIconSize / std::sqrt(2.0f);
    // A side of about 28.3 gives a diagonal of 40. The centre is at 18 + 20 = 38, so the badge
    // spans 18 to 58 and the title starts 12 units further on, at 70.
    UiImage& icon = b.Box(
        f, "icon", Placement::At(Vec2(0.0f, 0.5f), Vec2(0.5f), Vec2(kSidePad + 0.5f * kIconSize, 0.0f), Vec2(side)),
        style::kStarOff);
    icon.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 45.0f));
    // A ring with a solid core: the badge reads as an outline round a gem.
    UiImage& inner =
        b.Box(icon.gameObject(), "inner", Placement::Span(Vec2(0.0f), Vec2(1.0f), Vec2(-10.0f)), style::kRowOdd);
    UiImage& coreImage =
        b.Box(inner.gameObject(), "core", Placement::Span(Vec2(0.0f), Vec2(1.0f), Vec2(-7.0f)), style::kStarOff);
    row.icon.Reset(&icon);
    row.iconCore.Reset(&coreImage);
  }
  RectTransform& title = b.Rect(f, "title", Column(0.0f, kTitleEnd, kSidePad + iconSpace, 8.0f));
  row.title.Reset(&b.Label(title.gameObject(), "text", "", style::kRowTitleSize, TextAnchor::MiddleLeft, style::kText));
  RectTransform& value = b.Rect(f, "value", Column(kTitleEnd, kValueEnd, 8.0f, 8.0f));
  row.value.Reset(
      &b.Label(value.gameObject(), "text", "", style::kRowTextSize, TextAnchor::MiddleCenter, style::kText));
  RectTransform& detail = b.Rect(f, "detail", Column(kValueEnd, 1.0f, 8.0f, kSidePad));
  row.detail.Reset(
      &b.Label(detail.gameObject(), "text", "", style::kRowTextSize, TextAnchor::MiddleRight, style::kText));
  rows_.push_back(std::move(row));
}

// A negative count is taken as zero. Rows that come back after being hidden still hold their old
// texts: going from 5 rows to 3 and back to 5 shows the former rows 3 and 4 until SetRow is called
// for them.
void ListScreen::SetRowCount(int count) {
  count = std::max(count, 0);
  while (static_cast<int>(rows_.size()) < count) MakeRow();
  rowCount_ = count;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    GameObject& object = rows_[i].rect->gameObject();
    const bool shown = static_cast<int>(i) < count;
    if (object.activeSelf() != shown) object.SetActive(shown);
  }
  content_->SetSizeDelta(Vec2(0.0f, kRowHeight * static_cast<float>(count)));
  empty_->gameObject().SetActive(count == 0);
  Link();
}

// Chains the back button and the shown rows from top to bottom. With three rows, down from the
// back button leads to row 0, up from row 0 returns to it, and down from row 2 leads nowhere. It
// counts by rowCount_, not rows_.size(), so focus cannot step onto a hidden row.
void ListScreen::Link() {
  Selectable* first = rowCount_ > 0 ? rows_[0].widget.get() : nullptr;
  back_.button->SetExplicitNeighbours(nullptr, first, nullptr, nullptr);
  for (int i = 0; i < rowCount_; ++i) {
    Selectable* up = i == 0 ? back_.button : rows_[static_cast<std::size_t>(i - 1)].widget.get();
    Selectable* down = i + 1 < rowCount_ ? rows_[static_cast<std::size_t>(i + 1)].widget.get() : nullptr;
    rows_[static_cast<std::size_t>(i)].widget->SetExplicitNeighbours(up, down, nullptr, nullptr);
  }
}

void ListScreen::SetRow(int index, const RowView& view) {
  // The limit is the shown count, so a write to a hidden row is dropped as well.
  if (index < 0 || index >= rowCount_) return;
  Row& row = rows_[static_cast<std::size_t>(index)];
  row.title->SetText(view.title);
  row.value->SetText(view.value);
  row.value->SetColor(view.valueColor);
  row.detail->SetText(view.detail);
  row.detail->SetColor(view.detailColor);
  // Empty when the screen was made without icons.
  if (UiImage* icon = row.icon.get()) {
    const Color color = view.iconLit ? style::kGold : style::kStarOff;
    icon->SetColor(color);
    if (UiImage* core = row.iconCore.get()) core->SetColor(color);
  }
}

void ListScreen::SetSummary(std::string_view summary) { summary_->SetText(summary); }

void ListScreen::Open() {
  frame_.Open(back_.button);
  scroll_->SetVerticalNormalizedPosition(1.0f);
}

// Scrolls by just the part that sticks out. With a view from 100 to 600, a row from 580 to 640
// gives -40, and one from 70 to 130 gives +30; a row fully inside gives no scroll. When the back
// button has the focus no row matches and the list stays put.
void ListScreen::KeepInView(const Selectable& focused) {
  for (int i = 0; i < rowCount_; ++i) {
    const Row& row = rows_[static_cast<std::size_t>(i)];
    if (row.widget.get() != &focused) continue;
    const UiRect view = viewport_->screenRect();
    const UiRect rect = row.rect->screenRect();
    if (rect.max.y > view.max.y) scroll_->ScrollByScreenDelta(Vec2(0.0f, view.max.y - rect.max.y));
    else if (rect.min.y < view.min.y) scroll_->ScrollByScreenDelta(Vec2(0.0f, view.min.y - rect.min.y));
    return;
  }
}

void ListScreen::Update() {
  if (!isOpen()) return;
  frame_.Update();
  const EventRouter& router = frame_.router();
  // The focus is read after frame_.Update, so a change made there is followed in the same frame. A
  // router that is not current leaves the list where it is.
  if (const Selectable* focused = router.selected(); focused && router.isCurrent()) KeepInView(*focused);
}

}  // namespace engine
