#pragma once
// UiBinding: a widget event bound in content to a method by name: the receiving component,
// one of its registered by-name methods, and the argument: nothing, a constant, or the
// widget's value (a slider's float, a toggle's bool). Calls go through the type registry like
// World::CallMethod, whether the target is active or not. When the target component lacks the
// method (content that names an object gets its first component), the first other component
// of the same object that has it receives the call. A binding that cannot be called logs one
// error line naming the widget, the event and the method, and the widget carries on with its
// other bindings.
//
//   "onClick": [ { "target": "sessionManager", "method": "SetSessionManager",
//                  "argument": "Int", "intValue": 2 } ]
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class TypeRegistry;

enum class UiBindingArgument { None, Bool, Int, Float, String, WidgetValue };

struct UiBinding {
  Ref<Component> target;
  std::string method;
  UiBindingArgument argument = UiBindingArgument::None;
  bool boolValue = false;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;

  // The argument this binding passes when its widget's value is `widgetValue`.
  MethodArg Argument(const MethodArg& widgetValue) const;
  // The component that receives the call (the target, or the first component of the target's
  // object with the method), or nullptr.
  Component* Receiver() const;
  // Why the binding cannot be called (no target, no such method, a constant of the wrong
  // kind), or nullopt. For content checks at load.
  std::optional<std::string> Problem() const;
  static void Register(TypeRegistry& registry);
};

// Calls every binding in order. `widget` and `event` name the source in error lines
// ("ui binding 'Play' onClick[0]: ...").
void InvokeBindings(const std::vector<UiBinding>& bindings, const MethodArg& widgetValue, const GameObject& widget,
                    const char* event);

}  // namespace engine
