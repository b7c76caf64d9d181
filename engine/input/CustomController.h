#pragma once
// A controller whose elements are written by code: on-screen pads and buttons feed the action
// map through one of these. Declared in the action map with a tag and numbered elements, each
// an axis or a button.
//
// Write elements from a listener of the input-source update (InputSystem), which runs right
// before the actions are evaluated, so every write is seen by that evaluation. Values persist
// until written again.
#include "engine/input/InputTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class InputDevices;

enum class CustomElementKind : std::uint8_t { Axis, Button };

// One declared element of a custom controller.
struct CustomElementDef {
  int id = 0;  // element number, 0..kMaxElementId
  CustomElementKind kind = CustomElementKind::Axis;
  std::string name;  // for people reading the content; not used for lookup
};

class CustomController {
 public:
  static constexpr int kMaxElementId = 255;

  CustomController(std::string tag, int index, const std::vector<CustomElementDef>& elements, InputDevices* activity);

  const std::string& Tag() const { return tag_; }
  // Index among the map's custom controllers (the ControllerId index).
  int Index() const { return index_; }

  // Writes axis element `id`, clamped to -1..1. Returns false (and logs once per element) when
  // `id` is not an axis of this controller. A change to a non-zero value makes this controller
  // the last active one.
  bool SetAxis(int id, float value);
  // Writes button element `id`. Returns false (and logs once per element) when `id` is not a
  // button of this controller. Pressing makes this controller the last active one.
  bool SetButton(int id, bool down);

  // Current values; 0 / released for undeclared elements.
  float Axis(int id) const;
  const ButtonState& Button(int id) const;
  bool HasElement(int id, CustomElementKind kind) const;

 private:
  struct Slot {
    bool declared = false;
    CustomElementKind kind = CustomElementKind::Axis;
    bool misuseLogged = false;
    float axis = 0.0f;
    ButtonState button;
  };
  Slot* Writable(int id, CustomElementKind kind);

  std::string tag_;
  int index_ = 0;
  std::vector<Slot> slots_;  // indexed by element id
  InputDevices* activity_ = nullptr;
  bool outOfRangeLogged_ = false;
};

}  // namespace engine
