/*
 * Feeds finger, mouse, key and gyro events into the touch tracker and the device state, and checks
 * what each frame publishes. Events are mostly applied between BeginFrame and EndFrame, and the
 * touch list is read after EndFrame. Platform finger numbers turn into small reusable ids, and
 * each listed touch carries a phase and its change in position. Later tests drive the same tracker
 * through InputDevices, where the mouse can act as a finger, and through InputSystem, which can
 * release everything at once.
 */
#include "engine/input/InputDevices.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchInput.h"

#include <SDL_scancode.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Drives a TouchInput frame by frame and describes each published list compactly.
class TouchFrames {
 public:
  // Runs one frame with `changes` and returns its list as "id:phase" entries, e.g. "0B 1M".
  template <typename Changes>
  std::string Frame(Changes changes) {
    // The counter goes up after use, so the first frame is at time 0 and frame n at n/60 s; the
    // deltaTime checks rest on this.
    touches.BeginFrame(static_cast<double>(frame++) * kFrame);
    changes(touches);
    touches.EndFrame();
    std::string out;
    for (const Touch& t : touches.Touches()) {
      if (!out.empty()) out += ' ';
      out += std::to_string(t.fingerId);
      // The phase's numeric value picks the letter, so the enum must keep the order Began, Moved,
      // Stationary, Ended.
      out += "BMSE"[static_cast<int>(t.phase)];
    }
    return out;
  }
  std::string Frame() {
    return Frame([](TouchInput&) {});
  }
  // The index is a place in the list of the last frame, not a finger id; the two differ once ids
  // are reused.
  const Touch& At(int i) const { return touches.Touches()[static_cast<size_t>(i)]; }

  TouchInput touches;
  long frame = 0;
};

TEST(TouchInput, aTouchGoesThroughBeganMovedStationaryAndEndedOnce) {
  TouchFrames t;
  // The platform's finger 77 is published as id 0, the lowest free one.
  EXPECT_EQ(t.Frame([](TouchInput& in) { in.Down(77, {10, 20}); }), "0B");
  EXPECT_EQ(t.At(0).deltaPosition, glm::vec2(0, 0));
  EXPECT_FLOAT_EQ(t.At(0).deltaTime, 0.0f);
  EXPECT_EQ(t.Frame([](TouchInput& in) { in.Move(77, {15, 20}); }), "0M");
  EXPECT_EQ(t.At(0).deltaPosition, glm::vec2(5, 0));
  EXPECT_NEAR(t.At(0).deltaTime, kFrame, 1e-6);
  EXPECT_EQ(t.Frame(), "0S");
  EXPECT_EQ(t.At(0).deltaPosition, glm::vec2(0, 0));
  EXPECT_EQ(t.Frame(), "0S");
  // Moving after resting reports the time since the last change, not one frame.
  EXPECT_EQ(t.Frame([](TouchInput& in) { in.Move(77, {15, 30}); }), "0M");
  EXPECT_EQ(t.At(0).deltaPosition, glm::vec2(0, 10));
  // The last change was in frame 1 and this one is in frame 4, which gives three frame times.
  EXPECT_NEAR(t.At(0).deltaTime, 3 * kFrame, 1e-6);
  // The lift is listed for a single frame with its final position, and the next frame's list is
  // empty.
  EXPECT_EQ(t.Frame([](TouchInput& in) { in.Up(77, {15, 30}); }), "0E");
  EXPECT_EQ(t.At(0).position, glm::vec2(15, 30));
  EXPECT_EQ(t.Frame(), "");
  EXPECT_EQ(t.touches.ActiveCount(), 0);
}

TEST(TouchInput, severalMovesInOneFrameAddUpAndAMoveBackIsStationary) {
  TouchFrames t;
  t.Frame([](TouchInput& in) { in.Down(1, {0, 0}); });
  EXPECT_EQ(t.Frame([](TouchInput& in) {
    in.Move(1, {3, 0});
    in.Move(1, {7, 4});
  }),
            "0M");
  // The delta runs from the position at the end of the last frame to the newest one: (0,0) to
  // (7,4), with the stop at (3,0) not showing.
  EXPECT_EQ(t.At(0).deltaPosition, glm::vec2(7, 4));
  // The finger goes to (9,9) and returns to (7,4), so the net change is zero and the phase is
  // Stationary although two moves arrived.
  EXPECT_EQ(t.Frame([](TouchInput& in) {
    in.Move(1, {9, 9});
    in.Move(1, {7, 4});
  }),
            "0S");
}

TEST(TouchInput, aTapWithinOneFrameIsListedBeganThenEnded) {
  TouchFrames t;
  // The lift is held back for one frame, because a touch has a single phase per frame and a reader
  // would otherwise miss the beginning.
  EXPECT_EQ(t.Frame([](TouchInput& in) {
    in.Down(5, {1, 1});
    in.Up(5, {2, 1});
  }),
            "0B");
  EXPECT_EQ(t.Frame(), "0E");
  EXPECT_EQ(t.Frame(), "");
}

TEST(TouchInput, fingersKeepTouchDownOrderAndReuseTheLowestFreeId) {
  TouchFrames t;
  EXPECT_EQ(t.Frame([](TouchInput& in) {
    in.Down(100, {0, 0});
    in.Down(200, {0, 0});
  }),
            "0B 1B");
  EXPECT_EQ(t.Frame([](TouchInput& in) { in.Up(100, {0, 0}); }), "0E 1S");
  // The ended finger is gone, so its id is free; the list keeps touch-down order.
  EXPECT_EQ(t.Frame([](TouchInput& in) { in.Down(300, {0, 0}); }), "1S 0B");
  // An id listed as ended in this frame is not handed out again until the next.
  EXPECT_EQ(t.Frame([](TouchInput& in) {
    in.Up(200, {0, 0});
    in.Down(400, {0, 0});
  }),
            "1E 0S 2B");
  // Id 1 was listed as ended in the frame before, so it is free now. Finger 500 takes it rather
  // than 3, and goes last as the newest touch.
  EXPECT_EQ(t.Frame([](TouchInput& in) { in.Down(500, {0, 0}); }), "0S 2S 1B");
}

TEST(TouchInput, eventsForUnknownFingersAreIgnored) {
  TouchFrames t;
  // Without an earlier Down there is no touch to change, and neither event may create one.
  EXPECT_EQ(t.Frame([](TouchInput& in) {
    in.Move(9, {1, 1});
    in.Up(9, {1, 1});
  }),
            "");
}

TEST(TouchInput, aCancelledTouchIsReportedAsEnded) {
  InputDevices devices;
  devices.BeginFrame(0.0);
  devices.Apply(InputEvent::TouchEvent(InputEvent::Kind::TouchDown, 3, 10, 10));
  devices.EndFrame();
  devices.BeginFrame(kFrame);
  // The cancel also carries a position, so the last stretch from x 10 to 12 still counts in the
  // delta.
  devices.Apply(InputEvent::TouchEvent(InputEvent::Kind::TouchCancel, 3, 12, 10));
  devices.EndFrame();
  ASSERT_EQ(devices.Touches().Touches().size(), 1u);
  EXPECT_EQ(devices.Touches().Touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(devices.Touches().Touches()[0].deltaPosition, glm::vec2(2, 0));
}

// Mouse-as-touch: the left button and the pointer make one touch; the mouse controller is
// silent meanwhile.
TEST(TouchInput, mouseAsTouchTurnsTheLeftButtonIntoATouch) {
  InputDevices devices;
  devices.SetMouseAsTouch(true);
  std::vector<std::string> phases;
  auto frame = [&](double time, std::vector<InputEvent> events) {
    devices.BeginFrame(time);
    for (const InputEvent& e : events) devices.Apply(e);
    devices.EndFrame();
    std::string s;
    for (const Touch& t : devices.Touches().Touches()) s += "BMSE"[static_cast<int>(t.phase)];
    phases.push_back(s);
  };
  // With the button up this makes no touch, but it moves the pointer to (100, 50), where the press
  // in the next frame begins its touch.
  frame(0 * kFrame, {InputEvent::MouseMotionEvent(100, 50, 5, 5)});
  frame(1 * kFrame, {InputEvent::MouseButtonEvent(0, true)});
  // Taken as a copy, since the checks come after later frames have changed the list.
  const Touch began = devices.Touches().Touches()[0];
  frame(2 * kFrame, {InputEvent::MouseMotionEvent(110, 50, 10, 0)});
  const Touch moved = devices.Touches().Touches()[0];
  frame(3 * kFrame, {});
  frame(4 * kFrame, {InputEvent::MouseButtonEvent(0, false)});
  frame(5 * kFrame, {InputEvent::MouseMotionEvent(120, 50, 10, 0)});
  EXPECT_EQ(phases, (std::vector<std::string>{"", "B", "M", "S", "E", ""}));
  EXPECT_EQ(began.position, glm::vec2(100, 50));
  EXPECT_EQ(began.fingerId, 0);
  EXPECT_EQ(moved.deltaPosition, glm::vec2(10, 0));
  // The mouse controller reports no button, no press count and no travel, though the three motions
  // add up to 25 in x. The pointer position is the exception and still follows to (120, 50).
  EXPECT_FALSE(devices.MouseButton(0).down);
  EXPECT_EQ(devices.MouseButton(0).downCount, 0u);
  EXPECT_EQ(devices.MouseTotal(MouseAxis::X), 0.0);
  EXPECT_EQ(devices.LastActive().type, ControllerType::None);
  EXPECT_EQ(devices.MousePosition(), glm::vec2(120, 50));
}

TEST(TouchInput, switchingMouseAsTouchOffLiftsItsTouch) {
  InputDevices devices;
  devices.SetMouseAsTouch(true);
  devices.BeginFrame(0.0);
  devices.Apply(InputEvent::MouseButtonEvent(0, true));
  devices.EndFrame();
  devices.BeginFrame(kFrame);
  // Switching off in mid-frame ends the touch made by the first press, and the press that follows
  // goes to the ordinary mouse button. Both results show in the same frame.
  devices.SetMouseAsTouch(false);
  devices.Apply(InputEvent::MouseButtonEvent(0, true));
  devices.EndFrame();
  ASSERT_EQ(devices.Touches().Touches().size(), 1u);
  EXPECT_EQ(devices.Touches().Touches()[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(devices.MouseButton(0).down);
}

TEST(InputDevices, keysOutsideTheActionMapTellWhetherTheyWentDownThisFrame) {
  InputDevices devices;
  auto frame = [&](std::vector<InputEvent> events) {
    devices.BeginFrame(0.0);
    for (const InputEvent& e : events) devices.Apply(e);
    devices.EndFrame();
  };
  frame({InputEvent::KeyEvent(SDL_SCANCODE_SPACE, true)});
  EXPECT_TRUE(devices.KeyPressedThisFrame(SDL_SCANCODE_SPACE));
  EXPECT_TRUE(devices.Key(SDL_SCANCODE_SPACE).down);
  frame({InputEvent::KeyEvent(SDL_SCANCODE_SPACE, true)});  // a repeat is no new press
  EXPECT_FALSE(devices.KeyPressedThisFrame(SDL_SCANCODE_SPACE));
  frame({InputEvent::KeyEvent(SDL_SCANCODE_SPACE, false)});
  EXPECT_TRUE(devices.KeyReleasedThisFrame(SDL_SCANCODE_SPACE));
  EXPECT_FALSE(devices.Key(SDL_SCANCODE_SPACE).down);
  // The pressed and released answers hold for one frame, so an empty frame is enough to clear
  // them.
  frame({});
  EXPECT_FALSE(devices.KeyReleasedThisFrame(SDL_SCANCODE_SPACE));
}

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

// A lost focus or a trip to the background lifts every finger, the mouse's touch included, and
// the next press is a new touch: no pad or button is left held by a lift nobody heard.
TEST(TouchInput, releasingEverythingCancelsEveryFingerAndTheMouseTouchCanPressAgain) {
  InputSystem input;
  input.Devices().SetMouseAsTouch(true);
  auto frame = [&](double time, std::vector<InputEvent> events, bool release = false) {
    input.BeginFrame(time);
    for (const InputEvent& e : events) input.Apply(e);
    // The release comes after the frame's events and before EndFrame, so the lifted touches appear
    // in this same frame's list.
    if (release) input.ReleaseKeysAndMouse();
    input.EndFrame();
  };
  frame(0.0, {InputEvent::TouchEvent(InputEvent::Kind::TouchDown, 11, 100, 100),
              InputEvent::MouseMotionEvent(900, 300, 0, 0), InputEvent::MouseButtonEvent(0, true)});
  // One touch is finger 11 and the other is the one made by the mouse button.
  ASSERT_EQ(input.Devices().Touches().ActiveCount(), 2);
  frame(kFrame, {}, true);
  ASSERT_EQ(input.Devices().Touches().Touches().size(), 2u);
  for (const Touch& t : input.Devices().Touches().Touches()) EXPECT_EQ(t.phase, TouchPhase::Ended);
  // Ended touches stay in the list for this frame but no longer count as active.
  EXPECT_EQ(input.Devices().Touches().ActiveCount(), 0);
  // The button's own release arrives late (or never): it changes nothing; the next press touches.
  frame(2 * kFrame, {InputEvent::MouseButtonEvent(0, false)});
  frame(3 * kFrame, {InputEvent::MouseButtonEvent(0, true)});
  ASSERT_EQ(input.Devices().Touches().Touches().size(), 1u);
  EXPECT_EQ(input.Devices().Touches().Touches()[0].phase, TouchPhase::Began);
}

TEST(InputDevices, aGyroReadingHoldsItsScreenUpRateUntilTheNext) {
  InputDevices devices;
  EXPECT_FALSE(devices.GyroSeen());
  EXPECT_EQ(devices.GyroScreenUpRate(), 0.0f);
  devices.Apply(InputEvent::GyroEvent(1.5f, 1.5f, 0.2f, -0.1f));
  EXPECT_TRUE(devices.GyroSeen());
  EXPECT_EQ(devices.GyroScreenUpRate(), 1.5f);
  devices.BeginFrame(0.0);
  devices.EndFrame();
  // A frame without a reading does not reset the rate; it changes only when another reading
  // arrives.
  EXPECT_EQ(devices.GyroScreenUpRate(), 1.5f);
  // The other three arguments are zero, which shows that the rate is taken from the first.
  devices.Apply(InputEvent::GyroEvent(-0.25f, 0, 0, 0));
  EXPECT_EQ(devices.GyroScreenUpRate(), -0.25f);
}

}  // namespace
}  // namespace engine::test
