/*
 * Connects a widget's event to a method chosen by name in data. InvokeBindings goes through a
 * widget's bindings: Receiver finds the component to call, Argument picks the constant or the
 * widget's value, and the world makes the call. Problem follows the same lookup to put into words
 * why a binding cannot work, and gives nothing when it finds no fault. Names are looked up at each
 * call, so no method pointer is kept in the binding.
 */
#include "engine/ui/UiBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

const MethodInfo* MethodOf(const Component& component, const std::string& method) {
  // A component may have no type info; it then counts as having no methods.
  const TypeInfo* type = component.typeInfo();
  return type ? type->FindMethod(method) : nullptr;
}

ArgKind ConstantKind(UiBindingArgument argument) {
  switch (argument) {
    case UiBindingArgument::Bool: return ArgKind::Bool;
    case UiBindingArgument::Int: return ArgKind::Int;
    case UiBindingArgument::Float: return ArgKind::Float;
    case UiBindingArgument::String: return ArgKind::String;
    case UiBindingArgument::None:
    // WidgetValue has no fixed kind, so it maps to None like a missing argument. Problem deals
    // with it before calling this function.
    case UiBindingArgument::WidgetValue: break;
  }
  return ArgKind::None;
}

}  // namespace

MethodArg UiBinding::Argument(const MethodArg& widgetValue) const {
  switch (argument) {
    case UiBindingArgument::None: return {};
    case UiBindingArgument::Bool: return boolValue;
    case UiBindingArgument::Int: return intValue;
    case UiBindingArgument::Float: return floatValue;
    case UiBindingArgument::String: return stringValue;
    case UiBindingArgument::WidgetValue: return widgetValue;
  }
  // Reached only if `argument` holds a number outside the enum.
  return {};
}

Component* UiBinding::Receiver() const {
  Component* component = target.get();
  if (!component || method.empty()) return nullptr;
  // The target itself comes first, then its object's other components in their order. A binding
  // may thus point at one component and name a method of a sibling; if several siblings have it,
  // the first one not about to be destroyed is used.
  if (MethodOf(*component, method)) return component;
  for (const auto& other : component->gameObject().components())
    if (!other->destroyPending() && MethodOf(*other, method)) return other.get();
  return nullptr;
}

// Tests in the same order as Receiver, so the text names the first thing that stops the call. It
// also compares argument kinds, which Receiver does not.
std::optional<std::string> UiBinding::Problem() const {
  const Component* component = target.get();
  if (!component) return std::string("the target component is missing or destroyed");
  if (method.empty()) return std::string("no method is named");
  const Component* receiver = Receiver();
  if (!receiver)
    return fmt::format("no component of object '{}' has a method '{}'", component->gameObject().name(), method);
  // Receiver returns only components on which MethodOf finds the method, so the result is not null
  // here.
  const MethodInfo& info = *MethodOf(*receiver, method);
  if (argument == UiBindingArgument::WidgetValue) {
    if (info.arg == ArgKind::None) return fmt::format("'{}' takes no argument, so not the widget's value", method);
    return std::nullopt;  // the value's kind is checked at the call
  }
  const ArgKind given = ConstantKind(argument);
  // An Int constant is accepted for a Float method, but a Float constant for an Int method is
  // reported. A binding with no argument is likewise reported when the method expects one.
  if (info.arg == ArgKind::None || info.arg == given || (info.arg == ArgKind::Float && given == ArgKind::Int))
    return std::nullopt;  // a method without arguments ignores a constant
  return fmt::format("'{}' takes {}, the binding gives {}", method, ArgKindName(info.arg), ArgKindName(given));
}

void UiBinding::Register(TypeRegistry& registry) {
  registry.Enum<UiBindingArgument>("UiBindingArgument", {{"None", UiBindingArgument::None},
                                                         {"Bool", UiBindingArgument::Bool},
                                                         {"Int", UiBindingArgument::Int},
                                                         {"Float", UiBindingArgument::Float},
                                                         {"String", UiBindingArgument::String},
                                                         {"WidgetValue", UiBindingArgument::WidgetValue}});
  registry.Record<UiBinding>("UiBinding")
      .Field("target", &UiBinding::target)
      .Field("method", &UiBinding::method)
      .Field("argument", &UiBinding::argument)
      .Field("boolValue", &UiBinding::boolValue)
      .Field("intValue", &UiBinding::intValue)
      .Field("floatValue", &UiBinding::floatValue)
      .Field("stringValue", &UiBinding::stringValue);
}

// Runs the bindings in order. One without a receiver is logged and skipped, so it does not stop
// those after it.
void InvokeBindings(const std::vector<UiBinding>& bindings, const MethodArg& widgetValue, const GameObject& widget,
                    const char* event) {
  // By index: a call may change what the widget's bindings hold.
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const UiBinding& binding = bindings[i];
    // Looked up afresh for each binding, since an earlier call in this loop may have removed the
    // component or marked it for destruction.
    Component* receiver = binding.Receiver();
    if (!receiver) {
      // The index tells apart several bindings on one event: the second one shows as
      // onValueChanged[1].
      LogError(fmt::format("ui binding '{}' {}[{}] to '{}': {}", widget.name(), event, i, binding.method,
                           binding.Problem().value_or("cannot be called")));
      continue;
    }
    // An argument of the wrong kind is logged by CallMethod (naming the method and object).
    receiver->world().CallMethod(*receiver, binding.method, binding.Argument(widgetValue));
  }
}

}  // namespace engine
