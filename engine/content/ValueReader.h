#pragma once
// Writes one JSON setting value into a typed field, driven by the field's ValueType:
//   bool: true/false   int: an integer   float: a number   string: a string
//   Vec2/Vec3/Vec4: [x, y(, z(, w))]   Quat: Euler degrees [x, y, z] or [x, y, z, w]
//   Color: [r, g, b(, a)] or "#RRGGBB(AA)"   LayerMask: ["Default", "Enemy"] (layer names)
//   enum: a value name   array: [element, ...]   record: { field: value, ... } (unknown
//   fields are problems; missing ones keep their defaults)
//   Ref: null, "id" (an object or component of the same file) or
//        { "template": "templates/Enemy" (, "id": "gun") } (a template, or a part of it)
//   Asset: null or "materials/Red" (a resource path)
// References are collected as PendingRefs and resolved once the whole file exists, so their
// order in the file does not matter; assets are fetched at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonReader.h"
#include "engine/content/LayerTable.h"
#include "engine/content/ObjectPlan.h"
#include "engine/content/RecordCheckRegistry.h"
#include "engine/core/Settings.h"

namespace engine {

class TypeRegistry;

// A reference setting waiting for its target.
struct PendingRef {
  void* field = nullptr;
  const ValueType* type = nullptr;
  int scope = 0;
  std::string id;            // empty for a template's root
  std::string templatePath;  // empty for a reference into the same file
  std::string file;
  std::string pointer;
};

// A record value of a checked type, checked once the file's references are resolved.
struct PendingCheck {
  const void* record = nullptr;
  const RecordCheckRegistry::Check* check = nullptr;
  std::string file;
  std::string pointer;
};

// Where one setting of a checked component was written.
struct SettingPlace {
  std::string field;    // the setting's name
  std::string file;     // the file that wrote its value (an override's file for an overridden one)
  std::string pointer;  // of the value in that file
};

// A component of a checked type, checked with all its settings once the file's references are
// resolved.
struct PendingComponentCheck {
  const Component* component = nullptr;
  const RecordCheckRegistry::ComponentCheck* check = nullptr;
  std::string file;                    // the file that declares the component
  std::string pointer;                 // of the component in that file
  std::vector<SettingPlace> settings;  // every setting the content gave it
};

// What reading leaves for later, once every object of the file exists.
struct PendingValues {
  std::vector<PendingRef> refs;
  std::vector<PendingCheck> checks;
  std::vector<PendingComponentCheck> components;
};

class ValueReader {
 public:
  // The asset at resource path `path` as `type`, or nullptr with the reason added at
  // (`file`, `pointer`).
  using AssetFetch =
      std::function<std::shared_ptr<void>(std::string_view path, std::type_index type, const std::string& file,
                                          const std::string& pointer, ContentErrors& errors)>;

  // Values nest at most this deep (arrays of records of arrays ...).
  static constexpr int kMaxDepth = 32;

  ValueReader(const TypeRegistry& registry, const LayerTable& layers, const RecordCheckRegistry& checks,
              AssetFetch assets);

  // Writes `value` into `field` (of type `type`); false with problems added at `pointer` of
  // `file` when it does not fit. References and values of checked record types are appended
  // to `pending`.
  bool Read(const nlohmann::json& value, const ValueType& type, void* field, int scope, const std::string& file,
            const std::string& pointer, ContentErrors& errors, PendingValues& pending) const;

  // Points the pending reference at `target`; false with a problem added when the target is
  // not of the reference's type.
  bool Assign(const PendingRef& ref, const IdTarget& target, ContentErrors& errors) const;
  // The content name of a reference's target type ("GameObject", "Transform", a component name).
  std::string TargetName(const ValueType& type) const;
  // The checks run on the records and components read.
  const RecordCheckRegistry& checks() const { return checks_; }

 private:
  // Where a value is read: the file and its problems, the value's pointer, the scope its ids
  // resolve in, what reading leaves for later and how deep the value nests.
  struct ReadContext {
    const JsonReader& in;
    std::string pointer;
    int scope = 0;
    PendingValues& pending;
    int depth = 0;

    // Member `key` or element `index` of the value, one level deeper.
    ReadContext Member(std::string_view key) const;
    ReadContext Element(std::size_t index) const;
    // Adds `reason` at the value; false.
    bool Fail(std::string reason) const;
  };

  bool ReadAt(const nlohmann::json& value, const ValueType& type, void* field, const ReadContext& at) const;
  bool ReadRecord(const nlohmann::json& value, const ValueType& type, void* field, const ReadContext& at) const;
  bool ReadRef(const nlohmann::json& value, const ValueType& type, void* field, const ReadContext& at) const;

  const TypeRegistry& registry_;
  const LayerTable& layers_;
  const RecordCheckRegistry& checks_;
  AssetFetch assets_;
};

}  // namespace engine
