/*
 * Turns SDL's event queue into InputEvents applied to an InputSystem. Open starts the SDL
 * subsystems and looks for a gyroscope; after that Pump drains the queue, filters by focus and
 * replay, and lets Translate convert what is left. Controllers live in a fixed set of slots,
 * filled and emptied by SDL's added and removed events, and later events find their slot by
 * instance id. Events that Translate does not handle go to the other_ callback when one is set.
 */
#include "engine/input/SdlInput.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace engine {

namespace {
constexpr Uint32 kSubsystems = SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER;

// The raw range is -32768 to 32767, so the lowest value divides to slightly below -1 and the clamp
// brings it back to -1.
float AxisValue(Sint16 value) { return std::clamp(static_cast<float>(value) / 32767.0f, -1.0f, 1.0f); }

// Gives the action map's button order, which is also the index InputSystem uses; -1 marks a button
// with no place in it.
int MouseButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_MIDDLE: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}
}  // namespace

std::unique_ptr<SdlInput> SdlInput::Open() {
  // Touch is reported as touch only; the mouse-as-touch switch lives in InputDevices.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Controllers keep reporting while the window is not focused (and when there is none).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(kSubsystems) != 0) {
    LogError(fmt::format("input: cannot initialise SDL events and controllers: {}", SDL_GetError()));
    return nullptr;
  }
  auto sdl = std::unique_ptr<SdlInput>(new SdlInput());
  sdl->OpenGyro();
  return sdl;
}

// Stops at the first gyroscope that opens; one that fails to open is passed over and the next is
// tried. With none, gyro_ stays null and Translate drops sensor events.
void SdlInput::OpenGyro() {
  // Sensors are optional: a platform that refuses them plays without a gyro.
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  // Remembered apart from gyro_, because the subsystem must be shut down even when no gyroscope
  // was found.
  sensorsOpen_ = true;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_GYRO) continue;
    gyro_ = SDL_SensorOpen(i);
    if (!gyro_) continue;
    gyroInstance_ = SDL_SensorGetInstanceID(gyro_);
    const char* name = SDL_SensorGetName(gyro_);
    Logf("input: gyroscope \"{}\" opened", name ? name : "?");
    return;
  }
}

bool SdlInput::TouchPlatform() {
  const std::string_view platform = SDL_GetPlatform();
  return platform == "Android" || platform == "iOS";
}

// Picks the device axis that points up on the screen as it is now turned, so the rate keeps its
// meaning when the display rotates. With data {0.5, 2, 0} the result is 0.5 in landscape, -0.5 in
// flipped landscape and 2 in portrait. Display 0 stands in when there is no window or its display
// is unknown.
float SdlInput::ScreenUpRate(const float data[3], const Screen& screen) {
  SDL_Window* window = screen.Window();
  const int display = window ? std::max(0, SDL_GetWindowDisplayIndex(window)) : 0;
  // Device axes are those of the natural (portrait) orientation: x to its right, y to its top.
  switch (SDL_GetDisplayOrientation(display)) {
    case SDL_ORIENTATION_LANDSCAPE: return data[0];           // its right side is up
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return -data[0];  // its left side is up
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return -data[1];
    default: return data[1];
  }
}

// Devices are closed before the subsystem they belong to is shut down. Each SDL_QuitSubSystem
// pairs with an earlier successful init, as SDL counts them.
SdlInput::~SdlInput() {
  if (gyro_) SDL_SensorClose(gyro_);
  if (sensorsOpen_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  for (Slot& slot : slots_) {
    if (slot.controller) SDL_GameControllerClose(slot.controller);
  }
  SDL_QuitSubSystem(kSubsystems);
}

SDL_GameController* SdlInput::Controller(int slot) const {
  return slot >= 0 && slot < static_cast<int>(slots_.size()) ? slots_[slot].controller : nullptr;
}

bool SdlInput::Rumble(int slot, float low, float high, int durationMs) {
  SDL_GameController* controller = Controller(slot);
  if (!controller) return false;
  // Adding 0.5 rounds to the nearest step: 0.5 gives 32768, and 1 gives 65535.5, which is cut to
  // 65535 and still fits.
  auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f + 0.5f); };
  return SDL_GameControllerRumble(controller, motor(low), motor(high),
                                  static_cast<Uint32>(std::max(durationMs, 0))) == 0;
}

// Events name a controller by instance id, not by slot. Empty slots are skipped first, so a
// leftover id value in one cannot match.
int SdlInput::SlotOf(SDL_JoystickID instance) const {
  for (size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].controller && slots_[i].instance == instance) return static_cast<int>(i);
  }
  return -1;
}

// Takes a device index, which is valid only for opening the device; the instance id is stored for
// everything after. A device that already has a slot is ignored, so a repeated added event does
// not open it twice.
void SdlInput::AddController(int deviceIndex, InputSystem& input) {
  if (SlotOf(SDL_JoystickGetDeviceInstanceID(deviceIndex)) >= 0) return;
  // The lowest empty slot wins: with pads in 0 and 1, unplugging the first and connecting another
  // puts the new one in 0.
  auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.controller; });
  if (free == slots_.end()) {
    Logf("input: more than {} controllers; ignoring \"{}\"", slots_.size(),
         SDL_GameControllerNameForIndex(deviceIndex) ? SDL_GameControllerNameForIndex(deviceIndex) : "?");
    return;
  }
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    LogError(fmt::format("input: cannot open controller {}: {}", deviceIndex, SDL_GetError()));
    return;
  }
  free->controller = controller;
  free->instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  const int slot = static_cast<int>(free - slots_.begin());
  const char* name = SDL_GameControllerName(controller);
  Logf("input: controller {} \"{}\" connected", slot, name ? name : "?");
  input.Apply(InputEvent::GamepadConnectedEvent(slot, true));
}

void SdlInput::RemoveController(SDL_JoystickID instance, InputSystem& input) {
  const int slot = SlotOf(instance);
  // A controller that never got a slot, because all were taken or it failed to open, ends here
  // without an event.
  if (slot < 0) return;
  SDL_GameControllerClose(slots_[slot].controller);
  // Emptied before the event is applied, so an observer reacting to it already sees the slot as
  // free.
  slots_[slot] = Slot{};
  Logf("input: controller {} disconnected", slot);
  input.Apply(InputEvent::GamepadConnectedEvent(slot, false));
}

namespace {
// Keyboard, mouse, joystick, game controller and touch events: SDL numbers them in one range.
bool IsDeviceEvent(Uint32 type) {
  // Controller added and removed events lie inside the range too, so slots do not change while
  // device events are being dropped. Sensor updates are numbered elsewhere and need their own
  // test.
  return (type >= SDL_KEYDOWN && type < SDL_DOLLARGESTURE) || type == SDL_SENSORUPDATE;
}
bool IsMouseEvent(Uint32 type) { return type >= SDL_MOUSEMOTION && type <= SDL_MOUSEWHEEL; }
}  // namespace

// Empties the queue in order, so a focus change affects exactly the events that follow it. With
// applyInput false, device events are discarded before anything sees them, other_ included, while
// window events and quit go on. A quit does not end the loop: the rest is still handled and the
// result is returned at the end.
bool SdlInput::Pump(InputSystem& input, bool applyInput) {
  bool quit = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (!applyInput && IsDeviceEvent(event.type)) continue;
    if (event.type == SDL_QUIT) quit = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      // Keys and buttons let go in another window never come up here: release them now.
      focused_ = false;
      // Skipped when applyInput is false, as the held keys then do not come from this queue and
      // releasing them would disturb the events being fed in.
      if (applyInput) input.ReleaseKeysAndMouse();
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
    // A phone app sent to the background hears no more lifts: nothing may stay pressed.
    if (event.type == SDL_APP_WILLENTERBACKGROUND && applyInput) input.ReleaseKeysAndMouse();
    // A pointer passing over the window while another one has the focus is not the player's.
    if (!focused_ && IsMouseEvent(event.type)) continue;
    // Refreshed at once, so mouse and touch events later in the same queue are converted with the
    // new size and scale.
    if (event.type == SDL_WINDOWEVENT &&
        (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
      input.GetScreen().RefreshFromWindow();
    }
    if (!Translate(event, input) && other_) other_(event);
  }
  return quit;
}

// Returns true for every event kind it knows, even when the event itself is ignored, so that
// other_ gets only the kinds left to the default case.
bool SdlInput::Translate(const SDL_Event& e, InputSystem& input) {
  const Screen& screen = input.GetScreen();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // Key repeats are dropped; a held key is one press.
      if (e.key.repeat == 0) input.Apply(InputEvent::KeyEvent(e.key.keysym.scancode, e.type == SDL_KEYDOWN));
      return true;
    case SDL_MOUSEMOTION: {
      // SDL marks mouse events it made from a touch with this id; the finger events already carry
      // that touch.
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      float x = 0.0f, y = 0.0f;
      screen.WindowToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), x, y);
      // Relative motion is a difference, so it needs the scale and the sign but not the height
      // offset used for positions.
      const float scale = screen.PixelScale();
      // SDL's y grows downward; ours grows upward.
      input.Apply(InputEvent::MouseMotionEvent(x, y, static_cast<float>(e.motion.xrel) * scale,
                                               -static_cast<float>(e.motion.yrel) * scale));
      return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return true;
      const int button = MouseButtonIndex(e.button.button);
      if (button >= 0) input.Apply(InputEvent::MouseButtonEvent(button, e.type == SDL_MOUSEBUTTONDOWN));
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      // SDL reports a flipped wheel with its signs reversed; multiplying by -1 restores the usual
      // direction.
      const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      input.Apply(InputEvent::MouseWheelEvent(e.wheel.preciseX * flip, e.wheel.preciseY * flip));
      return true;
    }
    // Here `which` is a device index, but in the removed event below it is an instance id, hence
    // the different parameter types.
    case SDL_CONTROLLERDEVICEADDED: AddController(e.cdevice.which, input); return true;
    case SDL_CONTROLLERDEVICEREMOVED: RemoveController(e.cdevice.which, input); return true;
    case SDL_CONTROLLERAXISMOTION: {
      const int slot = SlotOf(e.caxis.which);
      if (slot >= 0) input.Apply(InputEvent::GamepadAxisEvent(slot, e.caxis.axis, AxisValue(e.caxis.value)));
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const int slot = SlotOf(e.cbutton.which);
      if (slot >= 0) {
        input.Apply(InputEvent::GamepadButtonEvent(slot, e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN));
      }
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The reverse case: touches that SDL made from the mouse are left out, since the mouse
      // events are handled above.
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      // Normalised window coordinates, origin top left, to pixels with the origin bottom left.
      const float x = e.tfinger.x * static_cast<float>(screen.Width());
      // On a screen 720 pixels high, a touch at 0.25 from the top lands at 0.75 * 720 = 540.
      const float y = (1.0f - e.tfinger.y) * static_cast<float>(screen.Height());
      const InputEvent::Kind kind = e.type == SDL_FINGERDOWN ? InputEvent::Kind::TouchDown
                                    : e.type == SDL_FINGERUP ? InputEvent::Kind::TouchUp
                                                             : InputEvent::Kind::TouchMove;
      input.Apply(InputEvent::TouchEvent(kind, e.tfinger.fingerId, x, y));
      return true;
    }
    case SDL_SENSORUPDATE: {
      // Updates from other sensors are ignored.
      if (!gyro_ || e.sensor.which != gyroInstance_) return true;
      // Carries the rate for the current screen orientation along with the three raw device axes.
      input.Apply(InputEvent::GyroEvent(ScreenUpRate(e.sensor.data, screen), e.sensor.data[0], e.sensor.data[1],
                                        e.sensor.data[2]));
      return true;
    }
    default: return false;
  }
}

}  // namespace engine
