#pragma once
// UiBinding: a widget event bound in content to a method by name: an object, a component type
// on it (empty: the first component that has the method), the method, and its argument: none,
// a constant, or the widget's value (a slider's float, a toggle's bool). Calls go through the
// type registry like World::CallMethod, whether the target is active or not. A binding whose
// object, component or method cannot be found logs one error line naming the widget and the
// binding, and the widget carries on with its other bindings.
#include <string>
#include <vector>

#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class TypeRegistry;

enum class BindingArgument { None, Bool, Int, Float, String, WidgetValue };

struct UiBinding {
  Ref<GameObject> target;
  std::string component;  // registered type name; base types match
  std::string method;
  BindingArgument argument = BindingArgument::None;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;

  // The argument this binding passes when its widget's value is `widgetValue`.
  MethodArg Argument(const MethodArg& widgetValue) const;
  static void Register(TypeRegistry& registry);
};

// Calls every binding in order. `widget` and `event` name the source in error lines
// ("button 'Play' onClick[0]: ...").
void InvokeBindings(const std::vector<UiBinding>& bindings, const MethodArg& widgetValue, const GameObject& widget,
                    const char* event);

}  // namespace engine
