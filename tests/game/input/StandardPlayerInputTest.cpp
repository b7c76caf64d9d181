// The player's input record as the input source writes it: the freeze, the look scaling by
// controller, one "Switch" button that taps to switch and holds to swap, and the shipped action
// map's keyboard, mouse and gamepad bindings, all through the input service's physics steps.
#include <gtest/gtest.h>

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "game/common/PlayerInputClass.h"
#include "game/input/RegisterGameInput.h"
#include "game/input/StandardPlayerInput.h"
#include "game/player/PlayerManager.h"
#include "game/player/RegisterPlayer.h"

namespace {

using InputSystem::InputMethod;
using InputSystem::PlayerInputClass;
using InputSystem::StandardPlayerInput;

// Drives the input source through whole world steps and reads the results back through the player
// hub, so service, source and record are checked as one chain. The fixture puts hub and source on
// one object, loads the action map, and runs a first step in its constructor so that each test
// body begins with started components. Tests then either call the source's write methods directly
// or hand platform events to Frame, which queues them and ticks once. A key or button stays down
// from frame to frame until its release event, and several tests depend on that.
class StandardPlayerInputTest : public ::testing::Test {
 protected:
  StandardPlayerInputTest() {
    RegisterPlayerTypes(registry);
    RegisterGameInputTypes(registry);
    world.CreateScene("Arena", 1);
    const engine::ContentErrors errors =
        service.input().LoadActionMap(std::string(SF_SHIPPED_CONTENT_DIR) + "/input/actions.json");
    EXPECT_TRUE(errors.empty()) << errors.ToString();
    engine::GameObject& object = world.CreateObject("Player");
    object.SetTag("Player");
    hub = &object.AddComponent<PlayerManager>();
    source = &object.AddComponent<StandardPlayerInput>();
    Frame();  // starts
  }

  // Asks the hub again at each call, so a test sees the record the hub exposes at that moment. The
  // pointer is dereferenced unchecked: the hub must already have a record.
  PlayerInputClass& Record() { return *hub->PlayerInputState(); }
  // One frame of exactly one physics step (1/50 s), with `events` applied first.
  void Frame(const std::vector<engine::InputEvent>& events = {}) {
    for (const engine::InputEvent& e : events) service.QueueEvent(e);
    // Ticking by the world's own fixedDelta ties one recorded result to one step; a longer tick
    // could run several steps and hide which of them saw a press.
    world.Tick(world.time().fixedDelta);
  }
  static engine::InputEvent Key(SDL_Scancode key, bool down) { return engine::InputEvent::KeyEvent(key, down); }

  // Declaration order matters here: the world is built from the registry and the service from the
  // world, and destruction runs the other way round.
  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::InputService service{world, nullptr};
  PlayerManager* hub = nullptr;
  StandardPlayerInput* source = nullptr;
};

TEST(PlayerInputRecord, aNewRecordIsAtRest) {
  PlayerInputClass record;
  EXPECT_EQ(record.MoveInput(), engine::Vec2(0.0f));
  EXPECT_EQ(record.CameraX(), 0.0f);
  EXPECT_FALSE(record.Shoot() || record.Reload() || record.Switch() || record.Swap() || record.Heal());
}

// What each write leaves in the record, frozen or not, starting from a record whose flags are all
// set and that moved and looked.
struct FreezeCase {
  const char* name;
  bool frozen;
  engine::Vec2 move;  // after WriteMovement((0.5, -1), 3)
  float look;
  bool shooting, reload, switching, swapping, heal;  // after WriteWeapons(false x4) and WriteInteraction(false)
};

TEST_F(StandardPlayerInputTest, theFreezeStopsMovementFireAndHealButNotTheLookAndKeepsTheOtherFlags) {
  // Both rows get the same writes, so the freeze alone makes the difference: reload, switch, swap
  // and heal stay true although false is written, movement drops to zero, and the look still takes
  // the new 3.0.
  const FreezeCase cases[] = {
      {"free", false, {0.5f, -1.0f}, 3.0f, false, false, false, false, false},
      {"frozen", true, {0.0f, 0.0f}, 3.0f, false, true, true, true, true},
  };
  for (const FreezeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Lifts any freeze before the flags are set to true, so the setup of a row does not depend on
    // the row before it.
    source->SetFreezeInput(false);
    source->WriteMovement({0.2f, 0.2f}, 1.0f);
    source->WriteWeapons(true, true, true, true);
    source->WriteInteraction(true, true);
    source->SetFreezeInput(c.frozen);
    source->WriteMovement({0.5f, -1.0f}, 3.0f);
    source->WriteWeapons(false, false, false, false);
    source->WriteInteraction(false, false);
    EXPECT_EQ(Record().MoveInput(), c.move);
    EXPECT_EQ(Record().CameraX(), c.look);
    EXPECT_EQ(Record().Shoot(), c.shooting);
    EXPECT_EQ(Record().Reload(), c.reload) << "a reload set when the freeze began stays until it ends";
    EXPECT_EQ(Record().Switch(), c.switching);
    EXPECT_EQ(Record().Swap(), c.swapping);
    EXPECT_EQ(Record().Heal(), c.heal);
  }
  // The table ends by writing false to fire in both rows, which cannot tell a blocked shot from a
  // plain false. Writing true under the freeze can.
  source->SetFreezeInput(true);
  source->WriteWeapons(true, false, false, false);
  EXPECT_FALSE(Record().Shoot()) << "fire reads false while frozen";
}

TEST_F(StandardPlayerInputTest, theSessionsFreezeMessageReachesTheSourceAndAFrozenPlayerStillTurns) {
  engine::LogCapture log;
  EXPECT_EQ(world.SendMessage(hub->gameObject(), "SetFreezeInput", true, true), 1);
  EXPECT_TRUE(source->frozen);
  EXPECT_EQ(log.Count("has no receiver"), 0);
  Frame({Key(SDL_SCANCODE_W, true), engine::InputEvent::MouseMotionEvent(0, 0, 40.0f, 0.0f),
         engine::InputEvent::MouseButtonEvent(0, true)});
  EXPECT_EQ(Record().MoveInput(), engine::Vec2(0.0f)) << "the stick moves nothing";
  // The mouse is not a gamepad, so its processed value is multiplied by 100: 40 * 0.00025 = 0.01,
  // and 0.01 * 100 = 1.0.
  EXPECT_FLOAT_EQ(Record().CameraX(), 40.0f * 0.00025f * 100.0f) << "the view still turns";
  EXPECT_FALSE(Record().Shoot());
  world.SendMessage(hub->gameObject(), "SetFreezeInput", false, true);
  Frame();
  // No event is queued after the freeze ends. W and the mouse button are still down from the
  // frozen frame, so movement and fire must resume without a new press.
  EXPECT_EQ(Record().MoveInput(), engine::Vec2(0.0f, 1.0f));
  EXPECT_TRUE(Record().Shoot());
}

// Squaring alone would lose the direction, so the sign has to survive it: -0.5 gives -0.25, not
// 0.25. The other branch is linear, so 0.02 becomes 2.0.
TEST(StandardPlayerInputLook, aGamepadIsSquaredWithItsSignAndEveryOtherControllerIsTimesAHundred) {
  struct Case {
    float processed;
    bool gamepad;
    float look;
  } cases[] = {
      {0.02f, false, 2.0f}, {-0.5f, true, -0.25f}, {0.5f, true, 0.25f}, {-0.01f, false, -1.0f}, {0.0f, true, 0.0f}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(StandardPlayerInput::ScaleLook(c.processed, c.gamepad), c.look) << c.processed << " " << c.gamepad;
}

TEST_F(StandardPlayerInputTest, theShippedBindingsMoveOnWasdAndTheArrowsAndTheGamepadSticks) {
  struct Case {
    const char* name;
    std::vector<engine::InputEvent> down, up;
    engine::Vec2 move;
  } cases[] = {
      {"W", {Key(SDL_SCANCODE_W, true)}, {Key(SDL_SCANCODE_W, false)}, {0, 1}},
      {"S+D",
       {Key(SDL_SCANCODE_S, true), Key(SDL_SCANCODE_D, true)},
       {Key(SDL_SCANCODE_S, false), Key(SDL_SCANCODE_D, false)},
       {1, -1}},
      {"Up", {Key(SDL_SCANCODE_UP, true)}, {Key(SDL_SCANCODE_UP, false)}, {0, 1}},
      {"Left", {Key(SDL_SCANCODE_LEFT, true)}, {Key(SDL_SCANCODE_LEFT, false)}, {-1, 0}},
      {"stick up",
       {engine::InputEvent::GamepadConnectedEvent(0, true),
        engine::InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTY, -1.0f)},
       {engine::InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTY, 0.0f)},
       {0, 1}},
      {"stick right",
       {engine::InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, 1.0f)},
       {engine::InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, 0.0f)},
       {1, 0}},
  };
  // The rows share one world and run in order: "stick up" connects gamepad 0, and "stick right"
  // and the right-stick frames after the loop rely on it. SDL's stick y axis points down, so -1 on
  // LEFTY is expected as +1 in move y.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame(c.down);
    EXPECT_EQ(Record().MoveInput(), c.move);
    Frame(c.up);
    // Each row must return to rest, or a key left down would add to the next row's movement.
    EXPECT_EQ(Record().MoveInput(), engine::Vec2(0.0f));
  }
  // The right stick turns, squared: full right is 1 per step.
  Frame({engine::InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_RIGHTX, 1.0f)});
  EXPECT_FLOAT_EQ(Record().CameraX(), 1.0f);
  Frame({engine::InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_RIGHTX, -1.0f)});
  EXPECT_FLOAT_EQ(Record().CameraX(), -1.0f);
}

TEST_F(StandardPlayerInputTest, oneSwitchButtonSwitchesOnATapAndSwapsOnAHold) {
  // Steps of 0.02 s: a 0.1 s tap, then a 0.8 s hold (long press at 0.5 s).
  std::string tap, hold;
  // Adds one letter per step: s for switch, w for swap, - for neither. Switch is asked first, so a
  // step with both flags set would show as s.
  auto record = [&](std::string& into) { into += Record().Switch() ? 's' : Record().Swap() ? 'w' : '-'; };
  Frame({Key(SDL_SCANCODE_Q, true)});
  record(tap);
  for (int i = 0; i < 4; ++i) Frame(), record(tap);
  // The key was down for five steps, well short of the long press. The switch shows only in this
  // release step, the sixth letter, because until then the press could still become a hold.
  Frame({Key(SDL_SCANCODE_Q, false)});
  record(tap);
  for (int i = 0; i < 3; ++i) Frame(), record(tap);
  EXPECT_EQ(tap, "-----s---") << "one step switches, none swaps";

  Frame({Key(SDL_SCANCODE_Q, true)});
  record(hold);
  // The press step and these 39 make 40 steps of 0.02 s, or 0.8 s. The release and one more step
  // are recorded too, since a release is where a tap would switch.
  for (int i = 0; i < 39; ++i) Frame(), record(hold);
  Frame({Key(SDL_SCANCODE_Q, false)});
  record(hold);
  Frame(), record(hold);
  EXPECT_EQ(std::count(hold.begin(), hold.end(), 'w'), 1) << hold;
  EXPECT_EQ(hold.find('s'), std::string::npos) << "a hold never switches: " << hold;
  // One letter is one step, so 0.5 s / 0.02 s puts the swap at index 25, with 24 to 26 accepted.
  EXPECT_NEAR(static_cast<double>(hold.find('w')), 25.0, 1.0) << "the swap comes 0.5 s into the hold: " << hold;
  // The swap button and the other weapon buttons, each for the one step after its press.
  const std::pair<SDL_Scancode, bool (PlayerInputClass::*)() const> buttons[] = {
      {SDL_SCANCODE_E, &PlayerInputClass::Swap},
      {SDL_SCANCODE_R, &PlayerInputClass::Reload},
      {SDL_SCANCODE_H, &PlayerInputClass::Heal}};
  for (const auto& [key, read] : buttons) {
    Frame({Key(key, true)});
    EXPECT_TRUE((Record().*read)()) << key;
    // The key is still down in this step, so a false here shows that the flag follows the press
    // and not the hold.
    Frame();
    EXPECT_FALSE((Record().*read)()) << key << " is seen by one step only";
    Frame({Key(key, false)});
  }
}

}  // namespace
