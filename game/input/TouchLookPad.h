#pragma once
// TouchLookPad: the look pad. The first finger inside the manager's look area turns the view:
// its horizontal movement since its last update, as a fraction of the screen width, times the
// screen's density relative to 440 pixels per inch, times its time since the last update (at
// most the mean of the last four frame times + 1 ms) times 60. The value is smoothed at `lerp`
// per second and written to the manager's look every frame (0 settles in once no finger looks);
// a pad switched off (pause, level clear) writes 0 and starts smoothing from 0 again.
#include <span>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/UiRect.h"

#include <glm/vec4.hpp>

namespace engine {
class TypeRegistry;
}

namespace InputSystem {

class TouchControlsManager;

class TouchLookPad : public engine::Component {
 public:
  static constexpr float standardPPI = 440.0f;

  // ---- Settings ----
  engine::Ref<TouchControlsManager> manager;  // the HUD's manager (its instance when empty)
  float lerp = 17.5f;                         // smoothing rate per second

  // ---- State ----
  engine::UiRect lookRect;                 // screen rectangle of the manager's look area, at the start
  float curInput = 0.0f;                   // smoothed look value
  float dpiMultiplier = 1.0f;              // screen pixels per inch / 440, at the start
  glm::vec4 framerateBuffer{0.0f};         // the last four frame times, newest first
  float avgDelta = 0.0f;                   // their mean

  // One frame of `frameTime` seconds on a screen `screenWidth` pixels wide: the smoothed look.
  float Evaluate(std::span<const engine::Touch> touches, float screenWidth, float frameTime);

  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

  static void Register(engine::TypeRegistry& registry);
};

}  // namespace InputSystem
