#pragma once
// Load-time checks of record and component types: after a file's references are resolved, every
// value of a checked record type read from it is checked, and a problem is reported at that
// value's pointer; every component of a checked type (or of a type derived from one) is checked
// with all its settings applied, and a problem is reported at the setting it names, in the file
// that wrote that setting. The file then does not load. Modules register checks for rules the
// field types cannot express (a UI binding's method must exist on its target, a range must be
// ordered, a collider's radius must be positive), using the function their runtime code checks
// the same values with, so content that loads is content the runtime accepts.
//
//   RecordCheckRegistry::Global().Add<UiBinding>([](const UiBinding& b) { return b.Problem(); });
//   RecordCheckRegistry::Global().AddComponent<Collider>([](const Collider& c) { ... });
//
// Registration happens before any content loads; lookups afterwards are read-only.
#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/content/SettingsProblem.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class RecordCheckRegistry {
 public:
  // Why a record value is wrong, or nullopt when it is fine.
  using Check = std::function<std::optional<std::string>(const void* record)>;

  template <typename T>
  void Add(std::function<std::optional<std::string>(const T&)> check) {
    checks_[typeid(T)] = [check = std::move(check)](const void* record) {
      return check(*static_cast<const T*>(record));
    };
  }
  // The check of record type `type`, or nullptr.
  const Check* Find(std::type_index type) const {
    auto it = checks_.find(type);
    return it == checks_.end() ? nullptr : &it->second;
  }

  // What is wrong with a component's settings, or nullopt when they are fine.
  using ComponentCheck = std::function<std::optional<SettingsProblem>(const Component& component)>;
  // Checks every component of type T, or of a registered type derived from T that has no
  // check of its own.
  template <typename T>
  void AddComponent(std::function<std::optional<SettingsProblem>(const T&)> check) {
    componentChecks_[typeid(T)] = [check = std::move(check)](const Component& component) {
      return check(static_cast<const T&>(component));
    };
  }
  // The check of component type `type` or of its nearest registered base that has one, or
  // nullptr.
  const ComponentCheck* FindComponent(const TypeInfo& type) const {
    for (const TypeInfo* t = &type; t != nullptr; t = t->base)
      if (auto it = componentChecks_.find(t->cppType); it != componentChecks_.end()) return &it->second;
    return nullptr;
  }
  bool empty() const { return checks_.empty() && componentChecks_.empty(); }

  // The checks the program's modules register at start-up.
  static RecordCheckRegistry& Global() {
    static RecordCheckRegistry registry;
    return registry;
  }

 private:
  std::unordered_map<std::type_index, Check> checks_;
  std::unordered_map<std::type_index, ComponentCheck> componentChecks_;
};

}  // namespace engine
