#pragma once
// The loader's middle form: a scene or template file read and checked against the type registry,
// with template instances expanded and overrides applied, but no object built yet. Setting values
// stay JSON until ObjectBuilder writes them into fields. Every piece remembers its scope: the
// file instance whose ids its references resolve in (scope 0 is the document's own file; each
// template instance adds one scope per file it expands).
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/MathUtil.h"

namespace engine {

class Component;
class GameObject;
struct FieldInfo;
struct TypeInfo;

// An "id" given to an object or component in one file.
struct ScopedId {
  int scope = 0;
  std::string id;
};

struct SettingPlan {
  const FieldInfo* field = nullptr;  // of the component's type (or a base)
  nlohmann::json value;
  int scope = 0;        // where references in the value resolve
  std::string pointer;  // of the value in its scope's file
};

struct ComponentPlan {
  const TypeInfo* type = nullptr;  // registered, with a factory
  bool enabled = true;
  std::vector<SettingPlan> settings;  // at most one per field
  std::vector<ScopedId> ids;
  int scope = 0;
  std::string pointer;
};

struct ObjectPlan {
  std::string name = "GameObject";
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  Vec3 position{0.0f};  // local pose
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 scale{1.0f};
  std::vector<ComponentPlan> components;
  std::vector<ObjectPlan> children;
  std::vector<ScopedId> ids;
  int scope = 0;
  std::string pointer;
};

struct DocumentPlan {
  std::vector<std::string> scopeFiles;  // the file of each scope; [0] is the document itself
  std::vector<ObjectPlan> roots;        // a template has exactly one
};

// What an id names once objects exist: an object, or a component (and its object).
struct IdTarget {
  GameObject* object = nullptr;
  Component* component = nullptr;
};
using IdMap = std::unordered_map<std::string, IdTarget>;

}  // namespace engine
