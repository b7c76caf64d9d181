/*
 * Builds the advert panel once, as a tree of labels, boxes and a skip button, then keeps it in
 * step with the advertising service's panel model by polling. Update drives everything: it closes
 * the frame when the model is closed, has Show fill in the texts when another advert is up, then
 * refreshes the countdown and the placing of the words. A skip goes to the service first and comes
 * back through the same Update, so the result shows within the click.
 */
#include "engine/services/screens/AdvertPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/services/screens/ScreenStyle.h"

namespace engine {

namespace style = screen_style;

namespace {

constexpr Vec2 kPanelSize{920.0f, 580.0f};
constexpr float kTopHeight = 56.0f;
constexpr float kBottomHeight = 112.0f;
constexpr float kInset = 24.0f;
constexpr float kHeadlineRoom = 104.0f;  // two lines of the headline at most
constexpr float kWordsGap = 14.0f;       // between headline and body

}  // namespace

AdvertPanel::AdvertPanel(World& world, LocalAdvertising& ads, std::string fallbackHeadline)
    : ads_(ads),
      fallbackHeadline_(std::move(fallbackHeadline)),
      frame_(world, "AdvertPanel", style::kAdvertOrder, kPanelSize) {
  ScreenBuilder& b = frame_.builder();
  GameObject& panel = frame_.panel();

  // Top strip: what this is, and the test mark.
  RectTransform& top = b.Rect(
      panel, "top",
      Placement::Span(Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(-2.0f * kInset, kTopHeight), Vec2(0.0f), Vec2(0.5f, 1.0f)));
  b.Label(top.gameObject(), "kind", "Advert", style::kHeadingSize, TextAnchor::MiddleLeft, style::kTextDim);
  UiImage& mark =
      b.Box(top.gameObject(), "testMark",
            Placement::At(Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(0.0f), Vec2(190.0f, 34.0f)), style::kTestMark);
  b.Label(mark.gameObject(), "text", "TEST ADVERT", style::kHeadingSize, TextAnchor::MiddleCenter,
          style::kTestMarkText);
  testMark_.Reset(&mark.gameObject());

  // Middle: the picture on the left, headline and body on the right.
  RectTransform& middle =
      b.Rect(panel, "middle",
             Placement::Span(Vec2(0.0f), Vec2(1.0f), Vec2(-2.0f * kInset, -(kTopHeight + kBottomHeight)),
                             Vec2(0.0f, 0.5f * (kBottomHeight - kTopHeight))));
  UiImage& frameBox =
      b.Box(middle.gameObject(), "picture", Placement::Span(Vec2(0.0f), Vec2(0.42f, 1.0f)), style::kHeader);
  RectTransform& picture = b.Fill(frameBox.gameObject(), "art", 3.0f);
  art_ = std::make_unique<AdvertArt>(b, picture.gameObject());
  RectTransform& words = b.Rect(middle.gameObject(), "words",
                                Placement::Span(Vec2(0.42f, 0.0f), Vec2(1.0f), Vec2(-28.0f, 0.0f), Vec2(14.0f, 0.0f)));
  // Headline and body are placed by LayOutWords, as one block in the middle of the column.
  RectTransform& headline =
      b.Rect(words.gameObject(), "headline",
             Placement::Span(Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(0.0f, kHeadlineRoom), Vec2(0.0f), Vec2(0.5f, 1.0f)));
  headline_.Reset(
      &b.Label(headline.gameObject(), "text", "", style::kTitleSize, TextAnchor::UpperLeft, style::kGold, true));
  RectTransform& body =
      b.Rect(words.gameObject(), "body",
             Placement::Span(Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(0.0f, 0.0f), Vec2(0.0f), Vec2(0.5f, 1.0f)));
  body_.Reset(&b.Label(body.gameObject(), "text", "", style::kBodySize, TextAnchor::UpperLeft, style::kText, true));
  words_.Reset(&words);
  body_->SetLineSpacing(1.15f);

  // Bottom: the countdown bar across, the countdown and the hint, the skip button.
  RectTransform& bottom = b.Rect(
      panel, "bottom",
      Placement::Span(Vec2(0.0f), Vec2(1.0f, 0.0f), Vec2(-2.0f * kInset, kBottomHeight), Vec2(0.0f), Vec2(0.5f, 0.0f)));
  UiImage& track =
      b.Box(bottom.gameObject(), "track",
            Placement::Span(Vec2(0.0f, 1.0f), Vec2(1.0f), Vec2(0.0f, 8.0f), Vec2(0.0f, -16.0f), Vec2(0.5f, 1.0f)),
            style::kHeader);
  bar_.Reset(&b.Box(track.gameObject(), "fill", Placement::Span(Vec2(0.0f), Vec2(1.0f)), style::kGold));
  bar_->SetFillMethod(ImageFill::Horizontal);
  bar_->SetFillOrigin(FillOrigin::Left);
  // Ends 240 units short of the strip's right edge, which leaves 40 clear beside the 200 wide skip
  // button. Countdown and hint share this box, one aligned to its top, the other to its bottom.
  RectTransform& countdown =
      b.Rect(bottom.gameObject(), "countdown",
             Placement::Span(Vec2(0.0f), Vec2(1.0f), Vec2(-240.0f, -56.0f), Vec2(-120.0f, -2.0f)));
  countdown_.Reset(
      &b.Label(countdown.gameObject(), "text", "", style::kButtonTextSize, TextAnchor::UpperLeft, style::kText));
  hint_.Reset(
      &b.Label(countdown.gameObject(), "hint", "", style::kHeadingSize, TextAnchor::LowerLeft, style::kTextDim));
  skip_ = b.MakeButton(bottom.gameObject(), "skip", "Skip",
                       Placement::At(Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(0.0f, 14.0f), Vec2(200.0f, 62.0f)),
                       style::kButton, style::kButtonTextSize);
  skip_.button->SetNavigation(NavigationMode::None);  // the only widget: focus stays on it
  skipClick_ = skip_.button->onClick().Connect([this] { Skip(); });
  frame_.TrackFocus(skip_);
}

void AdvertPanel::Show(const LocalAdvertising::Panel& panel) {
  shown_ = panel.advert;
  // An advert seen before is found at its old place and gets its old palette; a new one is
  // appended. Paint wraps the place at kPaletteCount, so the sixth advert looks like the first. A
  // null advert takes a place like the others.
  auto place = std::find(seen_.begin(), seen_.end(), panel.advert);
  if (place == seen_.end()) place = seen_.insert(seen_.end(), panel.advert);
  art_->Paint(static_cast<int>(place - seen_.begin()));
  headline_->SetText(panel.advert ? panel.advert->headline : fallbackHeadline_);
  body_->SetText(panel.advert ? panel.advert->body : "");
  hint_->SetText(panel.placement == Advertising::kRewardedPlacement ? "Watch to the end to earn the reward" : "");
  testMark_->SetActive(panel.testMode);
  // The time left at opening counts as a full bar, even if the first Update comes a little late.
  // The -1 makes the next ShowCountdown write its text even when the whole second equals the
  // previous advert's last one.
  startSeconds_ = panel.secondsLeft;
  shownSeconds_ = -1;
  frame_.Open(skip_.button);
}

void AdvertPanel::LayOutWords() {
  // The block's height is known only once the texts are laid out for the column's width; the
  // layouts are kept while the texts and the width stay the same.
  const float room = words_->rect().height();
  // The labels are direct children of the boxes moved here, hence the step to the parent; an
  // object put between the two would be moved instead.
  RectTransform& headline = *headline_->gameObject().parent()->GetComponent<RectTransform>();
  RectTransform& body = *body_->gameObject().parent()->GetComponent<RectTransform>();
  const float headlineHeight = headline_->layout().size().y;
  const float bodyHeight = body_->text().empty() ? 0.0f : body_->layout().size().y;
  const float block = headlineHeight + (bodyHeight > 0.0f ? kWordsGap + bodyHeight : 0.0f);
  // With 412 units of room, a headline of 40 and a body of 100, the block is 154 high and starts
  // 129 down; the body starts at 183 and gets the remaining 229. A block taller than the column
  // starts at its top, not above it.
  const float top = std::max(0.0f, 0.5f * (room - block));
  headline.SetAnchoredPosition(Vec2(0.0f, -top));
  const float bodyTop = top + headlineHeight + kWordsGap;
  body.SetAnchoredPosition(Vec2(0.0f, -bodyTop));
  body.SetSizeDelta(Vec2(0.0f, std::max(room - bodyTop, 0.0f)));
}

void AdvertPanel::ShowCountdown(double secondsLeft) {
  // With 5 seconds at the start and 4.2 left the bar is 0.84 full, while the text, rounded up,
  // still says 5 seconds. A start of zero gives an empty bar instead of a division by zero.
  bar_->SetFillAmount(startSeconds_ > 0.0 ? static_cast<float>(secondsLeft / startSeconds_) : 0.0f);
  const int seconds = static_cast<int>(std::ceil(secondsLeft));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  std::array<char, 48> buffer;
  const auto end =
      fmt::format_to_n(buffer.data(), buffer.size(), "{} {} left", seconds, seconds == 1 ? "second" : "seconds");
  // format_to_n writes no terminator and reports the length of the uncut text, so the view takes
  // its length from here, limited to the buffer.
  countdown_->SetText(std::string_view(buffer.data(), std::min(end.size, buffer.size())));
}

void AdvertPanel::Update() {
  const LocalAdvertising::Panel& panel = ads_.panel();
  if (!panel.open) {
    frame_.Close();
    shown_ = nullptr;
    return;
  }
  // An advert without content is null, the same as a cleared shown_, so only the test for a closed
  // frame catches it. Show must come before ShowCountdown, which divides by the startSeconds_ it
  // stores.
  if (!frame_.isOpen() || panel.advert != shown_) Show(panel);
  ShowCountdown(panel.secondsLeft);
  frame_.Update();
  LayOutWords();
}

bool AdvertPanel::Skip() {
  const bool skipped = ads_.Skip();
  Update();
  return skipped;
}

}  // namespace engine
