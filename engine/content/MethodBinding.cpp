/*
 * Carries a widget event to a component method chosen by name, and tells why such a binding could
 * not work. Invoke picks one argument, a stored constant or the widget's value, and passes it to
 * the target's world to make the call. Problem compares the same fields with the target's
 * registered type and calls nothing. Register exposes those fields to content as a record.
 */
#include "engine/content/MethodBinding.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

bool MethodBinding::Invoke(const MethodArg& widgetValue) const {
  if (!bound()) return false;
  // A binding with a method name but no live target still counts as bound, so it is logged below;
  // a wholly empty one has already returned false in silence.
  Component* component = target.get();
  if (!component) {
    LogError(fmt::format("binding to '{}': the target component is gone", method));
    return false;
  }
  // Stays default-constructed for None, whatever the widget passed.
  MethodArg arg;
  switch (argument) {
    case BindingArgument::None: break;
    case BindingArgument::Bool: arg = boolValue; break;
    case BindingArgument::Int: arg = intValue; break;
    case BindingArgument::Float: arg = floatValue; break;
    case BindingArgument::String: arg = stringValue; break;
    case BindingArgument::WidgetValue: arg = widgetValue; break;
  }
  return component->world().CallMethod(*component, method, arg);
}

std::optional<std::string> MethodBinding::Problem() const {
  if (!bound()) return std::nullopt;
  const Component* component = target.get();
  if (!component) return fmt::format("the binding of '{}' has no target component", method);
  const TypeInfo* type = component->typeInfo();
  const MethodInfo* info = type ? type->FindMethod(method) : nullptr;
  // A component without type info ends here too, reported as lacking the method.
  if (!info) return fmt::format("{} has no method '{}'", component->typeName(), method);
  // WidgetValue also falls through to String here, but its own branch below returns before this
  // value is used.
  const ArgKind given = argument == BindingArgument::None    ? ArgKind::None
                        : argument == BindingArgument::Bool  ? ArgKind::Bool
                        : argument == BindingArgument::Int   ? ArgKind::Int
                        : argument == BindingArgument::Float ? ArgKind::Float
                                                             : ArgKind::String;
  if (argument == BindingArgument::WidgetValue) {
    if (info->arg == ArgKind::None) return fmt::format("{}.{} takes no argument, so it cannot take the widget's value", type->name, method);
    return std::nullopt;  // the widget's value kind is checked at the call
  }
  // An int constant converts to a float, as in every call by name.
  if (info->arg == given || (info->arg == ArgKind::Float && given == ArgKind::Int)) return std::nullopt;
  // Reached, for example, by a Float constant for an Int method: only the widening from Int to
  // Float is let through.
  return fmt::format("{}.{} takes {}, the binding gives {}", type->name, method, ArgKindName(info->arg), ArgKindName(given));
}

void MethodBinding::Register(TypeRegistry& registry) {
  registry.Enum<BindingArgument>("BindingArgument", {{"None", BindingArgument::None},
                                                     {"Bool", BindingArgument::Bool},
                                                     {"Int", BindingArgument::Int},
                                                     {"Float", BindingArgument::Float},
                                                     {"String", BindingArgument::String},
                                                     {"WidgetValue", BindingArgument::WidgetValue}});
  registry.Record<MethodBinding>("MethodBinding")
      .Field("target", &MethodBinding::target)
      .Field("method", &MethodBinding::method)
      .Field("argument", &MethodBinding::argument)
      .Field("boolValue", &MethodBinding::boolValue)
      .Field("intValue", &MethodBinding::intValue)
      .Field("floatValue", &MethodBinding::floatValue)
      .Field("stringValue", &MethodBinding::stringValue);
}

}  // namespace engine
