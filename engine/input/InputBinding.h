#pragma once
// One binding of an action to a device element, with the per-binding processing the action
// map declares. Values are computed by InputPlayer; this record only holds the settings and the
// arithmetic that turns an element value into the two axis reads.
#include <cstdint>

namespace engine {

enum class BindingSource : std::uint8_t {
  Key,                // element = scancode
  KeyPair,            // negative = scancode, element = positive scancode; value = pos - neg
  MouseButton,        // element = 0..4
  MouseAxis,          // element = MouseAxis; relative: motion since the loop's last evaluation
  GamepadButton,      // element = SDL_GameControllerButton
  GamepadButtonPair,  // negative, element = buttons; value = pos - neg
  GamepadAxis,        // element = SDL_GameControllerAxis
  CustomElement,      // controller = custom controller index, element = element id
};

struct InputBinding {
  BindingSource source = BindingSource::Key;
  int element = 0;           // see BindingSource
  int negative = 0;          // second element of the pair sources
  int controller = 0;        // custom controller index
  float deadZone = 0.0f;     // [0, 1): magnitudes below read 0, the rest is rescaled to 0..1
  float sensitivity = 1.0f;  // factor of the processed read
  float curve = 1.0f;        // exponent (> 0) of the processed read: sign(v) * |v|^curve
  bool invert = false;       // negates the element value before anything else
  float threshold = 0.5f;    // |raw| at or above reads as held (analog elements)

  // True for sources whose value is motion since the last evaluation (no dead zone applies).
  bool IsRelative() const { return source == BindingSource::MouseAxis; }

  // The raw read of an element value: inverted if asked, then the dead zone (absolute
  // sources only). Sensitivity and curve are not applied.
  float Raw(float elementValue) const;
  // The processed read of a raw value: curve, then sensitivity.
  float Processed(float raw) const;
};

}  // namespace engine
