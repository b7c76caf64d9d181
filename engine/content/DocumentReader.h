#pragma once
// Reads a scene or template file into a DocumentPlan, checking it against the type registry and
// the layer table: object keys, component types, setting names, ids (unique in the file), layers
// and transforms. Template instances are expanded here (their template's plan copied in, the
// instance's own keys and overrides applied), so a built scene needs no template at build time.
// Setting values are only checked for their names here; ObjectBuilder checks their types.
//
// Scene file:    { "kind": "scene", "objects": [ object, ... ] }
// Template file: { "kind": "template", "root": object }
// (either may also carry a top-level "comment" for its authors)
// object:   { "id", "name", "tag", "layer", "active", "transform", "components", "children" }
// instance: { "template": path, "id", "name", "tag", "layer", "active", "transform",
//             "overrides", "components", "children" }   (components and children are added)
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"
#include "engine/content/LayerTable.h"
#include "engine/content/ObjectPlan.h"

namespace engine {

class TypeRegistry;

class DocumentReader {
 public:
  // The expanded plan of the template at resource path `path`, or nullptr with the reason added
  // at (`file`, `pointer`), the instance that asked.
  using TemplateLookup = std::function<std::shared_ptr<const DocumentPlan>(
      std::string_view path, const std::string& file, const std::string& pointer, ContentErrors& errors)>;

  // Objects nest at most this deep in one file (deeper trees are a problem, not a crash).
  static constexpr int kMaxDepth = 64;

  DocumentReader(const TypeRegistry& registry, const LayerTable& layers, TemplateLookup templates);

  // Every problem found is added to `errors`; the plan then holds only what could be read (it
  // can still be built to find problems in setting values, but must not be used).
  DocumentPlan ReadScene(const nlohmann::json& document, std::string_view file, ContentErrors& errors) const;
  DocumentPlan ReadTemplate(const nlohmann::json& document, std::string_view file, ContentErrors& errors) const;

 private:
  struct FileState;

  void ReadObject(const nlohmann::json& json, const std::string& pointer, int depth, FileState& state,
                  ObjectPlan& out) const;
  bool ReadInstance(const nlohmann::json& json, const std::string& pointer, int depth, FileState& state,
                    ObjectPlan& out) const;
  void ReadObjectProperties(const nlohmann::json& json, const std::string& pointer, FileState& state,
                            ObjectPlan& out) const;
  void ReadChildren(const nlohmann::json& json, const std::string& pointer, int depth, FileState& state,
                    ObjectPlan& out) const;
  void ReadTransform(const nlohmann::json& json, const std::string& pointer, FileState& state, ObjectPlan& out) const;
  void ReadComponents(const nlohmann::json& json, const std::string& pointer, FileState& state,
                      std::vector<ComponentPlan>& out) const;
  void ReadSettings(const nlohmann::json& json, const std::string& pointer, FileState& state,
                    ComponentPlan& component) const;
  void ReadId(const nlohmann::json& json, const std::string& pointer, FileState& state,
              std::vector<ScopedId>& ids) const;
  void ApplyOverrides(const nlohmann::json& json, const std::string& pointer, int scope, FileState& state,
                      ObjectPlan& root) const;

  const TypeRegistry& registry_;
  const LayerTable& layers_;
  TemplateLookup templates_;
};

}  // namespace engine
