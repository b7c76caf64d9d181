#include "engine/services/screens/BackInput.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include "engine/input/InputService.h"

namespace engine {

bool BackInput::Pressed() {
  InputService* service = InputService::Current();
  if (!service) {
    service_ = nullptr;
    return false;
  }
  const InputDevices& devices = service->input().Devices();
  const std::uint32_t downs = devices.GamepadButton(SDL_CONTROLLER_BUTTON_B).downCount;
  if (service != service_) {
    // A new service counts from zero: presses made before it was read are not this frame's.
    service_ = service;
    padDowns_ = downs;
    return devices.KeyPressedThisFrame(SDL_SCANCODE_ESCAPE) || devices.KeyPressedThisFrame(SDL_SCANCODE_AC_BACK);
  }
  const bool pad = downs != padDowns_;
  padDowns_ = downs;
  return pad || devices.KeyPressedThisFrame(SDL_SCANCODE_ESCAPE) || devices.KeyPressedThisFrame(SDL_SCANCODE_AC_BACK);
}

}  // namespace engine
