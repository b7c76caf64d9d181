#include "engine/ui/UiBinding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

MethodArg UiBinding::Argument(const MethodArg& widgetValue) const {
  switch (argument) {
    case BindingArgument::None: return {};
    case BindingArgument::Bool: return boolValue;
    case BindingArgument::Int: return intValue;
    case BindingArgument::Float: return floatValue;
    case BindingArgument::String: return stringValue;
    case BindingArgument::WidgetValue: return widgetValue;
  }
  return {};
}

void UiBinding::Register(TypeRegistry& registry) {
  registry.Enum<BindingArgument>("BindingArgument", {{"None", BindingArgument::None},
                                                     {"Bool", BindingArgument::Bool},
                                                     {"Int", BindingArgument::Int},
                                                     {"Float", BindingArgument::Float},
                                                     {"String", BindingArgument::String},
                                                     {"WidgetValue", BindingArgument::WidgetValue}});
  registry.Record<UiBinding>("UiBinding")
      .Field("target", &UiBinding::target)
      .Field("component", &UiBinding::component)
      .Field("method", &UiBinding::method)
      .Field("argument", &UiBinding::argument)
      .Field("boolValue", &UiBinding::boolValue)
      .Field("intValue", &UiBinding::intValue)
      .Field("floatValue", &UiBinding::floatValue)
      .Field("stringValue", &UiBinding::stringValue);
}

namespace {

// The component on `object` that receives `binding`, or nullptr (with the reason in `why`).
Component* FindReceiver(const UiBinding& binding, GameObject& object, std::string& why) {
  const TypeRegistry& registry = object.world().registry();
  const TypeInfo* wanted = nullptr;
  if (!binding.component.empty()) {
    wanted = registry.FindByName(binding.component);
    if (!wanted) {
      why = fmt::format("'{}' is not a registered component type", binding.component);
      return nullptr;
    }
  }
  for (const auto& c : object.components()) {
    if (c->destroyPending()) continue;
    const TypeInfo* type = c->typeInfo();
    if (!type) continue;
    if (wanted ? type->IsA(*wanted) : type->FindMethod(binding.method) != nullptr) return c.get();
  }
  why = wanted ? fmt::format("object '{}' has no {} component", object.name(), binding.component)
               : fmt::format("no component of object '{}' has a method '{}'", object.name(), binding.method);
  return nullptr;
}

}  // namespace

void InvokeBindings(const std::vector<UiBinding>& bindings, const MethodArg& widgetValue, const GameObject& widget,
                    const char* event) {
  // By index: a call may change what the widget's bindings hold.
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const UiBinding& binding = bindings[i];
    auto source = [&] { return fmt::format("'{}' {}[{}]", widget.name(), event, i); };
    GameObject* target = binding.target.get();
    if (!target) {
      LogError(fmt::format("ui binding {}: the target object is missing or destroyed", source()));
      continue;
    }
    if (binding.method.empty()) {
      LogError(fmt::format("ui binding {}: no method named", source()));
      continue;
    }
    std::string why;
    Component* receiver = FindReceiver(binding, *target, why);
    if (!receiver) {
      LogError(fmt::format("ui binding {}: {}", source(), why));
      continue;
    }
    if (!receiver->typeInfo()->FindMethod(binding.method)) {
      LogError(fmt::format("ui binding {}: {} of object '{}' has no method '{}'", source(), receiver->typeName(),
                           target->name(), binding.method));
      continue;
    }
    // An argument of the wrong kind is logged by CallMethod (naming the method and object).
    target->world().CallMethod(*receiver, binding.method, binding.Argument(widgetValue));
  }
}

}  // namespace engine
