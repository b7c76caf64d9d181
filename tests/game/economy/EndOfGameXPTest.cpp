// The end-of-run experience screen over the real scene manager: the run's experience is stored
// at once, the stars play in the post-game scene, then the map and skin bars with their
// teasers, and the held-back main menu is let in at the end (or at a skip).
#include <gtest/gtest.h>

#include <limits>

#include "engine/prefs/PrefStore.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/common/GamePrefs.h"
#include "game/economy/EndOfGameXP.h"
#include "game/economy/XPManager.h"
#include "tests/game/session/SessionFixture.h"

namespace {

// A bar: its LevelupSequence on `name`, the slid root and the slider below it.
std::string Bar(const std::string& name) {
  // The sequence refers to its slider and root by id, while teasers and objects are later looked
  // up by name, so ids are built from name ("MapSlider", "MapRoot"). The slider tops out at 100,
  // which makes its value a percentage of the current level, and the pause is cut to 0.1 s to keep
  // the tests short.
  return R"({"name": ")" + name + R"(", "components": [{"type": "LevelupSequence", "id": ")" + name +
         R"(", "settings": {"xpSlider": ")" + name + R"(Slider", "rootObject": ")" + name +
         R"(Root", "levelupPause": 0.1}}], "children": [{"name": ")" + name + R"(Root", "id": ")" + name +
         R"(Root", "children": [{"name": "Slider", "components": [{"type": "RectTransform"},
          {"type": "Slider", "id": ")" +
         name + R"(Slider", "settings": {"maxValue": 100}}]}]}]})";
}

// Builds two matching lists in one pass: the inactive objects as JSON, returned, and their quoted
// ids, appended to refs. For prefix "map" and count 2, refs becomes "map0", "map1". The caller
// must put both in the same template, or the references have nothing to point at.
std::string Teasers(const std::string& prefix, int count, std::string& refs) {
  std::string objects;
  for (int i = 0; i < count; ++i) {
    const std::string id = prefix + std::to_string(i);
    objects += std::string(i ? ", " : "") + R"({"name": ")" + id + R"(", "id": ")" + id + R"(", "active": false})";
    refs += std::string(i ? ", " : "") + "\"" + id + "\"";
  }
  return objects;
}

// Writes the two templates in its constructor, then each test starts a run with EndRun and steps
// time until the menu scene, build index 24, is active.
class EndOfGameXPTest : public run_testing::SessionTest {
 protected:
  EndOfGameXPTest() {
    std::string mapRefs, skinRefs;
    const std::string mapTeasers = Teasers("map", 5, mapRefs);
    // Teaser indexes are level numbers and start at 0, so each list is one longer than its highest
    // level: 416000 / 104000 gives map levels 0 to 4, and 333000 / 11100 gives skin levels 0 to
    // 30.
    const std::string skinTeasers = Teasers("skin", 31, skinRefs);
    files->Set("templates/Stars.json", R"({"kind": "template", "root": {"name": "Stars", "components": [
        {"type": "AnimatedEnd", "id": "stars"}]}})");
    files->Set("templates/GameOverXP.json", R"({"kind": "template", "root": {"name": "Game Over", "components": [
        {"type": "EndOfGameXP", "settings": {"XpPanel": "panel", "mapLevel": "Map", "skinLevel": "Skin",
         "animatedEnding": {"template": "templates/Stars", "id": "stars"},
         "MapRewardTeasers": [)" + mapRefs + R"(], "SkinRewardTeasers": [)" +
                                                skinRefs + R"(]}}],
        "children": [{"name": "Panel", "id": "panel", "active": false, "children": [)" +
                                                Bar("Map") + ", " + Bar("Skin") + ", " + mapTeasers + ", " +
                                                skinTeasers + "]}]}}");
  }
  // The stored total, the earned amount and the round must all be in place before the spawn,
  // because the screen reads them when it starts in the first frame. The post-game scene is
  // requested only after that frame. The returned reference is good only until the menu is in,
  // when the screen is destroyed.
  EndOfGameXP& EndRun(int stored, int earned, int round = 1) {
    GamePrefs().SetInt("XP", stored);
    engine::GameObject& session = world.CreateObject("Session");
    session.AddComponent<XPManager>().earnedXP = earned;
    SessionManager::currentRound = round;
    EndOfGameXP* screen = world.Spawn(*library->LoadTemplate<EndOfGameXP>("templates/GameOverXP"));
    Frames(1);
    scenes->LoadSceneAsync(SessionManager::windDownScene);
    return *screen;
  }
  // Runs until the main menu is in, noting the teasers last shown; returns the seconds it took.
  double UntilMenu(double limit = 60.0) {
    const double start = world.time().time;
    // The limit counts simulated seconds, so a menu that never comes ends the loop and fails the
    // caller's check instead of hanging the test.
    while (scenes->activeSceneBuildIndex() != 24 && world.time().time - start < limit) {
      Frames(1);
      // Only -1 is passed over. An overlap (-2) is recorded like a teaser, so two left showing
      // together at the end would fail the comparison with the expected level.
      if (int shown = ShownTeaser("map", 5); shown != -1) lastMapTeaser = shown;
      if (int shown = ShownTeaser("skin", 31); shown != -1) lastSkinTeaser = shown;
    }
    return world.time().time - start;
  }
  // The one active teaser of a list, -1 for none, -2 for more than one.
  int ShownTeaser(const std::string& prefix, int count) const {
    // Works because the teasers start inactive and the lookup by name is expected to pass over
    // inactive objects. Once two are found the result stays at -2, whatever follows.
    int shown = -1;
    for (int i = 0; i < count; ++i)
      if (world.FindByName(prefix + std::to_string(i))) shown = shown == -1 ? i : -2;
    return shown;
  }

  int lastMapTeaser = -1;
  int lastSkinTeaser = -1;

  // Both attach to the world by reference, and as members of the derived fixture they are built
  // after the base fixture and destroyed before it.
  engine::UiSystem ui{world};
  engine::TweenSystem tweens{world};
};

TEST_F(EndOfGameXPTest, TheRunsExperienceIsStoredBeforeAnyScreenPlays) {
  // EndRun steps one frame before it asks for the post-game scene, so the sum 50000 + 70000 =
  // 120000 must already be stored by then.
  EndRun(50000, 70000);
  EXPECT_EQ(GamePrefs().GetInt("XP"), 120000);
}

TEST_F(EndOfGameXPTest, ARunThatWouldPassTheIntLimitIsStoredAtTheLimit) {
  // The plain sum would be 69950 above the largest int, so the addition has to stop at the limit
  // rather than wrap to a negative total.
  EndOfGameXP& screen = EndRun(std::numeric_limits<int>::max() - 50, 70000);
  EXPECT_EQ(GamePrefs().GetInt("XP"), std::numeric_limits<int>::max());
  // Read before UntilMenu, since the screen no longer exists once the menu is in.
  EXPECT_EQ(screen.xpAfterGame, std::numeric_limits<int>::max());
  UntilMenu();
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 24);
}

TEST_F(EndOfGameXPTest, BothBarsPlayAfterTheStarsAndTheMenuFollows) {
  EndOfGameXP& screen = EndRun(50000, 70000);
  // Turns false once the screen is destroyed, which the plain reference could not show.
  engine::Ref<EndOfGameXP> alive(&screen);
  std::vector<int> mapLevels, skinLevels;
  // The connections are declared after the vectors they fill, so they are destroyed first and no
  // callback can reach a vector that is gone.
  engine::Connection listening = screen.mapLevel->OnLevelUp.Connect([&](int level) { mapLevels.push_back(level); });
  engine::Connection listening2 = screen.skinLevel->OnLevelUp.Connect([&](int level) { skinLevels.push_back(level); });
  Seconds(1.0);
  EXPECT_EQ(scenes->activeSceneBuildIndex(), SessionManager::windDownScene);
  EXPECT_NE(world.FindFirst<AnimatedEnd>(), nullptr) << "the star screen plays first";
  EXPECT_FALSE(screen.XpPanel->activeSelf());
  // The bar is set to the old total while the panel is still hidden: 50000 / 104000 is 48.08
  // percent of the first map level.
  EXPECT_NEAR(screen.mapLevel->xpSlider->value(), 48.08f, 0.01f);
  UntilMenu();
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 24);
  // Maps go from level 50000 / 104000 = 0 to 120000 / 104000 = 1. Skins go from 50000 / 11100 = 4
  // to 120000 / 11100 = 10, so levels 5 to 10 are announced one by one.
  EXPECT_EQ(mapLevels, std::vector<int>({1}));
  EXPECT_EQ(skinLevels, std::vector<int>({5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(lastMapTeaser, 1);
  EXPECT_EQ(lastSkinTeaser, 10);
  EXPECT_FALSE(alive) << "the screen goes when the menu is in";
}

TEST_F(EndOfGameXPTest, AtTheCapsTheBarsAreSkippedAndTheMenuFollowsTheStars) {
  // 420000 is already above both caps, 416000 for maps and 333000 for skins, so neither bar has a
  // level left to gain.
  EndOfGameXP& screen = EndRun(420000, 1000);
  bool mapShown = false;
  engine::Connection listening3 = screen.mapLevel->OnLevelUp.Connect([&](int) { mapShown = true; });
  Seconds(0.5);
  const double seconds = UntilMenu();
  EXPECT_FALSE(mapShown);
  // Stars of round 1 (3.2 s), then straight on: the menu 1 s after the skin bar is skipped.
  EXPECT_LT(seconds, 5.5);
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 24);
}

TEST_F(EndOfGameXPTest, AScreenWithoutBarsStillReachesTheMenu) {
  EndOfGameXP& screen = EndRun(50000, 70000);
  // Cleared while the stars are still playing, so the screen finds no bars when their turn comes
  // and has to pass on to the menu by itself.
  screen.mapLevel = nullptr;
  screen.skinLevel = nullptr;
  UntilMenu();
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 24);
}

TEST_F(EndOfGameXPTest, SkipDropsTheBarsAndLetsTheMenuInHalfASecondLater) {
  EndOfGameXP& screen = EndRun(50000, 70000);
  Seconds(5.0);  // the stars are over; the map bar is filling
  ASSERT_TRUE(screen.XpPanel->activeSelf());
  screen.Skip();
  // The checks at 0.4 s and 0.7 s after the skip bracket the half second, with room for whole
  // frames on either side.
  Seconds(0.4);
  EXPECT_NE(scenes->activeSceneBuildIndex(), 24);
  Seconds(0.3);
  EXPECT_EQ(scenes->activeSceneBuildIndex(), 24);
}

}  // namespace
