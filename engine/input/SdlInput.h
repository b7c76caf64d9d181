#pragma once
// The SDL side of input: opens SDL's event and game-controller subsystems and turns SDL events
// into InputEvents for an InputSystem.
//
// Game controllers go through SDL's controller mapping database, which SDL extends at
// initialisation with the SDL_GAMECONTROLLERCONFIG and SDL_GAMECONTROLLERCONFIG_FILE
// environment variables; controllers are opened as they are added (slots 0..7, lowest free).
// SDL's synthetic events (mouse from touch, touch from mouse) are ignored: mouse-as-touch is
// done by InputDevices so recordings and tests see the same thing.
// The first gyroscope SDL's sensor API lists (phones, tablets) is opened when there is one; its
// readings arrive as Gyro events with the rate about the screen's up axis worked out from the
// display's orientation. A platform without sensors simply has none.
#include "engine/input/InputSystem.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>
#include <SDL_sensor.h>

#include <array>
#include <functional>
#include <memory>

namespace engine {

class SdlInput {
 public:
  // Initialises the subsystems; nullptr (with a log line) when SDL refuses.
  static std::unique_ptr<SdlInput> Open();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Events that are not input (window, text, drop, quit...) go to `handler`.
  void SetOtherEventHandler(std::function<void(const SDL_Event&)> handler) { other_ = std::move(handler); }

  // Drains SDL's queue into `input` (between its BeginFrame and EndFrame). Window size changes
  // refresh the input's screen. With `applyInput` false, device events are dropped (an input
  // replay drives the devices) while window events and quit still count. Returns true when the
  // platform asked to quit. When the window loses the focus every held key and mouse button is
  // released (InputSystem::ReleaseKeysAndMouse), and mouse events are dropped until it has the
  // focus again; gamepads keep reporting.
  bool Pump(InputSystem& input, bool applyInput = true);

  // Translates one SDL event and applies it; returns false when it is not an input event.
  bool Translate(const SDL_Event& event, InputSystem& input);

  // True on platforms played by touch first (phones and tablets).
  static bool TouchPlatform();

  // The opened controller in `slot`, or nullptr.
  SDL_GameController* Controller(int slot) const;

  // Starts a rumble on the controller in `slot` (strengths 0..1, duration in ms). False when the
  // slot is empty or the controller cannot rumble.
  bool Rumble(int slot, float low, float high, int durationMs);

 private:
  SdlInput() = default;
  int SlotOf(SDL_JoystickID instance) const;
  void AddController(int deviceIndex, InputSystem& input);
  void RemoveController(SDL_JoystickID instance, InputSystem& input);
  void OpenGyro();
  // The rate about the screen's up axis for a gyro reading in device axes.
  static float ScreenUpRate(const float data[3], const Screen& screen);

  struct Slot {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID instance = -1;
  };
  std::array<Slot, InputDevices::kMaxGamepads> slots_{};
  std::function<void(const SDL_Event&)> other_;
  SDL_Sensor* gyro_ = nullptr;
  SDL_SensorID gyroInstance_ = -1;
  bool sensorsOpen_ = false;
  bool focused_ = true;  // the window has the keyboard focus (or there is no window)
};

}  // namespace engine
