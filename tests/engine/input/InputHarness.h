#pragma once
// Drives an InputSystem the way the frame does: platform events, N fixed steps, one frame
// update. Times are exact multiples of the steps so press durations compare exactly.
#include "engine/input/InputSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::test {

inline constexpr double kStep = 0.02;         // fixed step, seconds
inline constexpr double kFrame = 1.0 / 60.0;  // frame, seconds

// Parses an inline action map; fails the test on any error.
inline ActionMap MapFrom(const std::string& json) {
  ActionMapLoad load = ActionMap::Parse(json, "test.json");
  for (const ContentError& e : load.errors) ADD_FAILURE() << e.ToString();
  return load.map ? std::move(*load.map) : ActionMap{};
}

class InputHarness {
 public:
  explicit InputHarness(const std::string& json) { input.SetActionMap(MapFrom(json)); }

  // One frame: apply `events`, run `steps` fixed steps, then the frame update. After each
  // fixed step `onStep` runs (reads answer for that step).
  template <typename OnStep>
  void Frame(int steps, const std::vector<InputEvent>& events, OnStep onStep) {
    input.BeginFrame(static_cast<double>(frames) * kFrame);
    for (const InputEvent& e : events) input.Apply(e);
    input.EndFrame();
    for (int i = 0; i < steps; ++i) {
      ++fixedSteps;
      input.Update(InputLoop::FixedStep, static_cast<double>(fixedSteps) * kStep);
      onStep();
    }
    ++frames;
    input.Update(InputLoop::Frame, static_cast<double>(frames) * kFrame);
  }
  void Frame(int steps, const std::vector<InputEvent>& events = {}) {
    Frame(steps, events, [] {});
  }

  InputPlayer& Player() { return *input.Player(0); }

  InputSystem input;
  long frames = 0;
  long fixedSteps = 0;
};

// One character per read: 'p' pressed, 'h' held, 'r' released, '-' idle.
inline char EdgeChar(const ActionReads& r) {
  if (r.pressed) return 'p';
  if (r.held) return 'h';
  if (r.released) return 'r';
  return '-';
}

}  // namespace engine::test
