#pragma once
// The frame's clocks. Game time is scaled by timeScale and continuous across scene loads;
// unscaled time ignores the time scale. All values are seconds.
#include <cstdint>

namespace engine {

struct Time {
  double time = 0.0;               // scaled game time since the world began
  double unscaledTime = 0.0;       // real (capped) time since the world began
  float frameDelta = 0.0f;         // this frame's scaled delta
  float unscaledDelta = 0.0f;      // this frame's real delta, capped at maxDelta
  float timeScale = 1.0f;          // 0 pauses: no fixed steps, frozen timers
  float fixedDelta = 0.02f;        // the physics step
  float maxDelta = 1.0f / 3.0f;    // cap on one frame's real delta
  int maxFixedStepsPerFrame = 17;  // catch-up cap
  std::int64_t frameCount = 0;     // frames begun since the world began
  bool inFixedStep = false;        // true while physics-step hooks run

  // The delta a hook should use: the physics step inside physics-step hooks, else the frame's.
  float deltaTime() const { return inFixedStep ? fixedDelta : frameDelta; }
};

}  // namespace engine
