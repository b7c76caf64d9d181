#pragma once
// A call by method name that content binds to a widget event (a button click, a slider or toggle
// change): the receiving component, one of its registered by-name methods, and the argument,
// which is nothing, a constant, or the widget's own value. Registered as the record
// "MethodBinding"; loading checks that the method exists and takes that argument.
//
//   "onClick": { "target": "loader", "method": "LoadScene", "argument": "Int", "intValue": 24 }
//   "onChange": { "target": "volume", "method": "SetVolume", "argument": "WidgetValue" }
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"

namespace engine {

class TypeRegistry;

enum class BindingArgument { None, Bool, Int, Float, String, WidgetValue };

struct MethodBinding {
  Ref<Component> target;  // an object's id gives its first component; a component's id, itself
  std::string method;
  BindingArgument argument = BindingArgument::None;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;

  // Bound to something (an empty binding, no target and no method, does nothing).
  bool bound() const { return static_cast<bool>(target) || !method.empty(); }
  // Calls the method with the constant, or with `widgetValue` for WidgetValue. False (logged)
  // when the target is gone or the call does not fit; an empty binding does nothing.
  bool Invoke(const MethodArg& widgetValue = {}) const;
  // Why the binding cannot work (no target, unknown method, argument of the wrong kind), or
  // nullopt when it can (or is empty).
  std::optional<std::string> Problem() const;

  static void Register(TypeRegistry& registry);
};

}  // namespace engine
