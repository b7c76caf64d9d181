/*
 * Builds the rating dialog's widgets once and afterwards only mirrors the review model. A click
 * goes through Rate, Submit or NotNow to the model, and the Update that follows reads the model's
 * state back and opens, repaints or closes the frame. The chosen rating is kept in the model;
 * shownRating_ only remembers what the widgets last showed, so that unchanged frames skip the
 * repaint.
 */
#include "engine/services/screens/ReviewDialog.h"

#include "engine/core/GameObject.h"
#include "engine/services/screens/ScreenStyle.h"

namespace engine {

namespace style = screen_style;

namespace {

constexpr Vec2 kPanelSize{660.0f, 400.0f};
constexpr float kStarSize = 84.0f;
constexpr float kStarStep = 100.0f;
constexpr const char* kStarGlyph = "\xE2\x98\x85";  // a black star

// Zero, meaning no star chosen yet, and any value outside 1 to 5 give the prompt to choose.
const char* RatingText(int rating) {
  switch (rating) {
    case 1: return "1 of 5 stars";
    case 2: return "2 of 5 stars";
    case 3: return "3 of 5 stars";
    case 4: return "4 of 5 stars";
    case 5: return "5 of 5 stars";
    default: return "Choose a rating";
  }
}

}  // namespace

ReviewDialog::ReviewDialog(World& world, LocalStoreReview& review, const std::string& gameName)
    : review_(review), frame_(world, "ReviewDialog", style::kReviewOrder, kPanelSize) {
  ScreenBuilder& b = frame_.builder();
  GameObject& panel = frame_.panel();

  RectTransform& question =
      b.Rect(panel, "question",
             Placement::Span(Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(-48.0f, 56.0f), Vec2(0.0f, -28.0f), Vec2(0.5f, 1.0f)));
  question_.Reset(&b.Label(question.gameObject(), "text",
                           gameName.empty() ? "Rate this game" : "Enjoying " + gameName + "?", style::kTitleSize,
                           TextAnchor::MiddleCenter, style::kGold));
  RectTransform& prompt =
      b.Rect(panel, "prompt",
             Placement::Span(Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(-48.0f, 34.0f), Vec2(0.0f, -92.0f), Vec2(0.5f, 1.0f)));
  b.Label(prompt.gameObject(), "text", "How many stars would you give it?", style::kBodySize, TextAnchor::MiddleCenter,
          style::kText);

  RectTransform& row = b.Rect(
      panel, "stars",
      Placement::At(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -140.0f), Vec2(kStarStep * kStars, kStarSize)));
  for (int i = 0; i < kStars; ++i) {
    // Centres the stars on the row: with five at a step of 100, x runs -200, -100, 0, 100, 200,
    // leaving 16 units between stars 84 wide.
    const float x = kStarStep * (static_cast<float>(i) - 0.5f * (kStars - 1));
    BuiltButton& star = stars_[static_cast<std::size_t>(i)];
    star = b.MakeButton(row.gameObject(), "star", kStarGlyph,
                        Placement::At(Vec2(0.5f), Vec2(0.5f), Vec2(x, 0.0f), Vec2(kStarSize)), style::kHeader, 56.0f);
    star.button->SetNavigation(NavigationMode::Explicit);
    // A copy for each star, since the click runs long after the loop variable is gone.
    const int stars = i + 1;
    clicks_.push_back(star.button->onClick().Connect([this, stars] { Rate(stars); }));
    frame_.TrackFocus(star);
  }
  RectTransform& rating =
      b.Rect(panel, "rating",
             Placement::Span(Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(-48.0f, 32.0f), Vec2(0.0f, -238.0f), Vec2(0.5f, 1.0f)));
  rating_.Reset(
      &b.Label(rating.gameObject(), "text", "", style::kHeadingSize, TextAnchor::MiddleCenter, style::kTextDim));

  // The two buttons' pivots face each other 12 units either side of the panel's middle, leaving a
  // gap of 24.
  notNow_ = b.MakeButton(panel, "notNow", "Not now",
                         Placement::At(Vec2(0.5f, 0.0f), Vec2(1.0f, 0.0f), Vec2(-12.0f, 28.0f), Vec2(230.0f, 64.0f)),
                         style::kButton, style::kButtonTextSize);
  submit_ = b.MakeButton(panel, "submit", "Submit",
                         Placement::At(Vec2(0.5f, 0.0f), Vec2(0.0f, 0.0f), Vec2(12.0f, 28.0f), Vec2(230.0f, 64.0f)),
                         style::kButtonStrong, style::kButtonTextSize);
  clicks_.push_back(notNow_.button->onClick().Connect([this] { NotNow(); }));
  clicks_.push_back(submit_.button->onClick().Connect([this] { Submit(); }));
  frame_.TrackFocus(notNow_);
  frame_.TrackFocus(submit_);

  // Explicit neighbours keep the focus inside the dialog: the stars in a row over the buttons
  // (see ShowRating for the way down).
  notNow_.button->SetNavigation(NavigationMode::Explicit);
  submit_.button->SetNavigation(NavigationMode::Explicit);
  notNow_.button->SetExplicitNeighbours(stars_[0].button, nullptr, nullptr, submit_.button);
  submit_.button->SetExplicitNeighbours(stars_[kStars - 1].button, nullptr, notNow_.button, nullptr);
  // shownRating_ starts at -1, so this call gets past the early return and gives the stars their
  // first neighbours and Submit its disabled state.
  ShowRating(0);
}

void ReviewDialog::ShowRating(int rating) {
  if (rating == shownRating_) return;
  shownRating_ = rating;
  for (int i = 0; i < kStars; ++i)
    stars_[static_cast<std::size_t>(i)].label->SetColor(i < rating ? style::kGold : style::kStarOff);
  rating_->SetText(RatingText(rating));
  rating_->SetColor(rating > 0 ? style::kText : style::kTextDim);
  submit_.button->SetInteractable(rating > 0);
  submit_.label->SetColor(rating > 0 ? style::kText : style::kTextDim);
  // Down from the stars goes to Submit once there is a rating to submit.
  Selectable* down = rating > 0 ? submit_.button : notNow_.button;
  // The outer stars have no neighbour on their far side, so focus does not wrap round the row.
  for (int i = 0; i < kStars; ++i) {
    Selectable* left = i > 0 ? stars_[static_cast<std::size_t>(i - 1)].button : nullptr;
    Selectable* right = i + 1 < kStars ? stars_[static_cast<std::size_t>(i + 1)].button : nullptr;
    stars_[static_cast<std::size_t>(i)].button->SetExplicitNeighbours(nullptr, down, left, right);
  }
}

void ReviewDialog::Update() {
  const LocalStoreReview::Dialog& dialog = review_.dialog();
  if (!dialog.open) {
    frame_.Close();
    return;
  }
  if (!frame_.isOpen()) {
    // Forces a full repaint before the frame shows, even when the rating equals the one shown last
    // time.
    shownRating_ = -1;
    ShowRating(dialog.rating);
    // Not now takes the first focus because Submit is disabled while the rating is 0.
    frame_.Open(notNow_.button);
  }
  ShowRating(dialog.rating);
  frame_.Update();
}

bool ReviewDialog::Rate(int stars) {
  // The result is kept before Update, which shows whatever the model now holds, so a click takes
  // effect on screen at once and a refused one changes nothing by itself.
  const bool rated = review_.SetRating(stars);
  Update();
  return rated;
}

bool ReviewDialog::Submit() {
  const bool submitted = review_.Submit();
  Update();
  return submitted;
}

bool ReviewDialog::NotNow() {
  const bool dismissed = review_.Dismiss();
  Update();
  return dismissed;
}

}  // namespace engine
