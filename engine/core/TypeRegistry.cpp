/*
 * Stores and looks up the descriptions of component types, records and enums. Registration goes
 * through Add, which owns each component description by pointer and indexes it by C++ type and by
 * name, so descriptions keep their address as more are added. Member lookups climb the base chain
 * from the derived type, while ForEachField visits bases first. A lookup that finds nothing
 * returns null or an empty name.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "nothing";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
  }
  // Reached only by a value outside the enumeration.
  return "?";
}

const int* EnumInfo::Find(std::string_view valueName) const {
  for (const auto& [name, value] : values)
    if (name == valueName) return &value;
  return nullptr;
}

// When several names share a value, the first one listed wins.
std::string_view EnumInfo::NameOf(int value) const {
  for (const auto& [name, v] : values)
    if (v == value) return name;
  return {};
}

const FieldInfo* RecordInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& field : fields)
    if (field.name == fieldName) return &field;
  return nullptr;
}

// The search starts at the derived type, so its field hides a base's field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const FieldInfo& field : t->fields)
      if (field.name == fieldName) return &field;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodInfo& method : t->methods)
      if (method.name == methodName) return &method;
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& visit) const {
  if (base) base->ForEachField(visit);
  for (const FieldInfo& field : fields) visit(field);
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
  if (auto it = byType_.find(type); it != byType_.end()) {
    // Re-registration (a test registering twice) replaces the description in place.
    TypeInfo& info = *it->second;
    // Registration appends to these lists, so leftovers would double them. The object itself is
    // kept, so pointers to it, such as a derived type's base, stay valid.
    info.fields.clear();
    info.methods.clear();
    return info;
  }
  // A clash is only logged: the name then leads to the newer type, and the older one is still
  // found by its C++ type.
  if (byName_.count(name)) LogError(fmt::format("component type name '{}' registered twice", name));
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->cppType = type;
  TypeInfo& ref = *info;
  types_.push_back(std::move(info));
  byType_[type] = &ref;
  byName_[std::move(name)] = &ref;
  return ref;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::FindByName(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const RecordInfo* TypeRegistry::FindRecord(std::type_index type) const {
  auto it = records_.find(type);
  return it == records_.end() ? nullptr : &it->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

// A null function is ignored.
void TypeRegistry::AddStaticsReset(void (*reset)()) {
  if (reset && std::find(staticsResets_.begin(), staticsResets_.end(), reset) == staticsResets_.end())
    staticsResets_.push_back(reset);
}

void TypeRegistry::ResetStatics() const {
  for (void (*reset)() : staticsResets_) reset();
}

// Built on the first call, so registration does not depend on the initialization order of static
// objects.
TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

}  // namespace engine
