// The touch controls in a headless world: fingers queued as platform events reach the "Touch"
// custom controller by element number, several at once; the level clear zeroes everything; gyro
// aim and auto-fire follow their settings.
#include <gtest/gtest.h>

#include "TouchHarness.h"
#include "engine/input/InputPlayer.h"
#include "game/ai/EnemySpawner.h"
#include "game/input/GyroLook.h"
#include "game/input/ShootButton.h"
#include "game/input/TouchAutoFire.h"
#include "game/input/TouchControlsManager.h"
#include "game/input/TouchInputDisabler.h"
#include "game/input/TouchLookPad.h"
#include "game/input/TouchMovePad.h"
#include "game/player/PlayerManager.h"
#include "game/player/WeaponPickup.h"

namespace touch_testing {
namespace {

using Kind = engine::InputEvent::Kind;
using InputSystem::TouchControlsManager;

// A HUD's touch controls on a 1280 x 720 screen: move pad on the left half, look pad on the
// right, fire at [1000, 1200) x [100, 300), a swap button; a player with his hub.
class TouchControlsTest : public TouchHarness {
 protected:
  TouchControlsTest() {
    input.input().Devices().SetMouseAsTouch(true);  // as the program's --touch
    engine::GameObject& playerObject = world.CreateObject("Player");
    playerObject.SetTag("Player");
    hub = &playerObject.AddComponent<PlayerManager>();
    hub->SetEnabled(false);  // no sight passes: the tests set what the hub reports
    engine::GameObject& root = Element("Touch Controls", {0, 0}, {1280, 720});
    controls = &Element("Controls", {0, 0}, {1280, 720}, &root);
    controls->AddComponent<InputSystem::TouchInputDisabler>();
    engine::GameObject& moveArea = Element("Move Area", {0, 0}, {640, 720}, controls);
    engine::GameObject& lookArea = Element("Look Area", {640, 0}, {1280, 720}, controls);
    engine::GameObject& fire = Element("Fire", {1000, 100}, {1200, 300}, controls);
    swap = &Element("Swap", {1000, 400}, {1100, 500}, controls);
    manager = &root.AddComponent<TouchControlsManager>();
    manager->lookRectTransform = lookArea.GetComponent<engine::RectTransform>();
    manager->swapButtons.push_back(swap);
    gyro = &root.AddComponent<InputSystem::GyroLook>();
    autoFire = &root.AddComponent<InputSystem::TouchAutoFire>();
    auto& movePad = moveArea.AddComponent<InputSystem::TouchMovePad>();
    movePad.moveRectTransform = moveArea.GetComponent<engine::RectTransform>();
    lookArea.AddComponent<InputSystem::TouchLookPad>();
    fireButton = &fire.AddComponent<InputSystem::ShootButton>();
    auto& swapButton = swap->AddComponent<InputSystem::ShootButton>();
    swapButton.mappingButtonId = 6;
    swapButton.stayPressed = false;
    Frame();
  }

  const engine::InputPlayer& player() { return *input.Player(0); }

  PlayerManager* hub = nullptr;
  TouchControlsManager* manager = nullptr;
  InputSystem::GyroLook* gyro = nullptr;
  InputSystem::TouchAutoFire* autoFire = nullptr;
  InputSystem::ShootButton* fireButton = nullptr;
  engine::GameObject* controls = nullptr;
  engine::GameObject* swap = nullptr;
};

TEST_F(TouchControlsTest, moveLookAndFireFingersAtOnceReachTheControllersElements) {
  EXPECT_EQ(TouchControlsManager::touchControls, manager);
  EXPECT_EQ(manager->playerManager.get(), hub);
  Queue(Kind::TouchDown, 1, 200, 200);   // move
  Queue(Kind::TouchDown, 2, 800, 600);   // look
  Queue(Kind::TouchDown, 3, 1100, 200);  // fire
  Frame();
  Queue(Kind::TouchMove, 1, 200, 260);
  Queue(Kind::TouchMove, 2, 830, 600);
  Frame();
  Frame();  // the frame's values reach the controller at the next update
  EXPECT_EQ(Touch().Axis(TouchControlsManager::kMoveXAxis), 0.0f);
  EXPECT_EQ(Touch().Axis(TouchControlsManager::kMoveYAxis), 1.0f);
  EXPECT_GT(Touch().Axis(TouchControlsManager::kLookAxis), 0.0f) << "dragging right looks right";
  EXPECT_TRUE(Touch().Button(TouchControlsManager::kFireButton).down);
  EXPECT_EQ(player().AxisRaw("MoveY"), 1.0f);
  EXPECT_TRUE(player().Held("Fire"));
  EXPECT_EQ(player().LastActiveController().type, engine::ControllerType::Custom);

  // The system cancels the move and fire fingers (a call comes in): nothing stays held.
  Queue(Kind::TouchCancel, 1, 200, 260);
  Queue(Kind::TouchCancel, 3, 1100, 200);
  Frame();
  Frame();
  EXPECT_EQ(Touch().Axis(TouchControlsManager::kMoveYAxis), 0.0f);
  EXPECT_FALSE(Touch().Button(TouchControlsManager::kFireButton).down);
  EXPECT_FALSE(player().Held("Fire"));
}

TEST_F(TouchControlsTest, aLostFocusLiftsEveryFingerSoNoPadStaysPushed) {
  // The mouse's finger (--touch) holds the move pad forward.
  input.QueueEvent(engine::InputEvent::MouseMotionEvent(200, 200, 0, 0));
  input.QueueEvent(engine::InputEvent::MouseButtonEvent(0, true));
  Frame();
  input.QueueEvent(engine::InputEvent::MouseMotionEvent(200, 300, 0, 100));
  Frame();
  Frame();
  ASSERT_EQ(Touch().Axis(TouchControlsManager::kMoveYAxis), 1.0f);
  input.input().BeginFrame(world.time().unscaledTime);
  input.input().ReleaseKeysAndMouse();
  input.input().EndFrame();
  Frame();
  Frame();
  EXPECT_EQ(Touch().Axis(TouchControlsManager::kMoveYAxis), 0.0f);
}

TEST_F(TouchControlsTest, afterLevelClearTheAxesAndFireReadZeroAndTheControlsAreOff) {
  Queue(Kind::TouchDown, 3, 1100, 200);
  Queue(Kind::TouchDown, 1, 200, 200);
  Frame();
  Queue(Kind::TouchMove, 1, 260, 200);
  Frame();
  Frame();
  ASSERT_TRUE(Touch().Button(TouchControlsManager::kFireButton).down);
  ASSERT_EQ(Touch().Axis(TouchControlsManager::kMoveXAxis), 1.0f);

  SquadAI::EnemySpawner::OnLevelClear.Invoke();
  EXPECT_TRUE(manager->levelDone);
  EXPECT_FALSE(controls->activeSelf());
  // Even a value written after the clear, with the fire finger still down, reads zero.
  manager->SetMoveInput({0.5f, 0.5f});
  manager->SetLookInput(0.3f);
  Frame();
  Frame();
  for (int axis : {0, 1, 2}) EXPECT_EQ(Touch().Axis(axis), 0.0f) << "axis " << axis;
  EXPECT_FALSE(Touch().Button(TouchControlsManager::kFireButton).down);
  EXPECT_FALSE(fireButton->isShooting) << "the switched-off button dropped its press";
  // There is no way back, and the swap button keeps following the pickup.
  Frame();
  EXPECT_FALSE(controls->activeSelf());
}

TEST_F(TouchControlsTest, theSwapButtonIsShownExactlyWhileThePlayerStandsAtAPickup) {
  Frame();
  EXPECT_FALSE(swap->activeSelf());
  engine::GameObject& pickupObject = world.CreateObject("Pickup");
  hub->currentPickup = &pickupObject.AddComponent<WeaponPickup>();
  Frame();
  EXPECT_TRUE(swap->activeSelf());
  Queue(Kind::TouchDown, 4, 1050, 450);
  Frame();
  Frame();
  EXPECT_TRUE(Touch().Button(6).down) << "the swap button writes its own element";
  Queue(Kind::TouchUp, 4, 1050, 450);
  Frame();
  world.Destroy(&pickupObject);
  Frame();
  Frame();
  EXPECT_FALSE(swap->activeSelf());
  EXPECT_FALSE(Touch().Button(6).down);
}

TEST_F(TouchControlsTest, withoutTouchTheControlsStayHiddenAndShowAtTheFirstFinger) {
  // A desktop without --touch: a fresh manager hides its controls at the start.
  input.input().Devices().SetMouseAsTouch(false);
  engine::GameObject& root = Element("Other Controls", {0, 0}, {1280, 720});
  engine::GameObject& inner = Element("Inner", {0, 0}, {1280, 720}, &root);
  inner.AddComponent<InputSystem::TouchInputDisabler>();
  root.AddComponent<TouchControlsManager>();
  Frame();
  EXPECT_FALSE(inner.activeSelf());
  Queue(Kind::TouchDown, 9, 100, 100);  // a real finger on a touch screen
  Frame();
  EXPECT_TRUE(inner.activeSelf());
}

TEST_F(TouchControlsTest, gyroAimTurnsAsTheDeviceTurnsOnlyWhenItsSettingIsOn) {
  struct Case {
    const char* what;
    std::optional<int> stored;
    float rate;  // rad/s about the screen's up axis, positive left
    float expected;
  };
  const float frame = 1.0f / 60.0f;
  const Case cases[] = {
      {"absent: off", std::nullopt, 1.0f, 0.0f},
      {"0: off", 0, 1.0f, 0.0f},
      {"on, turning left", 1, 1.0f, -1.0f * frame * 0.15f},
      {"on, turning right", 1, -2.0f, 2.0f * frame * 0.15f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GamePrefs().DeleteKey("Gyro");
    if (c.stored) GamePrefs().SetInt("Gyro", *c.stored);
    gyro->OnStart();  // the setting is read at the start
    input.QueueEvent(engine::InputEvent::GyroEvent(c.rate, c.rate, 0, 0));
    Frame();
    EXPECT_NEAR(manager->gyroInput, c.expected, 1e-7f);
    Frame();
    EXPECT_NEAR(Touch().Axis(TouchControlsManager::kLookAxis), c.expected, 1e-6f) << "added to the look";
    input.QueueEvent(engine::InputEvent::GyroEvent(0, 0, 0, 0));
    Frame();
  }
}

TEST_F(TouchControlsTest, autoFireHoldsFireWhileTheSightPassReportsAnEnemyUnderTheCrosshair) {
  engine::GameObject& enemy = world.CreateObject("Enemy");
  struct Case {
    const char* what;
    std::optional<int> stored;
    bool inSight;
    float angle;
    bool fires;
  };
  const Case cases[] = {
      {"off by default", std::nullopt, true, 0.0f, false},
      {"on, enemy dead ahead", 1, true, 0.0f, true},
      {"on, enemy at the crosshair's edge", 1, true, -4.0f, true},
      {"on, enemy in sight but off the crosshair", 1, true, 10.0f, false},
      {"on, nobody in sight", 1, false, 0.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GamePrefs().DeleteKey("AutoFire");
    if (c.stored) GamePrefs().SetInt("AutoFire", *c.stored);
    autoFire->OnStart();
    hub->enemiesInSights.clear();
    if (c.inSight) hub->enemiesInSights.push_back({&enemy, c.angle});
    hub->slowDownAim = c.inSight;
    Frame();
    EXPECT_EQ(Touch().Button(9).down, c.fires);
    EXPECT_EQ(player().Held("Fire"), c.fires) << "the auto-fire element is bound to Fire";
  }
  GamePrefs().DeleteKey("AutoFire");
}

}  // namespace
}  // namespace touch_testing
