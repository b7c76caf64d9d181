#pragma once
// The per-type registry: for each component type its factory, its copy function (spawning from
// templates), its content settings (name, value type, default from the constructor) and its
// by-name methods. For records (plain structs inside settings) and enums it holds their fields
// and names. Each type registers itself in one static function beside the class:
//
//   void HitscanGun::Register(TypeRegistry& r) {
//     r.Component<HitscanGun, Weapon>("HitscanGun")
//         .Field("damage", &HitscanGun::damage)
//         .Method("Reload", &HitscanGun::Reload);
//   }
//
// Registration happens at start-up, before any world exists; lookups afterwards are read-only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"

namespace engine {

class GameObject;

struct MethodInfo {
  std::string name;
  ArgKind arg = ArgKind::None;
  std::function<void(Component&, const MethodArg&)> call;
};

struct FieldInfo {
  std::string name;
  ValueType type;
  // The field inside an instance of the owning type.
  std::function<void*(void* owner)> access;
};

struct EnumInfo {
  std::string name;
  std::vector<std::pair<std::string, int>> values;
  // The value of `name`, if it is one of the enum's names.
  const int* Find(std::string_view valueName) const;
  // The name of `value`, or empty.
  std::string_view NameOf(int value) const;
};

struct RecordInfo {
  std::string name;
  std::vector<FieldInfo> fields;
  const FieldInfo* FindField(std::string_view fieldName) const;
};

struct TypeInfo {
  std::string name;
  std::type_index cppType = typeid(void);
  const TypeInfo* base = nullptr;
  std::vector<FieldInfo> fields;                                     // own fields; FindField also searches the bases
  std::vector<MethodInfo> methods;                                   // own methods; FindMethod also searches the bases
  std::function<std::unique_ptr<Component>()> create;                // empty for abstract types
  std::function<std::unique_ptr<Component>(const Component&)> copy;  // copies settings

  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;
  bool IsA(const TypeInfo& other) const;
  // Fields of the type and its bases, bases first.
  void ForEachField(const std::function<void(const FieldInfo&)>& visit) const;
};

class TypeRegistry;

template <typename T>
class ComponentRegistration {
 public:
  ComponentRegistration(TypeRegistry& registry, TypeInfo& info) : registry_(registry), info_(info) {}
  template <typename M>
  ComponentRegistration& Field(std::string name, M T::*member) {
    info_.fields.push_back(FieldInfo{std::move(name), ValueTypeOf<M>(),
                                     [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); }});
    return *this;
  }
  ComponentRegistration& Method(std::string name, void (T::*method)()) {
    info_.methods.push_back(MethodInfo{std::move(name), ArgKind::None,
                                       [method](Component& c, const MethodArg&) { (static_cast<T&>(c).*method)(); }});
    return *this;
  }
  template <typename A>
  ComponentRegistration& Method(std::string name, void (T::*method)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.methods.push_back(MethodInfo{std::move(name), ArgKindOf<Arg>(), [method](Component& c, const MethodArg& arg) {
                                         (static_cast<T&>(c).*method)(std::get<Arg>(arg));
                                       }});
    return *this;
  }

 private:
  template <typename A>
  static constexpr ArgKind ArgKindOf() {
    if constexpr (std::is_same_v<A, bool>) return ArgKind::Bool;
    else if constexpr (std::is_same_v<A, int>) return ArgKind::Int;
    else if constexpr (std::is_same_v<A, float>) return ArgKind::Float;
    else {
      static_assert(std::is_same_v<A, std::string>, "by-name methods take bool, int, float or std::string");
      return ArgKind::String;
    }
  }
  TypeRegistry& registry_;
  TypeInfo& info_;
};

template <typename T>
class RecordRegistration {
 public:
  explicit RecordRegistration(RecordInfo& info) : info_(info) {}
  template <typename M>
  RecordRegistration& Field(std::string name, M T::*member) {
    info_.fields.push_back(FieldInfo{std::move(name), ValueTypeOf<M>(),
                                     [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); }});
    return *this;
  }

 private:
  RecordInfo& info_;
};

class TypeRegistry {
 public:
  // Registers component type T (with optional registered base B). Abstract types get no factory.
  template <typename T, typename B = void>
  ComponentRegistration<T> Component(std::string name) {
    TypeInfo& info = Add(std::move(name), typeid(T));
    if constexpr (!std::is_void_v<B>) info.base = Find(typeid(B));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info.create = [] { return std::unique_ptr<engine::Component>(std::make_unique<T>()); };
    if constexpr (!std::is_abstract_v<T> && std::is_copy_constructible_v<T>)
      info.copy = [](const engine::Component& from) {
        return std::unique_ptr<engine::Component>(std::make_unique<T>(static_cast<const T&>(from)));
      };
    return ComponentRegistration<T>(*this, info);
  }
  template <typename T>
  RecordRegistration<T> Record(std::string name) {
    auto& info = records_[typeid(T)];
    info.name = std::move(name);
    info.fields.clear();
    return RecordRegistration<T>(info);
  }
  template <typename E>
  void Enum(std::string name, std::vector<std::pair<std::string, E>> values) {
    EnumInfo& info = enums_[typeid(E)];
    info.name = std::move(name);
    info.values.clear();
    for (auto& [valueName, value] : values) info.values.emplace_back(valueName, static_cast<int>(value));
  }

  const TypeInfo* Find(std::type_index type) const;
  const TypeInfo* FindByName(std::string_view name) const;
  const RecordInfo* FindRecord(std::type_index type) const;
  const EnumInfo* FindEnum(std::type_index type) const;
  template <typename T>
  const TypeInfo* Find() const {
    return Find(typeid(T));
  }
  // Every registered component type, in registration order.
  const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

  // Adds `reset`, a module's function that clears the static state its types keep for the length
  // of a world (singletons, static events, run values). A world runs its registry's resets when
  // it is torn down as the last world there is, after its objects are gone, so the next world
  // starts as a fresh program would. Adding the same function again keeps one.
  void AddStaticsReset(void (*reset)());
  // Runs every added reset, in the order added.
  void ResetStatics() const;

  // The process-wide registry every library registers into.
  static TypeRegistry& Global();

 private:
  TypeInfo& Add(std::string name, std::type_index type);
  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::unordered_map<std::type_index, RecordInfo> records_;
  std::unordered_map<std::type_index, EnumInfo> enums_;
  std::vector<void (*)()> staticsResets_;
};

}  // namespace engine
