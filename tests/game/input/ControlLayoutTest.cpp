// The player's control layout: the default or custom layout by "Controls", stored places
// applied when a control starts, and the editing screen's drags.
#include <gtest/gtest.h>

#include <optional>

#include "TouchHarness.h"
#include "game/input/ControlConfigDisabler.h"
#include "game/input/ControlsPositioner.h"
#include "game/input/DragToRepositionControls.h"
#include "game/input/RepositionManager.h"
#include "game/input/ShootButton.h"

namespace touch_testing {
namespace {

using Kind = engine::InputEvent::Kind;
using engine::Vec2;

class ControlLayoutTest : public TouchHarness {
 protected:
  ControlLayoutTest() { input.input().Devices().SetMouseAsTouch(true); }

  // A 100 x 100 control centred on `centre` (pixels) with a positioner keyed `key` and a fire
  // button.
  engine::GameObject& Control(const char* key, Vec2 centre) {
    engine::GameObject& o = Element(key, centre - Vec2(50), centre + Vec2(50));
    auto* rect = o.GetComponent<engine::RectTransform>();
    rect->SetPivot(Vec2(0.5f));
    rect->SetAnchoredPosition(centre);
    o.AddComponent<InputSystem::ShootButton>();
    o.AddComponent<InputSystem::ControlsPositioner>().controlsKey = key;
    return o;
  }
  // The control's centre is at `at` pixels (to the float error of a screen fraction).
  static void ExpectCentre(engine::GameObject& o, Vec2 at) {
    const Vec2 centre = ScreenRect(o).center();
    EXPECT_NEAR(centre.x, at.x, 1e-3f) << o.name();
    EXPECT_NEAR(centre.y, at.y, 1e-3f) << o.name();
  }
  static engine::UiRect ScreenRect(engine::GameObject& o) {
    return o.GetComponent<engine::RectTransform>()->screenRect();
  }
};

TEST_F(ControlLayoutTest, theControlsChoiceShowsOneLayoutAndHidesTheOther) {
  struct Case {
    std::optional<int> stored;
    bool custom;
  };
  const Case cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.value_or(-1));
    GamePrefs().DeleteKey("Controls");
    if (c.stored) GamePrefs().SetInt("Controls", *c.stored);
    engine::GameObject& defaults = world.CreateObject("Default");
    engine::GameObject& custom = world.CreateObject("Custom");
    engine::GameObject& holder = world.CreateObject("Layouts");
    holder.SetActive(false);
    auto& disabler = holder.AddComponent<InputSystem::ControlConfigDisabler>();
    disabler.defaultLayoutConfig.push_back(&defaults);
    disabler.customLayoutConfig.push_back(&custom);
    holder.SetActive(true);  // creation applies the choice
    EXPECT_EQ(custom.activeSelf(), c.custom);
    EXPECT_EQ(defaults.activeSelf(), !c.custom);
  }
  // With triggerOnEnable a screen shown again follows a changed choice.
  engine::GameObject& defaults = world.CreateObject("Default");
  engine::GameObject& custom = world.CreateObject("Custom");
  engine::GameObject& holder = world.CreateObject("Screen");
  auto& disabler = holder.AddComponent<InputSystem::ControlConfigDisabler>();
  disabler.defaultLayoutConfig.push_back(&defaults);
  disabler.customLayoutConfig.push_back(&custom);
  disabler.triggerOnEnable = true;
  holder.SetActive(false);
  GamePrefs().SetInt("Controls", 1);
  holder.SetActive(true);
  EXPECT_TRUE(custom.activeSelf());
  EXPECT_FALSE(defaults.activeSelf());
}

TEST_F(ControlLayoutTest, aStoredPlacePutsTheControlsPivotThereWhenItStarts) {
  struct Case {
    const char* what;
    std::optional<float> x, y;
    Vec2 centre;  // pixels on the 1280 x 720 screen
  };
  const Case cases[] = {
      {"nothing stored: the content's place", std::nullopt, std::nullopt, Vec2(200, 200)},
      {"both stored", 0.75f, 0.5f, Vec2(960, 360)},
      {"X without Y: Y reads 0", 0.25f, std::nullopt, Vec2(320, 0)},
      {"Y without X: not placed (only X is tested)", std::nullopt, 0.9f, Vec2(200, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* key : {"FireX", "FireY"}) GamePrefs().DeleteKey(key);
    if (c.x) GamePrefs().SetFloat("FireX", *c.x);
    if (c.y) GamePrefs().SetFloat("FireY", *c.y);
    engine::GameObject& fire = Control("Fire", Vec2(200, 200));
    Frame();
    ExpectCentre(fire, c.centre);
    // The button took its rectangle again ("OnReposition"): it answers where it is drawn.
    EXPECT_EQ(fire.GetComponent<InputSystem::ShootButton>()->buttonRect, ScreenRect(fire));
    world.Destroy(&fire);
    Frame();
  }
}

TEST_F(ControlLayoutTest, aDraggedControlFollowsTheFingerAndIsStoredWhereTheFingerLifts) {
  engine::GameObject& fire = Control("Fire", Vec2(200, 200));
  fire.AddComponent<InputSystem::DragToRepositionControls>();
  auto& editor = world.CreateObject("Editor").AddComponent<InputSystem::RepositionManager>();
  editor.controlEditors.push_back(fire.GetComponent<InputSystem::DragToRepositionControls>());
  Queue(Kind::TouchDown, 1, 210, 190);
  Frame();
  ExpectCentre(fire, Vec2(210, 190));
  for (int step = 1; step <= 10; ++step) {
    const Vec2 at(210.0f + 43.0f * step, 190.0f + 17.0f * step);  // within the control each frame
    Queue(Kind::TouchMove, 1, at.x, at.y);
    Frame();
    ExpectCentre(fire, at);
  }
  EXPECT_FALSE(GamePrefs().HasKey("FireX")) << "nothing is stored while dragging";
  Queue(Kind::TouchUp, 1, 640, 360);
  Frame();
  EXPECT_FLOAT_EQ(GamePrefs().GetFloat("FireX"), 0.5f);
  EXPECT_FLOAT_EQ(GamePrefs().GetFloat("FireY"), 0.5f);
  EXPECT_EQ(fire.GetComponent<InputSystem::ShootButton>()->buttonRect, ScreenRect(fire));

  // A drag that jumps off the control before lifting stores nothing for that drag.
  GamePrefs().DeleteKey("FireX");
  Queue(Kind::TouchDown, 1, 650, 350);
  Frame();
  Queue(Kind::TouchMove, 1, 1100, 100);  // farther than the control reaches in a frame
  Frame();
  Queue(Kind::TouchUp, 1, 1100, 100);
  Frame();
  EXPECT_FALSE(GamePrefs().HasKey("FireX"));
  ExpectCentre(fire, Vec2(650, 350));
}

TEST_F(ControlLayoutTest, whereTwoControlsOverlapOnlyTheFirstInPriorityMoves) {
  engine::GameObject& fire = Control("Fire", Vec2(200, 200));
  engine::GameObject& look = Control("Look", Vec2(240, 200));
  auto& editor = world.CreateObject("Editor").AddComponent<InputSystem::RepositionManager>();
  editor.controlEditors.push_back(&fire.AddComponent<InputSystem::DragToRepositionControls>());
  editor.controlEditors.push_back(&look.AddComponent<InputSystem::DragToRepositionControls>());
  Queue(Kind::TouchDown, 1, 220, 200);
  Frame();
  for (float x = 260; x <= 500; x += 40) {  // over both controls at first
    Queue(Kind::TouchMove, 1, x, 200);
    Frame();
  }
  Queue(Kind::TouchUp, 1, 500, 200);
  Frame();
  ExpectCentre(fire, Vec2(500, 200));
  ExpectCentre(look, Vec2(240, 200));
  EXPECT_TRUE(GamePrefs().HasKey("FireX"));
  EXPECT_FALSE(GamePrefs().HasKey("LookX"));
}

}  // namespace
}  // namespace touch_testing
