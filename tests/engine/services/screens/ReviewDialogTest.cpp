// The rating dialog: it follows the review model (opens with the launch, closes when the player
// leaves it), its star buttons set the rating, Submit and Not now reach the model, and it works
// from the keyboard and gamepad as well as by clicks.
#include "ScreensFixture.h"
#include "engine/services/screens/ScreenStyle.h"

namespace engine::testing {
namespace {

class ReviewDialogTest : public ScreensTest {
 protected:
  ReviewDialog& dialog() { return screens->review(); }
  // How many stars are drawn lit.
  int LitStars() {
    int n = 0;
    for (int i = 0; i < ReviewDialog::kStars; ++i)
      if (dialog().starGlyph(i).color() == screen_style::kGold) ++n;
    return n;
  }
};

TEST_F(ReviewDialogTest, the_dialog_opens_with_the_launch_and_a_star_click_sets_the_rating) {
  auto request = hub->review().RequestReviewFlow({});
  Frames();
  launch = hub->review().LaunchReviewFlow(request->info(), {});
  EXPECT_FALSE(dialog().isOpen());
  Frames();
  ASSERT_TRUE(dialog().isOpen());
  EXPECT_EQ(dialog().question().text(), "Enjoying Squadfall?");
  EXPECT_EQ(dialog().ratingText().text(), "Choose a rating");
  EXPECT_FALSE(dialog().submitButton().interactable());
  EXPECT_EQ(ui.selected(), &dialog().notNowButton());

  ClickOn(dialog().star(3));
  EXPECT_EQ(hub->review().dialog().rating, 4);
  EXPECT_EQ(dialog().ratingText().text(), "4 of 5 stars");
  EXPECT_EQ(LitStars(), 4);
  EXPECT_TRUE(dialog().submitButton().interactable());
  ClickOn(dialog().star(1));
  EXPECT_EQ(hub->review().dialog().rating, 2);
  EXPECT_EQ(LitStars(), 2);
}

TEST_F(ReviewDialogTest, submit_keeps_the_rating_and_the_launch_completes_in_a_later_frame) {
  OpenReview();
  ClickOn(dialog().star(4));
  ClickOn(dialog().submitButton());
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_EQ(hub->review().lastRating(), 5);
  EXPECT_FALSE(launch->IsDone());
  Frames();
  EXPECT_TRUE(launch->succeeded());
}

TEST_F(ReviewDialogTest, submit_does_nothing_before_a_star_is_chosen) {
  OpenReview();
  ClickOn(dialog().submitButton());
  EXPECT_TRUE(dialog().isOpen());
  EXPECT_TRUE(hub->review().dialog().open);
}

enum class LeaveWay { NotNowClick, Escape, GamepadB };

class ReviewLeaveTest : public ReviewDialogTest, public ::testing::WithParamInterface<LeaveWay> {};

TEST_P(ReviewLeaveTest, not_now_and_back_leave_without_a_rating) {
  OpenReview();
  ClickOn(dialog().star(2));
  switch (GetParam()) {
    case LeaveWay::NotNowClick: ClickOn(dialog().notNowButton()); break;
    case LeaveWay::Escape: PressKey(SDL_SCANCODE_ESCAPE); break;
    case LeaveWay::GamepadB: PressPad(SDL_CONTROLLER_BUTTON_B); break;
  }
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_FALSE(hub->review().dialog().open);
  EXPECT_EQ(hub->review().lastRating(), 0);
  Frames();
  EXPECT_TRUE(launch->succeeded());
}

INSTANTIATE_TEST_SUITE_P(Ways, ReviewLeaveTest,
                         ::testing::Values(LeaveWay::NotNowClick, LeaveWay::Escape, LeaveWay::GamepadB));

TEST_F(ReviewDialogTest, the_keyboard_or_gamepad_rates_and_submits_without_leaving_the_dialog) {
  OpenReview();
  Navigate(NavDirection::Up);  // from Not now to the first star
  EXPECT_EQ(ui.selected(), &dialog().star(0));
  Navigate(NavDirection::Left);  // nothing further left: the focus stays in the dialog
  EXPECT_EQ(ui.selected(), &dialog().star(0));
  Navigate(NavDirection::Right);
  Navigate(NavDirection::Right);
  Submit();
  EXPECT_EQ(hub->review().dialog().rating, 3);
  Navigate(NavDirection::Down);  // to Submit, now that there is a rating
  EXPECT_EQ(ui.selected(), &dialog().submitButton());
  Submit();
  EXPECT_FALSE(dialog().isOpen());
  EXPECT_EQ(hub->review().lastRating(), 3);
}

TEST_F(ReviewDialogTest, a_dialog_answered_from_code_closes_the_screen) {
  OpenReview();
  hub->review().SetRating(1);
  Frames();
  EXPECT_EQ(dialog().ratingText().text(), "1 of 5 stars");
  hub->review().Dismiss();
  Frames();
  EXPECT_FALSE(dialog().isOpen());
}

}  // namespace
}  // namespace engine::testing
