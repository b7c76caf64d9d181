// The leaderboards and achievements menus: opened by the game services in a later frame, the
// rows the services' models give (catalog order, bests with the day first reached, unlocks with
// their day), scrolling to the focused row, and closing by the back button, Escape and B.
#include "ScreensFixture.h"
#include "engine/core/Log.h"
#include "engine/services/DateText.h"
#include "engine/ui/Button.h"

namespace engine::testing {
namespace {

// Joins each row into one "title | value | detail" string, so that a single comparison covers the
// texts and order of the whole list and a failure prints the rows.
std::vector<std::string> RowTexts(const ListScreen& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.rowCount(); ++i) {
    const ListScreen::Row& row = list.row(i);
    out.push_back(row.title->text() + " | " + row.value->text() + " | " + row.detail->text());
  }
  return out;
}

class MenuScreensTest : public ScreensTest {};

TEST_F(MenuScreensTest, leaderboards_open_in_a_later_frame_with_each_worlds_best_and_the_day_it_was_first_reached) {
  // Passes an empty callback, as the results are checked through the menu's rows.
  auto submit = [this](const char* board, int round) { hub->games().SubmitScore(board, round, {}); };
  submit("Surface", 9);
  // Surface gets 9 on day 0, 14 on day 2, then 14 and 11 on day 5, so its best is dated day 2.
  clock += 2 * kDay;
  submit("Surface", 14);
  const std::int64_t bestDay = clock;
  clock += 3 * kDay;
  submit("Surface", 14);  // equalling the best keeps the day it was first reached
  submit("Surface", 11);
  submit("Simulation", 4);
  // Lets the submissions complete before the menu is asked for.
  Frames();

  hub->games().ShowLeaderboards();
  EXPECT_FALSE(screens->leaderboards().isOpen());
  Frames();
  ASSERT_TRUE(screens->leaderboards().isOpen());
  const ListScreen& list = screens->leaderboards().list();
  EXPECT_EQ(list.title().text(), "Leaderboards");
  // Rows follow the catalog, not the order of play: Surface was submitted first and comes last.
  // The expected dates go through LocalDateText as well, so the test holds in any time zone.
  EXPECT_EQ(RowTexts(list), (std::vector<std::string>{
                                "Simulation | 4 | " + LocalDateText(clock),
                                "Facility | \xE2\x80\x94 | Not played yet",
                                "Surface | 14 | " + LocalDateText(bestDay),
                            }));
  EXPECT_TRUE(list.row(0).rect->gameObject().activeInHierarchy());
  EXPECT_FALSE(list.emptyText().gameObject().activeInHierarchy());
  // The screen takes the keyboard and gamepad focus, on its back button.
  EXPECT_EQ(ui.selected(), &list.backButton());
}

TEST_F(MenuScreensTest, achievements_show_each_unlock_with_its_day_and_count_them) {
  hub->games().UnlockAchievement("PistolOnly");
  const std::int64_t unlockDay = clock;
  clock += kDay;
  hub->games().UnlockAchievement("PistolOnly");  // a second unlock keeps the first day
  hub->games().ShowAchievements();
  // One frame is enough for both unlocks and the menu, which already shows the unlock when it
  // opens.
  Frames();
  ASSERT_TRUE(screens->achievements().isOpen());
  const ListScreen& list = screens->achievements().list();
  EXPECT_EQ(RowTexts(list), (std::vector<std::string>{
                                "Simulation Master | Locked | \xE2\x80\x94",
                                "Never Healed | Locked | \xE2\x80\x94",
                                "Pistol Only | Unlocked | " + LocalDateText(unlockDay),
                            }));
  // The repeated unlock is not counted twice.
  EXPECT_EQ(list.summary().text(), "1 of 3 unlocked");
  EXPECT_NE(list.row(2).icon->color(), list.row(0).icon->color());  // lit and grey badges
}

TEST_F(MenuScreensTest, a_screen_reads_the_models_again_each_time_it_opens) {
  hub->games().ShowAchievements();
  Frames();
  screens->Back();
  // Unlocked while the menu is closed, so rows kept from the first opening would still say Locked.
  hub->games().UnlockAchievement("NoHeal");
  hub->games().ShowAchievements();
  Frames();
  EXPECT_EQ(screens->achievements().list().summary().text(), "1 of 3 unlocked");
  EXPECT_EQ(screens->achievements().list().row(1).value->text(), "Unlocked");
}

TEST_F(MenuScreensTest, opening_one_menu_closes_the_other) {
  hub->games().ShowLeaderboards();
  Frames();
  hub->games().ShowAchievements();
  Frames();
  EXPECT_FALSE(screens->leaderboards().isOpen());
  EXPECT_TRUE(screens->achievements().isOpen());
  EXPECT_EQ(ui.selected(), &screens->achievements().list().backButton());
}

// Each value runs the closing test once with a different input.
enum class BackWay { Click, Submit, Escape, AndroidBack, GamepadB };

class MenuBackTest : public MenuScreensTest, public ::testing::WithParamInterface<BackWay> {};

TEST_P(MenuBackTest, the_back_button_escape_and_gamepad_b_close_the_menu_and_give_the_focus_back) {
  GameObject& menu = world.CreateObject("EventSystem");
  // Created before the menu opens, so that there is a router to give the focus back to.
  EventRouter& gameRouter = menu.AddComponent<EventRouter>();
  hub->games().ShowLeaderboards();
  Frames();
  ASSERT_TRUE(screens->leaderboards().isOpen());
  EXPECT_NE(ui.currentRouter(), &gameRouter);
  switch (GetParam()) {
    case BackWay::Click: ClickOn(screens->leaderboards().list().backButton()); break;
    case BackWay::Submit: Submit(); break;  // the back button has the focus
    case BackWay::Escape: PressKey(SDL_SCANCODE_ESCAPE); break;
    // The scancode SDL uses for the Android back key.
    case BackWay::AndroidBack: PressKey(SDL_SCANCODE_AC_BACK); break;
    case BackWay::GamepadB: PressPad(SDL_CONTROLLER_BUTTON_B); break;
  }
  EXPECT_FALSE(screens->leaderboards().isOpen());
  // Being closed is not enough: the menu's objects must be inactive too, or they could still be
  // drawn.
  EXPECT_FALSE(screens->leaderboards().list().frame().root().activeInHierarchy());
  EXPECT_EQ(ui.currentRouter(), &gameRouter);
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuBackTest,
                         ::testing::Values(BackWay::Click, BackWay::Submit, BackWay::Escape, BackWay::AndroidBack,
                                           BackWay::GamepadB));

TEST_F(MenuScreensTest, back_keys_pressed_while_nothing_is_open_do_nothing_later) {
  PressKey(SDL_SCANCODE_ESCAPE);
  PressPad(SDL_CONTROLLER_BUTTON_B);
  hub->games().ShowLeaderboards();
  // A back press remembered from before would close the menu during these frames.
  Frames(3);
  EXPECT_TRUE(screens->leaderboards().isOpen());
}

TEST_F(MenuScreensTest, a_long_list_scrolls_the_focused_row_into_view) {
  // A phone-sized screen and twenty leaderboards: far more rows than fit.
  ui.SetScreenSize(Vec2(844.0f, 390.0f));
  // The order matters. The screens use the hub, so they go first, and the ad log is taken off the
  // hub while it still exists.
  screens.reset();
  hub->ads().RemoveListener(&adLog);
  // Starts from the fixture's settings and replaces only the leaderboards.
  ServiceHub::Settings settings = HubSettings(&clock);
  settings.games.leaderboards.clear();
  for (int i = 0; i < 20; ++i)
    settings.games.leaderboards.push_back({"Board" + std::to_string(i), "Arena " + std::to_string(i + 1)});
  // Emptied before the new hub is built. A plain assignment would construct the new one while the
  // old one still had the same directory open.
  hub.reset();
  hub = std::make_unique<ServiceHub>(world, dir.path(), settings);
  screens = std::make_unique<ServiceScreens>(ui, *hub, ServiceScreens::Settings{});
  hub->ads().AddListener(&adLog);

  hub->games().ShowLeaderboards();
  Frames();
  const ListScreen& list = screens->leaderboards().list();
  ASSERT_EQ(list.rowCount(), 20);
  // A row counts as in view only if it fits whole, top and bottom, with half a unit allowed for
  // rounding.
  auto inView = [&list](int row) {
    const UiRect view = list.viewport().screenRect();
    const UiRect rect = list.row(row).rect->screenRect();
    return rect.min.y >= view.min.y - 0.5f && rect.max.y <= view.max.y + 0.5f;
  };
  EXPECT_TRUE(inView(0));
  EXPECT_FALSE(inView(19));
  // 1 is the top of the list and 0 the bottom.
  EXPECT_FLOAT_EQ(list.scrollView().verticalNormalizedPosition(), 1.0f);
  // The first press goes from the back button to row 0 and the other 19 reach row 19.
  for (int i = 0; i < 20; ++i) Navigate(NavDirection::Down);  // the back button, then every row
  EXPECT_EQ(ui.selected(), list.row(19).widget.get());
  EXPECT_TRUE(inView(19));
  EXPECT_FALSE(inView(0));
  EXPECT_NEAR(list.scrollView().verticalNormalizedPosition(), 0.0f, 0.01f);  // at the bottom
  // 19 presses lead from row 19 back to row 0; the one after that reaches the back button.
  for (int i = 0; i < 19; ++i) Navigate(NavDirection::Up);
  EXPECT_EQ(ui.selected(), list.row(0).widget.get());
  EXPECT_TRUE(inView(0));
  Navigate(NavDirection::Up);
  EXPECT_EQ(ui.selected(), &list.backButton());
}

TEST_F(MenuScreensTest, an_empty_catalog_says_so_instead_of_showing_rows) {
  screens.reset();
  hub->ads().RemoveListener(&adLog);
  hub.reset();
  // Default settings name no leaderboards, which gives the empty list. The old screens and hub
  // were taken down first, in the same order as for the long list.
  hub = std::make_unique<ServiceHub>(world, dir.path(), ServiceHub::Settings{});
  screens = std::make_unique<ServiceScreens>(ui, *hub, ServiceScreens::Settings{});
  hub->ads().AddListener(&adLog);
  hub->games().ShowLeaderboards();
  Frames();
  const ListScreen& list = screens->leaderboards().list();
  EXPECT_EQ(list.rowCount(), 0);
  EXPECT_TRUE(list.emptyText().gameObject().activeInHierarchy());
  EXPECT_EQ(list.emptyText().text(), "No leaderboards yet");
}

TEST_F(MenuScreensTest, the_screens_survive_a_scene_being_unloaded) {
  hub->games().ShowLeaderboards();
  Frames();
  // The open menu has to outlive the scene, so its objects must not be unloaded with it.
  world.UnloadSceneNow(scene);
  world.CreateScene("Arena", 3);
  Frames();
  EXPECT_TRUE(screens->leaderboards().isOpen());
  // Input has to reach the menu after the scene change as well, not just leave it visible.
  PressKey(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(screens->leaderboards().isOpen());
}

TEST_F(MenuScreensTest, without_the_screens_the_service_logs_that_no_screen_is_shown) {
  // The hub lives on, so the destroyed screens must no longer be its presenter when the next
  // request comes.
  screens.reset();
  LogCapture log;
  // Keeps the expected message off the console; the capture still receives it.
  SetConsoleLogging(false);
  hub->games().ShowLeaderboards();
  Frames();
  // Switched back on before the checks, because a failed ASSERT leaves the test at once and would
  // keep the console silent for later tests.
  SetConsoleLogging(true);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("no screen presenter"), std::string::npos);
}

}  // namespace
}  // namespace engine::testing
