#pragma once
// Value types of content settings: the kinds a component field or record field can have, and
// type-erased operations on them so the content loader and template copying can read and write
// fields without knowing the C++ types. ValueTypeOf<M>() describes a field of type M.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace engine {

// An RGBA colour, components in [0, 1] (not clamped).
struct Color {
  float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

// A set of layers (bit n = layer n), named in content by layer names.
struct LayerMask {
  std::uint32_t bits = 0;
  bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  static LayerMask All() { return LayerMask{0xFFFFFFFFu}; }
  friend bool operator==(const LayerMask&, const LayerMask&) = default;
};

// A shared, immutable-by-convention content asset (material, mesh, sound recipe, data record).
template <typename T>
using Asset = std::shared_ptr<T>;

enum class ValueKind {
  Bool,
  Int,
  Float,
  String,
  Vec2,
  Vec3,
  Vec4,
  Quat,
  Color,
  LayerMask,
  Enum,
  Ref,     // Ref<T>: an object, a transform or a component (in the same file, or a template)
  Asset,   // Asset<T>: loaded by path
  Array,   // std::vector<element>
  Record,  // a registered plain struct
};

struct ValueType {
  ValueKind kind = ValueKind::Int;
  std::type_index cppType = typeid(void);     // the field's own type
  std::type_index targetType = typeid(void);  // Ref/Asset payload type
  std::shared_ptr<const ValueType> element;   // Array element type

  // Array operations.
  std::size_t (*arraySize)(const void* field) = nullptr;
  void (*arrayResize)(void* field, std::size_t size) = nullptr;
  void* (*arrayAt)(void* field, std::size_t index) = nullptr;

  // Ref operations. refAssign fails (returns false) when the target is not of the Ref's type.
  Trackable* (*refRaw)(const void* field) = nullptr;
  bool (*refAssign)(void* field, Trackable* target) = nullptr;
  // Points the Ref at `object` itself, its transform, or its first component of the Ref's type.
  bool (*refFromObject)(void* field, GameObject* object) = nullptr;

  // Asset operations: stores a payload already known to be of targetType.
  void (*assetAssign)(void* field, std::shared_ptr<void> payload) = nullptr;

  // Enum operations: stores an int value into the field (enums may be narrower than int).
  void (*enumSet)(void* field, int value) = nullptr;
};

template <typename M>
ValueType ValueTypeOf();

namespace detail {
template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <typename T>
struct IsAsset : std::false_type {};
template <typename T>
struct IsAsset<std::shared_ptr<T>> : std::true_type {
  using Target = T;
};
template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {
  using Element = T;
};

template <typename T>
bool RefFromObject(void* field, GameObject* object) {
  auto& ref = *static_cast<Ref<T>*>(field);
  if (!object) {
    ref.Reset();
    return true;
  }
  if constexpr (std::is_same_v<T, GameObject>) ref.Reset(object);
  else if constexpr (std::is_same_v<T, Transform>) ref.Reset(&object->transform());
  else ref.Reset(object->GetComponent<T>());
  return static_cast<bool>(ref);
}
}  // namespace detail

template <typename M>
ValueType ValueTypeOf() {
  ValueType type;
  type.cppType = typeid(M);
  if constexpr (std::is_same_v<M, bool>) type.kind = ValueKind::Bool;
  else if constexpr (std::is_same_v<M, int>) type.kind = ValueKind::Int;
  else if constexpr (std::is_same_v<M, float>) type.kind = ValueKind::Float;
  else if constexpr (std::is_same_v<M, std::string>) type.kind = ValueKind::String;
  else if constexpr (std::is_same_v<M, Vec2>) type.kind = ValueKind::Vec2;
  else if constexpr (std::is_same_v<M, Vec3>) type.kind = ValueKind::Vec3;
  else if constexpr (std::is_same_v<M, Vec4>) type.kind = ValueKind::Vec4;
  else if constexpr (std::is_same_v<M, Quat>) type.kind = ValueKind::Quat;
  else if constexpr (std::is_same_v<M, Color>) type.kind = ValueKind::Color;
  else if constexpr (std::is_same_v<M, LayerMask>) type.kind = ValueKind::LayerMask;
  else if constexpr (std::is_enum_v<M>) {
    static_assert(sizeof(M) <= sizeof(int), "enum settings must fit an int");
    type.kind = ValueKind::Enum;
    type.enumSet = [](void* field, int value) { *static_cast<M*>(field) = static_cast<M>(value); };
  } else if constexpr (detail::IsRef<M>::value) {
    using T = typename detail::IsRef<M>::Target;
    type.kind = ValueKind::Ref;
    type.targetType = typeid(T);
    type.refRaw = [](const void* field) -> Trackable* {
      T* raw = static_cast<const Ref<T>*>(field)->raw();
      if (!raw) return nullptr;
      if constexpr (std::is_base_of_v<Trackable, T>) return raw;
      else return dynamic_cast<Trackable*>(raw);
    };
    type.refAssign = [](void* field, Trackable* target) -> bool {
      T* typed = target ? dynamic_cast<T*>(target) : nullptr;
      static_cast<Ref<T>*>(field)->Reset(typed);
      return typed != nullptr || target == nullptr;
    };
    type.refFromObject = &detail::RefFromObject<T>;
  } else if constexpr (detail::IsAsset<M>::value) {
    using T = typename detail::IsAsset<M>::Target;
    type.kind = ValueKind::Asset;
    type.targetType = typeid(T);
    type.assetAssign = [](void* field, std::shared_ptr<void> payload) {
      *static_cast<std::shared_ptr<T>*>(field) = std::static_pointer_cast<T>(std::move(payload));
    };
  } else if constexpr (detail::IsVector<M>::value) {
    using E = typename detail::IsVector<M>::Element;
    type.kind = ValueKind::Array;
    type.element = std::make_shared<const ValueType>(ValueTypeOf<E>());
    type.arraySize = [](const void* field) { return static_cast<const M*>(field)->size(); };
    type.arrayResize = [](void* field, std::size_t size) { static_cast<M*>(field)->resize(size); };
    type.arrayAt = [](void* field, std::size_t index) -> void* { return &(*static_cast<M*>(field))[index]; };
  } else {
    static_assert(std::is_class_v<M>, "unsupported setting type");
    type.kind = ValueKind::Record;  // must be registered with TypeRegistry::Record<M>()
  }
  return type;
}

}  // namespace engine
