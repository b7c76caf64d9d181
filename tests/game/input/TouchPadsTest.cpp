// The pads' and the button's rules on synthesized touch lists (no world needed).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/TouchInput.h"
#include "game/input/ShootButton.h"
#include "game/input/TouchLookPad.h"
#include "game/input/TouchMovePad.h"

namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

// Feeds hand-made touch lists to the move pad, the look pad and the fire button by calling
// Evaluate directly, one call standing for one frame. The controls keep state between calls, such
// as the origin, the smoothed look or the press, so the order of the lists is part of what is
// tested. Their rectangles are set by hand because no layout runs here. The touches come from this
// helper, which gives a finger that has just begun a deltaTime of zero whatever the caller passes.
Touch At(int finger, Vec2 position, TouchPhase phase, Vec2 delta = Vec2(0.0f), float deltaTime = 1.0f / 60.0f) {
  Touch t;
  t.fingerId = finger;
  t.position = position;
  t.phase = phase;
  t.deltaPosition = delta;
  t.deltaTime = phase == TouchPhase::Began ? 0.0f : deltaTime;
  return t;
}

// The angle runs clockwise from up, hence sine for x and cosine for y: 45 degrees at length 40 is
// about (28.3, 28.3), and 225 degrees is about (-28.3, -28.3).
Vec2 FromDegrees(float degreesRightOfUp, float length) {
  const float r = degreesRightOfUp * 3.14159265358979f / 180.0f;
  return Vec2(std::sin(r), std::cos(r)) * length;
}

TEST(TouchMovePad, aFingerFromItsOriginGivesASnappedDirectionOutsideTheDeadZone) {
  struct Case {
    const char* what;
    Vec2 offset;
    Vec2 expected;
  };
  // These are 2 and 3 divided by the square root of 13, a unit vector about 34 degrees from up. A
  // diagonal drag therefore snaps to a direction that favours forward over sideways, not to equal
  // parts.
  const float d = 0.5547002f, f = 0.8320503f;
  // The rows bracket the dead zone between 14 and 20 pixels and pin the sector edges: exactly 30
  // and exactly 60 degrees still count as straight, while 31 is already diagonal. The two edge
  // offsets, such as (10, 17.32), are 20 pixels long, so the dead zone does not swallow them.
  const Case cases[] = {
      {"10 pixels: inside the dead zone", Vec2(0, 10), Vec2(0, 0)},
      {"14 pixels: still inside", Vec2(14, 0), Vec2(0, 0)},
      {"20 pixels up", Vec2(0, 20), Vec2(0, 1)},
      {"20 pixels down", Vec2(0, -20), Vec2(0, -1)},
      {"left", Vec2(-30, 0), Vec2(-1, 0)},
      {"45 degrees up-right", FromDegrees(45, 40), Vec2(d, f)},
      {"45 degrees down-left", FromDegrees(225, 40), Vec2(-d, -f)},
      {"exactly 30 degrees right of up", Vec2(10, 10 * std::sqrt(3.0f)), Vec2(0, 1)},
      {"31 degrees: the diagonal", FromDegrees(31, 40), Vec2(d, f)},
      {"exactly 60 degrees: right", Vec2(10 * std::sqrt(3.0f), 10), Vec2(1, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InputSystem::TouchMovePad pad;
    pad.moveRect = {Vec2(0, 0), Vec2(600, 600)};
    const Vec2 down(300, 300);
    // The touch-down call has to come first, as it sets the origin from which the next call
    // measures the offset.
    pad.Evaluate(std::vector{At(0, down, TouchPhase::Began)});
    const Vec2 move = pad.Evaluate(std::vector{At(0, down + c.offset, TouchPhase::Moved, c.offset)});
    EXPECT_NEAR(move.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(move.y, c.expected.y, 1e-5f);
    EXPECT_TRUE(pad.moving) << "a finger in the pad counts as moving, dead zone or not";
    EXPECT_EQ(pad.origin, down) << "the origin stays where the finger touched down";
  }
}

TEST(TouchMovePad, theOriginFloatsToEachTouchDownAndALiftGivesZeroInItsFrame) {
  InputSystem::TouchMovePad pad;
  pad.moveRect = {Vec2(0, 0), Vec2(600, 600)};
  pad.Evaluate(std::vector{At(0, Vec2(100, 100), TouchPhase::Began)});
  EXPECT_EQ(pad.Evaluate(std::vector{At(0, Vec2(100, 140), TouchPhase::Moved)}), Vec2(0, 1));
  EXPECT_EQ(pad.pos, Vec2(100, 140));
  EXPECT_EQ(pad.Evaluate(std::vector{At(0, Vec2(100, 140), TouchPhase::Stationary)}), Vec2(0, 1)) << "held";
  // The lifted finger is still in the list at its old place, 40 pixels from the origin, so the pad
  // must go by the phase and not by the position.
  EXPECT_EQ(pad.Evaluate(std::vector{At(0, Vec2(100, 140), TouchPhase::Ended)}), Vec2(0, 0));
  EXPECT_FALSE(pad.moving);
  // A new finger elsewhere is a new origin: no jump from the old one.
  EXPECT_EQ(pad.Evaluate(std::vector{At(1, Vec2(400, 400), TouchPhase::Began)}), Vec2(0, 0));
  // Measured from the old origin at (100, 100), this touch would be 300 pixels off on both axes
  // and give a diagonal.
  EXPECT_EQ(pad.origin, Vec2(400, 400));
  // A finger outside the pad (the look side) is not the pad's.
  EXPECT_EQ(pad.Evaluate(std::vector{At(2, Vec2(900, 100), TouchPhase::Began)}), Vec2(0, 0));
  EXPECT_FALSE(pad.moving);
}

TEST(TouchLookPad, aSteadySwipeSettlesAtItsFractionOfTheScreenPerFrame) {
  // 440 pixels per inch (multiplier 1), 60 frames a second, 10 pixels a frame on 1000 pixels.
  InputSystem::TouchLookPad pad;
  pad.lookRect = {Vec2(500, 0), Vec2(1000, 600)};
  const float frame = 1.0f / 60.0f;
  float look = 0.0f;
  // Repeating the same swipe for 120 frames lets the smoothing converge, so the check sees the
  // settled value: 10 of 1000 pixels is 0.01.
  for (int i = 0; i < 120; ++i)
    look = pad.Evaluate(std::vector{At(0, Vec2(700, 300), TouchPhase::Moved, Vec2(10, 0), frame)}, 1000.0f, frame);
  EXPECT_NEAR(look, 0.01f, 1e-5f);
  EXPECT_NEAR(pad.avgDelta, frame, 1e-7f);
  // At twice the density the same swipe turns twice as far.
  pad.dpiMultiplier = 2.0f;
  for (int i = 0; i < 120; ++i)
    look = pad.Evaluate(std::vector{At(0, Vec2(700, 300), TouchPhase::Moved, Vec2(10, 0), frame)}, 1000.0f, frame);
  EXPECT_NEAR(look, 0.02f, 1e-5f);
  // No finger: the look dies away; a finger outside the area does nothing.
  for (int i = 0; i < 120; ++i)
    look = pad.Evaluate(std::vector{At(0, Vec2(100, 300), TouchPhase::Moved, Vec2(10, 0), frame)}, 1000.0f, frame);
  // The finger at x = 100 lies left of the area, which begins at 500, so its 10 pixels a frame
  // must not hold up the 0.02 reached before.
  EXPECT_NEAR(look, 0.0f, 1e-6f);
}

TEST(TouchLookPad, onlyTheFirstFingerOnTheLookSideTurnsAndALongRestIsCapped) {
  InputSystem::TouchLookPad pad;
  pad.lookRect = {Vec2(500, 0), Vec2(1000, 600)};
  pad.lerp = 1e6f;  // no smoothing: the raw value shows
  const float frame = 1.0f / 60.0f;
  pad.Evaluate({}, 1000.0f, frame);  // fills the frame-time buffer's newest entry
  for (int i = 0; i < 3; ++i) pad.Evaluate({}, 1000.0f, frame);
  // The second finger moves 50 of 1000 pixels, so a pad that took any moving finger would not
  // return zero.
  const float look = pad.Evaluate(std::vector{At(0, Vec2(600, 300), TouchPhase::Stationary),
                                              At(1, Vec2(800, 300), TouchPhase::Moved, Vec2(50, 0), frame)},
                                  1000.0f, frame);
  EXPECT_EQ(look, 0.0f) << "the resting first finger is the look finger";
  // A finger that rested a second before moving counts at most a frame (+ 1 ms) of time.
  const float capped =
      pad.Evaluate(std::vector{At(0, Vec2(650, 300), TouchPhase::Moved, Vec2(10, 0), 1.0f)}, 1000.0f, frame);
  // The swipe's share of the screen, 0.01, is weighted by time * 60. The cap turns the full second
  // into 1/60 + 0.001 s, so the result is 0.01 * 1.06 = 0.0106 instead of 0.6.
  EXPECT_NEAR(capped, 0.01f * (frame + 0.001f) * 60.0f, 1e-6f);
}

// Each case: touch lists frame by frame and whether the button is pressed after each.
TEST(ShootButton, staysPressedWhileItsFingerIsDownOrExactlyWhileATouchIsOnIt) {
  const Vec2 on(50, 50), off(400, 50);
  struct Step {
    std::vector<Touch> touches;
    bool pressed;
  };
  struct Case {
    const char* what;
    bool stayPressed;
    std::vector<Step> steps;
  };
  // With stayPressed, a press outlives leaving the button and ends with its own finger, not with
  // another one's lift. Sliding on does nothing while the phase is Moved, yet a Stationary touch
  // there does press. Without stayPressed, the position alone decides in each frame.
  const Case cases[] = {
      {"a press slides off and keeps firing until it lifts",
       true,
       {{{At(0, on, TouchPhase::Began)}, true},
        {{At(0, off, TouchPhase::Moved)}, true},
        {{At(0, off, TouchPhase::Stationary)}, true},
        {{At(0, off, TouchPhase::Ended)}, false},
        {{}, false}}},
      {"a second finger lifting does not stop it",
       true,
       {{{At(0, on, TouchPhase::Began), At(1, off, TouchPhase::Began)}, true},
        {{At(0, on, TouchPhase::Stationary), At(1, off, TouchPhase::Ended)}, true},
        {{At(0, on, TouchPhase::Ended)}, false}}},
      {"a finger sliding onto it does not press; resting there does",
       true,
       {{{At(0, off, TouchPhase::Began)}, false},
        {{At(0, on, TouchPhase::Moved)}, false},
        {{At(0, on, TouchPhase::Stationary)}, true}}},
      {"without stayPressed: pressed exactly while a touch lies on it",
       false,
       {{{At(0, off, TouchPhase::Began)}, false},
        {{At(0, on, TouchPhase::Moved)}, true},
        {{At(0, off, TouchPhase::Moved)}, false},
        {{At(0, on, TouchPhase::Moved)}, true},
        {{}, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new button for each case, but the same one for all of its steps, since a held press must
    // carry over from one list to the next.
    InputSystem::ShootButton button;
    button.stayPressed = c.stayPressed;
    button.buttonRect = {Vec2(0, 0), Vec2(100, 100)};
    int frame = 0;
    for (const Step& step : c.steps) {
      button.Evaluate(step.touches);
      EXPECT_EQ(button.isShooting, step.pressed) << "frame " << frame++;
    }
  }
}

}  // namespace
