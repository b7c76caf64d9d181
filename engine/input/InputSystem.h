#pragma once
// The input service: devices, screen, the action map with its custom controllers, and player 0.
//
// Per frame, in this order:
// 1. BeginFrame(time), Apply every device event of the frame, EndFrame() (platform events).
// 2. Update(InputLoop::FixedStep, stepTime) once per fixed step, before the step's hooks.
// 3. Update(InputLoop::Frame, frameTime) once, before the frame updates.
// Update raises the input-source update first, so custom controllers are written before the
// actions are evaluated; reads made afterwards answer for that loop.
#include "engine/core/Event.h"
#include "engine/input/ActionMap.h"
#include "engine/input/CustomController.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputPlayer.h"
#include "engine/input/Screen.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

class InputSystem {
 public:
  InputSystem();

  // Replaces the action map. Custom controllers and player 0 are made anew (values and edges
  // start from rest); pointers to the old ones become invalid.
  void SetActionMap(ActionMap map);
  // Loads the map from `path`; on any problem keeps the current map and returns the problems.
  ContentErrors LoadActionMap(const std::string& path);
  const ActionMap& Map() const { return map_; }

  InputDevices& Devices() { return devices_; }
  const InputDevices& Devices() const { return devices_; }
  Screen& GetScreen() { return screen_; }
  const Screen& GetScreen() const { return screen_; }

  // Player `id`; only player 0 exists (nullptr otherwise).
  InputPlayer* Player(int id) { return id == 0 ? player_.get() : nullptr; }
  // Player 0's custom controller tagged `tag`, or nullptr.
  CustomController* FindCustomController(std::string_view tag);
  const std::vector<CustomController>& CustomControllers() const { return controllers_; }

  // The input-source update: raised by Update with the loop being evaluated, right before the
  // actions are, so custom-controller writers run first. Listeners remove themselves (by the
  // connection or their owner) when they are destroyed.
  Event<InputLoop>& OnInputSourceUpdate() { return sourceUpdate_; }

  // Platform events of one frame (see the order above). `time` is unscaled seconds.
  void BeginFrame(double time);
  void Apply(const InputEvent& event);
  void EndFrame();
  // Applies a release for every key and mouse button held and a cancel for every finger down
  // (between BeginFrame and EndFrame), so nothing stays held once the window no longer hears
  // them go up (focus lost, the app sent to the background). Observers and recordings see the
  // releases as ordinary events. Gamepads keep reporting and are left alone.
  void ReleaseKeysAndMouse();
  // Observes every applied event (input recording); an empty function stops it.
  void SetEventObserver(std::function<void(const InputEvent&)> observer) { observer_ = std::move(observer); }

  // Raises the input-source update for `loop`, then evaluates player 0 for it at `time`.
  void Update(InputLoop loop, double time);
  // The loop of the last Update (reads answer for it).
  InputLoop CurrentLoop() const { return current_; }

 private:
  InputDevices devices_;
  Screen screen_;
  ActionMap map_;
  std::vector<CustomController> controllers_;
  std::unique_ptr<InputPlayer> player_;
  Event<InputLoop> sourceUpdate_;
  std::function<void(const InputEvent&)> observer_;
  InputLoop current_ = InputLoop::Frame;
};

}  // namespace engine
