// The shipped menus and screens, loaded headless through the real content and pressed through as
// a player would: the splash, the main menu's tiles, settings and focus, the loading overlay, the
// round-start and round-end screens, and the game-over object from the arena to the main menu.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/services/ServiceHub.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventRouter.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/common/GamePrefs.h"
#include "game/economy/AnimatedEnd.h"
#include "game/economy/CashManager.h"
#include "game/economy/EndOfGameXP.h"
#include "game/economy/PowerupItem.h"
#include "game/economy/PowerupManager.h"
#include "game/economy/XPManager.h"
#include "game/economy/ZoneRating.h"
#include "game/input/CustomControlsSettings.h"
#include "game/input/GamepadRumble.h"
#include "game/run/InstanceSessionManager.h"
#include "game/session/ContinueMenu.h"
#include "game/session/LoadingScreen.h"
#include "game/session/RoundStartSequence.h"
#include "game/session/SessionManager.h"
#include "game/ui/MusicManager.h"

namespace app_testing {
namespace {

constexpr const char* kScreens = "Templates/Menus HUD UI/";

// Each test runs on a driver of its own, but no scene is entered here, so a test enters its scene
// before it spawns or looks up anything. SessionManager::currentRound is static and is not reset
// by the fixture; a test that expects a certain round sets it first.
class ShippedMenusTest : public ::testing::Test {
 protected:
  ShippedMenusTest() : driver(GameStack::Display::Headless, std::string("menus-") + CurrentTestName()) {}

  // Static because the constructor calls it while the driver is still being built. GoogleTest sets
  // the current test before it constructs the fixture, so the pointer is valid there; outside a
  // running test it would be null.
  static std::string CurrentTestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
  engine::World& world() { return driver.world(); }

  engine::Button* ButtonCaptioned(const std::string& caption) { return driver.ButtonCaptioned(caption); }
  // Asks for the current router on every call, because a spawned screen can take the input over
  // from the scene's router. Null means either no router or nothing selected.
  engine::Selectable* Focused() {
    engine::EventRouter* router = engine::EventRouter::Current(world());
    return router ? router->selected() : nullptr;
  }
  // Returns null when the template does not load, so callers assert on the result. The copy goes
  // into the world as it is now, so the scene has to be entered first.
  engine::GameObject* SpawnScreen(const char* name) {
    engine::GameObject* screen = driver.game()->content().LoadTemplate(std::string(kScreens) + name);
    return screen ? world().Spawn(*screen) : nullptr;
  }

  GameDriver driver;
};

TEST_F(ShippedMenusTest, TheSplashHandsOverToTheMenuAfterTwoSecondsWithTheFocusOnPlay) {
  // Captures from before the splash loads, so a line logged by the splash, the hand-over or the
  // menu fails the last check. That check's message calls front() only on failure, when there is
  // at least one line.
  engine::LogCapture log;
  ASSERT_TRUE(driver.game()->EnterScene("Start"));
  // Together with the wait below this brackets the hand-over: still scene 0 at 1.8 s, and scene
  // 24, the main menu, by about 2.8 s.
  driver.Seconds(1.8);
  EXPECT_EQ(driver.sceneIndex(), 0);
  ASSERT_TRUE(driver.Until([&] { return driver.sceneIndex() == 24; }, 1.0));
  driver.Seconds(1.0);
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused(), driver.FindButton("PlayGame"));
  // Signed in by the menu: the working leaderboard button replaces its greyed look-alike.
  ASSERT_NE(ButtonCaptioned("LEADERBOARDS"), nullptr);
  EXPECT_TRUE(ButtonCaptioned("LEADERBOARDS")->IsInteractable());
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(ShippedMenusTest, WorldTilesShowTheStoredBestRoundsStarsAndTheLeaderboardBadge) {
  // The stored bests and the board's score are in place before the menu scene is entered, so the
  // tiles find them whenever they read them.
  engine::PrefStore& prefs = GamePrefs();
  prefs.SetInt("Surface", 9);
  prefs.SetInt("Ruin", 12);
  engine::LocalGameServices& games = driver.game()->services().games();
  games.SignIn({});
  driver.Frames(1);
  games.SubmitScore("Surface", 9, {});
  driver.Frames(1);
  ASSERT_TRUE(driver.game()->EnterScene("MainMenu"));
  driver.Seconds(1.0);

  std::vector<ZoneRating*> tiles;
  world().FindAll(tiles);
  ASSERT_EQ(tiles.size(), 5u);
  struct Expected {
    const char* world;
    const char* best;
    int stars;
    bool badge;
  };
  // Simulation has nothing stored and must show 0 and no stars. Ruin has the higher best, 12, but
  // only Surface was submitted to the leaderboard, so only Surface earns a badge.
  for (const Expected& e :
       {Expected{"Simulation", "0", 0, false}, Expected{"Surface", "9", 4, true}, Expected{"Ruin", "12", 5, false}}) {
    SCOPED_TRACE(e.world);
    ZoneRating* tile = nullptr;
    for (ZoneRating* t : tiles)
      if (t->worldName == e.world) tile = t;
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->highestRoundText->text(), e.best);
    int shown = 0;
    for (const auto& star : tile->stars) shown += star->activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, e.stars);
    // The only player of the local board is its first: the Top 3 badge, and no other.
    int badgesShown = 0;
    // rfind with position 0 is a prefix test, so every direct child whose name starts with "Top"
    // is counted. Counting them all catches a second badge left on beside the right one.
    for (const auto& child : tile->gameObject().children())
      if (child->name().rfind("Top", 0) == 0 && child->activeSelf()) ++badgesShown;
    EXPECT_EQ(badgesShown, e.badge ? 1 : 0);
    if (e.badge) {
      EXPECT_TRUE(tile->gameObject().transform().Find("Top3")->gameObject().activeSelf());
    }
  }

  auto* worlds = world().FindFirst<InstanceSessionManager>();
  ASSERT_NE(worlds, nullptr);
  ASSERT_TRUE(driver.Press("SetSessionManager", 3));
  EXPECT_EQ(worlds->intendedSessionManager, 3);
  EXPECT_EQ(worlds->managerText->text(), "Space");
  EXPECT_FLOAT_EQ(worlds->managerText->fadeAlpha(), 1.0f) << "the selected world's name is shown";
  EXPECT_FLOAT_EQ(worlds->managerBackground->fadeAlpha(), 0.0f) << "the title card waits, transparent";
}

// Music stored off: the menu starts silent; the settings show it off, and switching it on there
// starts the music, audible. High resolution, bloom and rumble start at their defaults (off, on,
// on); rumble switched off stays off when the menu comes back.
TEST_F(ShippedMenusTest, SettingsStoreEachToggleAndSwitchingTheMusicOnStartsItAudible) {
  engine::PrefStore& prefs = GamePrefs();
  // Stored before the scene is entered, so the menu comes up with the music already off.
  prefs.SetInt("Music", 0);
  ASSERT_TRUE(driver.game()->EnterScene("MainMenu"));
  driver.Frames(5);
  engine::AudioSource* musicSource = nullptr;
  std::vector<engine::AudioSource*> sources;
  world().FindAll(sources);  // active ones only: the music object is off
  // Only a looping source that is playing counts as music; a one-shot sound may play without
  // failing this.
  for (engine::AudioSource* source : sources) EXPECT_FALSE(source->loop && source->IsPlaying()) << "no music";
  engine::Button* open = ButtonCaptioned("SETTINGS");
  ASSERT_NE(open, nullptr);
  open->Press();
  driver.Frames(2);
  EXPECT_EQ(ButtonCaptioned("PLAY"), nullptr) << "the menu makes way for the settings";
  ASSERT_NE(Focused(), nullptr);
  EXPECT_EQ(Focused(), ButtonCaptioned("BACK"));

  std::vector<CustomControlsSettings*> settings;
  world().FindAll(settings);
  ASSERT_EQ(settings.size(), 4u);
  // Music is off because of the 0 stored above; the other three keys are not written by this test
  // and show their defaults.
  const struct {
    const char* key;
    bool shownOn;
  } expected[] = {{"Music", false}, {"HD", false}, {"FX", true}, {"Rumble", true}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.key);
    CustomControlsSettings* setting = nullptr;
    for (CustomControlsSettings* s : settings)
      if (s->key == e.key) setting = s;
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->controlsToggle->isOn(), e.shownOn);
    setting->controlsToggle->OnPointerClick();
    // The click must store the opposite of what was shown: Music goes from off to 1, FX from on to
    // 0. The fallback of -1 matches neither, so a toggle that stores nothing fails.
    EXPECT_EQ(prefs.GetInt(e.key, -1), e.shownOn ? 0 : 1);
  }
  driver.Frames(2);
  ASSERT_TRUE(MusicManager::music) << "the music player started when its object came on";
  musicSource = MusicManager::music->musicSource.get();
  ASSERT_NE(musicSource, nullptr);
  EXPECT_TRUE(musicSource->IsPlaying());
  EXPECT_FALSE(musicSource->mute);

  ButtonCaptioned("BACK")->Press();
  driver.Frames(2);
  EXPECT_NE(ButtonCaptioned("PLAY"), nullptr);
  EXPECT_EQ(Focused(), ButtonCaptioned("SETTINGS")) << "the focus comes back where the player left";

  EXPECT_FALSE(GamepadRumble::Enabled()) << "the player's rumble reads the stored choice";
  ASSERT_TRUE(driver.game()->EnterScene("MainMenu"));
  driver.Frames(5);
  ButtonCaptioned("SETTINGS")->Press();
  driver.Frames(2);
  // The pointers collected earlier belong to the menu that the second EnterScene replaced, so they
  // are dropped before the new menu's settings are gathered.
  settings.clear();
  world().FindAll(settings);
  bool rumbleShown = false;
  for (CustomControlsSettings* s : settings)
    if (s->key == "Rumble") rumbleShown = s->controlsToggle->isOn();
  EXPECT_FALSE(rumbleShown) << "rumble switched off is shown off on the next visit";
}

TEST_F(ShippedMenusTest, TheLoadingOverlayIsTheShippedTemplateAndCoversEveryScreen) {
  ASSERT_TRUE(driver.game()->EnterScene("MainMenu"));
  // Puts a second full screen beside the menu, so that the overlay's order is compared with a
  // spawned screen's canvas as well as the scene's own.
  ASSERT_NE(SpawnScreen("RoundEnd"), nullptr);
  driver.Frames(1);
  LoadingScreen::SpawnLoadingScreen();
  driver.Frames(1);
  LoadingScreen* overlay = world().FindFirst<LoadingScreen>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->text->text(), "LOADING..");
  const int order = overlay->gameObject().GetComponent<engine::Canvas>()->sortingOrder();
  std::vector<engine::Canvas*> canvases;
  world().FindAll(canvases);
  // The overlay's own canvas is left out because the comparison is strict and it would fail
  // against itself. A tie with another canvas fails too.
  for (engine::Canvas* canvas : canvases)
    if (&canvas->gameObject() != &overlay->gameObject()) {
      EXPECT_LT(canvas->sortingOrder(), order);
    }
}

TEST_F(ShippedMenusTest, TheRoundStartShowsTheRoundThenLetsPlayBeginAsFightAppears) {
  ASSERT_TRUE(driver.game()->EnterScene("World0_2"));
  // Set before the screen is spawned, since the caption is built from it.
  SessionManager::currentRound = 7;
  double playAt = -1.0;
  int plays = 0;
  // OnPlay is static and the handler captures locals by reference, so it is disconnected before
  // the test returns.
  engine::Connection connection = RoundStartSequence::OnPlay.Connect([&] {
    playAt = world().time().time;
    ++plays;
  });
  const double start = world().time().time;
  engine::GameObject* screen = SpawnScreen("RoundStart");
  ASSERT_NE(screen, nullptr);
  driver.Seconds(0.5);
  std::vector<engine::Text*> texts;
  world().FindAll(texts);
  bool roundShown = false;
  // The right text is not enough: half a second in, the caption must also be more than half faded
  // in.
  for (engine::Text* t : texts) roundShown = roundShown || (t->text() == "Round 7" && t->fadeAlpha() > 0.5f);
  EXPECT_TRUE(roundShown);
  // Brings the total to 5.3 s after the spawn, well past the start of play at 2.6 s, so a second
  // OnPlay would be counted and the screen has time to remove itself.
  driver.Seconds(4.8);
  connection.Disconnect();
  EXPECT_EQ(plays, 1);
  EXPECT_NEAR(playAt - start, 2.6, 0.05) << "after the round caption and the emblem";
  EXPECT_EQ(world().FindFirst<RoundStartSequence>(), nullptr) << "the screen removes itself";
}

TEST_F(ShippedMenusTest, TheRoundEndOffersEveryPerkOnceAndGivesTheFocusBackToContinue) {
  ASSERT_TRUE(driver.game()->EnterScene("PostGame"));  // a scene with an event router of its own
  // The session stands in for the arena's and holds the cash and the perks. It is filled before
  // the screen spawns because the offers' prices depend on the cash and the round.
  engine::GameObject& session = world().CreateObject("session");
  auto& cash = session.AddComponent<CashManager>();
  session.AddComponent<PowerupManager>().roundMultiplier = 1;
  cash.cash = 5000;
  SessionManager::currentRound = 5;
  // Looked up before the screen exists, so this is surely the scene's own router object and not
  // one that came with the screen.
  engine::GameObject* levelRouter = world().FindByName("EventSystem");
  ASSERT_NE(levelRouter, nullptr);
  engine::GameObject* screen = SpawnScreen("RoundEnd");
  ASSERT_NE(screen, nullptr);
  driver.Frames(2);
  EXPECT_FALSE(levelRouter->activeSelf()) << "the screen takes over the level's input";
  engine::Button* continueButton = ButtonCaptioned("CONTINUE");
  ASSERT_NE(continueButton, nullptr);
  EXPECT_EQ(Focused(), continueButton);

  std::vector<PowerupItem*> offers;
  world().FindAll(offers);
  // A set counts distinct kinds, so its size reaches kPowerupCount only when each kind is on
  // offer.
  std::set<Powerups> offered;
  PowerupItem* multiplier = nullptr;
  for (PowerupItem* offer : offers) {
    offered.insert(offer->powerup);
    EXPECT_EQ(offer->costText->text(), "$" + std::to_string(offer->cost));
    if (offer->powerup == Powerups::Investment) {
      EXPECT_EQ(offer->cost, 5000) << "all the cash";
    } else {
      // The bound is 1450, which leaves 50 of slack below the round's surcharge whatever the base
      // price is.
      EXPECT_GE(offer->cost, 1500 - 50) << "round 5 adds 1500 to every base price";
    }
    if (offer->powerup == Powerups::Multiplier) multiplier = offer;
  }
  EXPECT_EQ(offered.size(), static_cast<std::size_t>(kPowerupCount));
  ASSERT_NE(multiplier, nullptr);

  // Buying through the card the player presses.
  engine::Button* card = multiplier->buyButton->GetComponent<engine::Button>();
  ASSERT_NE(card, nullptr);
  // Moves the focus onto the card first. Otherwise it would still be on CONTINUE from the start,
  // and the later focus check would prove nothing.
  card->Select();
  // Copied before the purchase, so the expected cash does not depend on what buying does to the
  // offer.
  const int price = multiplier->cost;
  card->Press();
  driver.Frames(1);
  EXPECT_EQ(CashManager::Cash(), 5000 - price);
  EXPECT_TRUE(PowerupManager::GetPowerupStatus(Powerups::Multiplier));
  EXPECT_FALSE(multiplier->buyButton->activeInHierarchy()) << "a bought offer hides its card";
  EXPECT_EQ(Focused(), continueButton) << "the focus is back on continue";

  int continues = 0;
  engine::Connection connection = ContinueMenu::Continue.Connect([&] { ++continues; });
  // No frame runs between the press and the count, so Continue has to be raised within the press
  // itself.
  continueButton->Press();
  connection.Disconnect();
  EXPECT_EQ(continues, 1);
}

// The game-over object from the arena: "GAME OVER" until the overlay covers it, then in the
// post-game scene the stars of round 12, the map bar over level 1 and the skin bar over levels 5
// to 10 with their teasers, and at last the main menu.
TEST_F(ShippedMenusTest, GameOverPlaysTheStarsThenBothBarsWithTheirTeasersThenLetsTheMenuIn) {
  // The stored 50000 and the 70000 earned below make the 120000 expected one frame after the
  // game-over object appears.
  GamePrefs().SetInt("XP", 50000);
  ASSERT_TRUE(driver.game()->EnterScene("World0_2"));
  engine::GameObject& session = world().CreateObject("session");
  session.AddComponent<XPManager>().earnedXP = 70000;
  SessionManager::currentRound = 12;
  engine::GameObject* gameOver = SpawnScreen("GameOver");
  ASSERT_NE(gameOver, nullptr);
  driver.Frames(1);
  EXPECT_EQ(GamePrefs().GetInt("XP"), 120000) << "stored at once";
  engine::Transform* bannerAt = gameOver->transform().Find("Banner");
  ASSERT_NE(bannerAt, nullptr);
  engine::GameObject* banner = &bannerAt->gameObject();
  EXPECT_TRUE(banner->activeInHierarchy());
  driver.Seconds(3.1);
  EXPECT_FALSE(banner->activeInHierarchy()) << "hidden under the loading overlay";
  // The earned experience is already stored by now. With the session and its XPManager gone, the
  // post-game scene has to manage without them; the round survives in the static currentRound.
  world().Destroy(&session);
  driver.scenes().LoadSceneAsync(SessionManager::windDownScene);

  ASSERT_TRUE(driver.Until([&] { return world().FindFirst<AnimatedEnd>() != nullptr; }, 1.0));
  AnimatedEnd* stars = world().FindFirst<AnimatedEnd>();
  EXPECT_EQ(stars->roundNumber->text(), "12");
  // Time for all the stars to pop in one after another; round 12 earns five, as it does on the
  // Ruin tile.
  driver.Seconds(4.6);
  int starsShown = 0;
  for (const auto& star : stars->stars) starsShown += star->activeInHierarchy() ? 1 : 0;
  EXPECT_EQ(starsShown, 5);

  EndOfGameXP* screen = world().FindFirst<EndOfGameXP>();
  ASSERT_NE(screen, nullptr);
  std::set<int> mapTeasers, skinTeasers;
  // Adds the index of each teaser showing at this moment and skips empty references. The set
  // accumulates over calls, so a teaser counts even if it is up for a single sampled frame.
  const auto shownTeasers = [](const std::vector<engine::Ref<engine::GameObject>>& teasers, std::set<int>& seen) {
    for (std::size_t i = 0; i < teasers.size(); ++i)
      if (teasers[i] && teasers[i]->activeInHierarchy()) seen.insert(static_cast<int>(i));
  };
  ASSERT_EQ(screen->MapRewardTeasers.size(), 5u);
  ASSERT_EQ(screen->SkinRewardTeasers.size(), 31u);
  // The sampling callback looks the screen up afresh each time, because the screen goes away with
  // its scene when the menu loads and the pointer held above would then be stale.
  ASSERT_TRUE(driver.Until([&] { return driver.sceneIndex() == 24; }, 60.0,
                           [&] {
                             if (EndOfGameXP* live = world().FindFirst<EndOfGameXP>()) {
                               shownTeasers(live->MapRewardTeasers, mapTeasers);
                               shownTeasers(live->SkinRewardTeasers, skinTeasers);
                             }
                           }));
  // Exact sets: a teaser that is skipped fails, and so does one too many. The map bar starts at
  // teaser 0 and crosses into level 1.
  EXPECT_EQ(mapTeasers, (std::set<int>{0, 1}));
  // Teaser 4 is up before the first crossing; 5 to 10 follow as the bar passes those levels.
  EXPECT_EQ(skinTeasers, (std::set<int>{4, 5, 6, 7, 8, 9, 10}));
  driver.Frames(2);
  EXPECT_EQ(world().FindFirst<EndOfGameXP>(), nullptr);
}

TEST_F(ShippedMenusTest, SkipOnTheExperiencePanelGoesToTheMenuAtOnce) {
  ASSERT_TRUE(driver.game()->EnterScene("World0_2"));
  // No session is created here, so the screen runs without an XPManager in the world.
  ASSERT_NE(SpawnScreen("GameOver"), nullptr);
  driver.Frames(1);
  driver.scenes().LoadSceneAsync(SessionManager::windDownScene);
  ASSERT_TRUE(driver.Until([&] { return ButtonCaptioned("SKIP") != nullptr; }, 8.0)) << "after the stars";
  EXPECT_EQ(Focused(), ButtonCaptioned("SKIP"));
  ButtonCaptioned("SKIP")->Press();
  // Checked straight after the press, with no frame between, so the overlay must be spawned by the
  // press itself. The menu then has one second to arrive, where the unskipped run above is allowed
  // sixty.
  EXPECT_NE(world().FindFirst<LoadingScreen>(), nullptr);
  ASSERT_TRUE(driver.Until([&] { return driver.sceneIndex() == 24; }, 1.0));
}

}  // namespace
}  // namespace app_testing
