// The house-advert panel: it follows the advertising model (opens in a later frame than the
// show, shows the advert's texts and the countdown, closes when the advert finishes), its skip
// button and back key skip, and while it shows nothing below it takes pointer presses or focus.
#include "ScreensFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHitTester.h"

namespace engine::testing {
namespace {

class AdvertPanelTest : public ScreensTest {
 protected:
  AdvertPanel& panel() { return screens->advert(); }
};

TEST_F(AdvertPanelTest, the_panel_opens_after_the_show_with_the_adverts_texts_and_counts_down_to_finished) {
  // The argument is test mode; with false the test mark stays hidden.
  ReadyAdverts(false);
  hub->ads().Show();
  EXPECT_FALSE(panel().isOpen());
  Frames();
  ASSERT_TRUE(panel().isOpen());
  EXPECT_EQ(panel().headline().text(), "Facility");
  EXPECT_EQ(panel().body().text(), "Hold the labs against squads that flank through the vents.");
  EXPECT_EQ(panel().countdown().text(), "2 seconds left");
  // Only a rewarded placement has a hint; this show uses the default one.
  EXPECT_EQ(panel().hint().text(), "");
  EXPECT_FALSE(panel().testMark().activeSelf());
  EXPECT_EQ(ui.selected(), &panel().skipButton());

  Frames(2, 0.25);
  EXPECT_EQ(panel().countdown().text(), "2 seconds left");  // 1.48 s left shows as 2
  Frames(2, 0.25);
  // Seconds are rounded up, so 0.98 s reads as 1, with the singular word.
  EXPECT_EQ(panel().countdown().text(), "1 second left");
  EXPECT_NEAR(panel().countdownBar().fillAmount(), 0.5f, 0.01f);  // 0.98 s of 2 s left
  // Three steps of 0.25 s take 0.98 s down to about 0.23 s, so the advert is still running.
  Frames(3, 0.25);
  EXPECT_TRUE(panel().isOpen());
  EXPECT_TRUE(adLog.finishes().empty());
  Frames(1, 0.25);  // the countdown reaches zero at the start of this frame
  EXPECT_FALSE(panel().isOpen());
  EXPECT_FALSE(panel().frame().root().activeInHierarchy());
  // The log is read one frame after the close, which leaves time for the finish to reach the
  // listener.
  Frames();
  EXPECT_EQ(adLog.finishes(), std::vector<std::string>{"finish:default:Finished"});
}

TEST_F(AdvertPanelTest, the_countdown_runs_on_unscaled_time_while_the_game_is_paused) {
  ReadyAdverts(false);
  // A countdown on scaled time would stand still from here on and the panel would never close.
  world.time().timeScale = 0.0f;
  hub->ads().Show(Advertising::kRewardedPlacement);
  Frames();
  ASSERT_TRUE(panel().isOpen());
  EXPECT_EQ(panel().hint().text(), "Watch to the end to earn the reward");
  // 25 steps of 0.1 s make 2.5 s, more than the advert's two seconds.
  Frames(25, 0.1);
  EXPECT_FALSE(panel().isOpen());
  EXPECT_EQ(adLog.finishes(), std::vector<std::string>{"finish:rewardedVideo:Finished"});
}

// Each value runs the skip test once with a different input, and all of them have to give the same
// result.
enum class SkipWay { Click, Touch, Submit, Escape, GamepadB };

class AdvertSkipTest : public AdvertPanelTest, public ::testing::WithParamInterface<SkipWay> {};

TEST_P(AdvertSkipTest, the_skip_button_or_back_ends_the_advert_as_skipped) {
  ReadyAdverts(true);
  hub->ads().Show(Advertising::kRewardedPlacement);
  Frames();
  ASSERT_TRUE(panel().isOpen());
  switch (GetParam()) {
    case SkipWay::Click: ClickOn(panel().skipButton()); break;
    case SkipWay::Touch: {
      const Vec2 at = UiNode::Of(panel().skipButton().gameObject()).ScreenBounds().center();
      UiInput down;
      // A tap takes two frames, one with the finger down and one with it lifted. The same id and
      // position in both make them one touch on the button.
      down.AddTouch(UiTouch{3, at, UiTouchPhase::Began});
      ui.SetInput(down);
      Frames();
      UiInput up;
      up.AddTouch(UiTouch{3, at, UiTouchPhase::Ended});
      ui.SetInput(up);
      Frames();
      break;
    }
    // Needs no navigation first, as the skip button has the focus when the panel opens.
    case SkipWay::Submit: Submit(); break;
    case SkipWay::Escape: PressKey(SDL_SCANCODE_ESCAPE); break;
    case SkipWay::GamepadB: PressPad(SDL_CONTROLLER_BUTTON_B); break;
  }
  EXPECT_FALSE(panel().isOpen());
  Frames();
  // The entry holds the placement and the result, so a skipped rewarded advert cannot pass for one
  // watched to the end.
  EXPECT_EQ(adLog.finishes(), std::vector<std::string>{"finish:rewardedVideo:Skipped"});
}

INSTANTIATE_TEST_SUITE_P(Ways, AdvertSkipTest,
                         ::testing::Values(SkipWay::Click, SkipWay::Touch, SkipWay::Submit, SkipWay::Escape,
                                           SkipWay::GamepadB));

TEST_F(AdvertPanelTest, test_mode_shows_the_test_mark_and_adverts_take_turns) {
  ReadyAdverts(true);
  hub->ads().Show();
  Frames();
  EXPECT_TRUE(panel().testMark().activeInHierarchy());
  const int firstPalette = panel().art().palette();
  panel().Skip();
  // Gives the skipped advert time to finish and the next one time to become ready.
  Frames(3);
  ASSERT_TRUE(hub->ads().IsReady());
  hub->ads().Show();
  Frames();
  ASSERT_TRUE(panel().isOpen());
  EXPECT_EQ(panel().headline().text(), "Weapon skins");
  // The second advert starts from its full time and takes nothing over from the skipped one.
  EXPECT_EQ(panel().countdown().text(), "2 seconds left");
  EXPECT_NE(panel().art().palette(), firstPalette);
}

TEST_F(AdvertPanelTest, a_failed_show_never_opens_the_panel) {
  ReadyAdverts(false);
  hub->ads().SetFailShow(true);
  hub->ads().Show();
  // Several frames pass, so a panel that opened late would be noticed too.
  Frames(3);
  EXPECT_FALSE(panel().isOpen());
  EXPECT_EQ(adLog.finishes(), std::vector<std::string>{"finish:default:Failed"});
}

TEST_F(AdvertPanelTest, while_the_panel_shows_the_game_below_gets_no_clicks_and_no_focus) {
  // A game menu with a full-screen button and its own event router.
  GameObject& menu = world.CreateObject("Menu");
  Canvas& canvas = menu.AddComponent<Canvas>();
  // A high order for a game canvas; the panel still has to come out on top in the hit test below.
  canvas.SetSortingOrder(100);
  menu.AddComponent<PointerHitTester>();
  GameObject& play = world.CreateObject("Play", &menu);
  // Anchors from corner to corner with no extra size make the button fill the canvas, so a click
  // at any point would reach it.
  play.AddComponent<RectTransform>().SetAnchors(Vec2(0.0f), Vec2(1.0f));
  play.GetComponent<RectTransform>()->SetSizeDelta(Vec2(0.0f));
  play.AddComponent<UiImage>();
  Button& playButton = play.AddComponent<Button>();
  int plays = 0;
  engine::Connection listening = playButton.onClick().Connect([&plays] { ++plays; });
  EventRouter& router = world.CreateObject("EventSystem").AddComponent<EventRouter>();
  router.SetFirstSelected(&playButton);
  Frames();
  // Shows that the button does react to this point, so a count that stays at 1 later means the
  // panel blocked the click.
  ClickAt(Vec2(100.0f, 100.0f));
  ASSERT_EQ(plays, 1);

  ReadyAdverts(false);
  hub->ads().Show();
  Frames();
  ASSERT_TRUE(panel().isOpen());
  const std::optional<UiHit> hit = ui.HitTest(Vec2(100.0f, 100.0f));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->canvas, &panel().frame().canvas());
  ClickAt(Vec2(100.0f, 100.0f));  // on the backdrop
  ClickAt(Vec2(640.0f, 360.0f));  // on the panel
  // Tries to move the focus out of the panel; the submit that follows shows that it stayed on the
  // skip button.
  Navigate(NavDirection::Left);
  Submit();             // reaches the skip button, not the game's button
  EXPECT_EQ(plays, 1);  // unchanged
  EXPECT_FALSE(panel().isOpen());
  // Closing the panel hands the focus back to the game's own router, and the next click counts
  // again.
  EXPECT_EQ(ui.currentRouter(), &router);
  ClickAt(Vec2(100.0f, 100.0f));
  EXPECT_EQ(plays, 2);
}

TEST_F(AdvertPanelTest, an_advert_over_an_open_menu_keeps_the_focus_and_back_skips_it_first) {
  ReadyAdverts(false);
  hub->ads().Show();
  Frames();
  hub->games().ShowLeaderboards();  // a menu asked for while the advert runs opens under it
  Frames();
  ASSERT_TRUE(screens->leaderboards().isOpen());
  // The menu opened later, yet it must not take the focus from the advert above it.
  EXPECT_EQ(ui.currentRouter(), &panel().frame().router());
  EXPECT_EQ(ui.HitTest(Vec2(640.0f, 360.0f))->canvas, &panel().frame().canvas());
  PressKey(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(panel().isOpen());
  EXPECT_TRUE(screens->leaderboards().isOpen());
  // Only now does the menu get the focus, so the second Escape closes it.
  EXPECT_EQ(ui.currentRouter(), &screens->leaderboards().list().frame().router());
  PressKey(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(screens->anyOpen());
}

}  // namespace
}  // namespace engine::testing
