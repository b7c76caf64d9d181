// The touch controls of the shipped game, offscreen with the mouse as a finger (--touch): the
// HUD's layout in round 1 at a phone and a tablet size with the move pad held, the settings'
// CONTROLS screen, the layout editor with FIRE dragged to a new place, and the next round's HUD
// with FIRE where it was put. Pictures go to the test output (shots/touch/); each must be a real
// picture. Skipped where no offscreen GL context can be made.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameDriver.h"
#include "PictureCheck.h"
#include "ShippedRun.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "game/common/GamePrefs.h"
#include "game/input/ControlsPositioner.h"
#include "game/input/ShootButton.h"
#include "game/input/TouchControlsManager.h"

namespace app_testing {
namespace {

using Kind = engine::InputEvent::Kind;

const std::filesystem::path kShots = std::filesystem::path(SF_SHOTS_DIR) / "touch";

class TouchShotsTest : public ::testing::Test {
 protected:
  std::unique_ptr<GameDriver> Drive(const std::string& name, int width, int height) {
    std::filesystem::create_directories(kShots);
    auto driver = std::make_unique<GameDriver>(GameStack::Display::Offscreen, "touch-" + name, width, height,
                                               [](ProgramOptions& options) { options.mouseAsTouch = true; });
    return driver->game() ? std::move(driver) : nullptr;
  }
  static void Touch(GameDriver& driver, Kind kind, std::int64_t finger, float x, float y) {
    driver.game()->input().QueueEvent(engine::InputEvent::TouchEvent(kind, finger, x, y));
  }
  // Presses the active button on the object named `name`, as a click would.
  static bool PressNamed(GameDriver& driver, const std::string& name) {
    std::vector<engine::Button*> buttons;
    driver.world().FindAll(buttons);
    for (engine::Button* button : buttons)
      if (button->gameObject().name() == name && button->gameObject().activeInHierarchy()) {
        button->Press();
        return true;
      }
    return false;
  }
  // Past the round start's captions, at four times the game speed (every frame is drawn).
  static void PastTheRoundStart(GameDriver& driver) {
    driver.world().time().timeScale = 4.0f;
    driver.Seconds(5.5 / 4.0);
    driver.world().time().timeScale = 1.0f;
  }
  // The HUD's FIRE button in play (the active layout's), or null.
  static engine::GameObject* HudFire(GameDriver& driver) {
    std::vector<InputSystem::ShootButton*> buttons;
    driver.world().FindAll(buttons);
    for (InputSystem::ShootButton* button : buttons)
      if (button->mappingButtonId == InputSystem::TouchControlsManager::kFireButton) return &button->gameObject();
    return nullptr;
  }
};

TEST_F(TouchShotsTest, TheHudsTouchLayoutInARoundAtAPhoneAndATabletSize) {
  const struct {
    const char* name;
    int width, height;
  } sizes[] = {{"hud_phone_1170x540", 1170, 540}, {"hud_tablet_1024x768", 1024, 768}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(size.name);
    auto driver = Drive(size.name, size.width, size.height);
    if (!driver) GTEST_SKIP() << "no offscreen GL context";
    ASSERT_NO_FATAL_FAILURE(StartRun(*driver, 1, "Facility"));
    PastTheRoundStart(*driver);
    // A thumb holds the move pad pushed forward while the other rests on FIRE.
    const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
    Touch(*driver, Kind::TouchDown, 1, 0.18f * w, 0.3f * h);
    driver->Frames(1);
    Touch(*driver, Kind::TouchMove, 1, 0.18f * w + 30.0f, 0.3f * h + 70.0f);
    driver->Frames(3);
    engine::GameObject* fire = HudFire(*driver);
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->activeInHierarchy()) << "the controls show with --touch";
    const engine::UiRect rect = fire->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_GT(rect.min.x, w * 0.6f) << "FIRE sits on the right";
    EXPECT_LT(rect.max.x, w) << "and fully on the screen";
    EXPECT_EQ(driver->game()->input().input().FindCustomController("Touch")->Axis(1), 1.0f)
        << "a push within 30 degrees of straight up walks straight forward";
    ExpectShot(*driver->game(), kShots, size.name, 200);
  }
}

TEST_F(TouchShotsTest, TheLayoutEditorMovesFireAndTheNextRoundShowsItThere) {
  auto driver = Drive("editor", 1280, 720);
  if (!driver) GTEST_SKIP() << "no offscreen GL context";
  ASSERT_TRUE(driver->game()->EnterScene("MainMenu"));
  driver->Frames(2);
  ASSERT_TRUE(PressNamed(*driver, "Settings"));
  driver->Frames(3);
  ASSERT_TRUE(PressNamed(*driver, "Controls"));
  driver->Frames(3);
  ExpectShot(*driver->game(), kShots, "controls_settings", 200);
  ASSERT_TRUE(PressNamed(*driver, "Edit Layout"));
  driver->Frames(3);
  // FIRE sits at (1130, 238) at this size; a finger drags it to (700, 420) and lifts there.
  engine::Vec2 at(1130.0f, 238.0f);
  const engine::Vec2 to(700.0f, 420.0f);
  Touch(*driver, Kind::TouchDown, 5, at.x, at.y);
  driver->Frames(1);
  while (at != to) {
    const engine::Vec2 step = to - at;
    at += glm::length(step) > 30.0f ? step * (30.0f / glm::length(step)) : step;
    Touch(*driver, Kind::TouchMove, 5, at.x, at.y);
    driver->Frames(1);
  }
  Touch(*driver, Kind::TouchUp, 5, at.x, at.y);
  driver->Frames(2);
  EXPECT_NEAR(GamePrefs().GetFloat("TouchFireX"), 700.0f / 1280.0f, 1e-4f);
  EXPECT_NEAR(GamePrefs().GetFloat("TouchFireY"), 420.0f / 720.0f, 1e-4f);
  ExpectShot(*driver->game(), kShots, "layout_editor_moved_fire", 200);
  ASSERT_TRUE(PressNamed(*driver, "Done"));
  driver->Frames(2);
  EXPECT_EQ(GamePrefs().GetInt("Controls"), 1) << "DONE switches the custom layout on";

  ASSERT_NO_FATAL_FAILURE(StartRun(*driver, 1, "Facility"));
  PastTheRoundStart(*driver);
  engine::GameObject* fire = HudFire(*driver);
  ASSERT_NE(fire, nullptr);
  EXPECT_NE(fire->GetComponent<InputSystem::ControlsPositioner>(), nullptr) << "the custom layout's FIRE";
  const engine::Vec2 centre = fire->GetComponent<engine::RectTransform>()->screenRect().center();
  EXPECT_NEAR(centre.x, 700.0f, 0.5f);
  EXPECT_NEAR(centre.y, 420.0f, 0.5f);
  // And it fires where it now is.
  Touch(*driver, Kind::TouchDown, 6, 700.0f, 420.0f);
  driver->Frames(2);
  EXPECT_TRUE(driver->game()->input().Player(0)->Held("Fire"));
  ExpectShot(*driver->game(), kShots, "hud_custom_layout", 200);
  Touch(*driver, Kind::TouchUp, 6, 700.0f, 420.0f);
  driver->Frames(1);
}

}  // namespace
}  // namespace app_testing
