/*
 * Turns parsed JSON into a DocumentPlan by recursive descent. ReadScene and ReadTemplate check the
 * top level, ReadObject and ReadChildren call each other down the tree, and ReadInstance copies in
 * a template's plan before applying the instance's own keys. These calls share a FileState with
 * the plan, the errors and the ids given so far. Scope numbers index the plan's scopeFiles: 0 is
 * the file being read, and each expanded template gets its own block of higher numbers, so equal
 * ids from different files stay apart. After an error, reading goes on with whatever can still be
 * read.
 */
#include "engine/content/DocumentReader.h"

#include <algorithm>
#include <initializer_list>

#include <fmt/format.h>

#include "engine/content/ContentPaths.h"
#include "engine/content/JsonParser.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

using nlohmann::json;

// Lives for one ReadScene or ReadTemplate call. A template is read with a state of its own, so its
// ids may recur in the file that uses it, and two instances of it do not clash.
struct DocumentReader::FileState {
  std::string file;
  ContentErrors& errors;
  // ReadInstance appends to scopeFiles through this while the tree is still being read.
  DocumentPlan& doc;
  std::unordered_map<std::string, std::string> ids;  // id -> pointer where it was first given

  void Error(const std::string& pointer, std::string reason) { errors.Add(file, pointer, std::move(reason)); }
};

namespace {

bool Allowed(std::string_view key, std::initializer_list<std::string_view> keys) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Moves a copied template tree from its own scope numbers to those of the plan it joins. If the
// plan has 1 scope file and the template brings 2, `base` is 1 and scopes 0 and 1 become 1 and 2;
// the next instance starts at 3. Objects, components, settings and ids must all shift together, or
// some would name the wrong file.
void OffsetScopes(ObjectPlan& object, int base) {
  object.scope += base;
  for (ScopedId& id : object.ids) id.scope += base;
  for (ComponentPlan& component : object.components) {
    component.scope += base;
    for (ScopedId& id : component.ids) id.scope += base;
    for (SettingPlan& setting : component.settings) setting.scope += base;
  }
  for (ObjectPlan& child : object.children) OffsetScopes(child, base);
}

// An object can carry several ids: an instance's root keeps the one from its template and gains
// one from the file using it. The scope tells them apart.
bool HasId(const std::vector<ScopedId>& ids, int scope, std::string_view id) {
  for (const ScopedId& s : ids)
    if (s.scope == scope && s.id == id) return true;
  return false;
}

// Searches depth first, an object before its children. The result points into the tree, so it
// holds only until a `children` vector on the way to it is changed.
ObjectPlan* FindObject(ObjectPlan& object, int scope, std::string_view id) {
  if (HasId(object.ids, scope, id)) return &object;
  for (ObjectPlan& child : object.children)
    if (ObjectPlan* found = FindObject(child, scope, id)) return found;
  return nullptr;
}

// Tries the object's own components before going into its children. The result points into a
// `components` vector, so adding a component there can leave it dangling.
ComponentPlan* FindComponent(ObjectPlan& object, int scope, std::string_view id) {
  for (ComponentPlan& component : object.components)
    if (HasId(component.ids, scope, id)) return &component;
  for (ObjectPlan& child : object.children)
    if (ComponentPlan* found = FindComponent(child, scope, id)) return found;
  return nullptr;
}

}  // namespace

// Only references to the registry and the layer table are kept, so both must outlive the reader.
DocumentReader::DocumentReader(const TypeRegistry& registry, const LayerTable& layers, TemplateLookup templates)
    : registry_(registry), layers_(layers), templates_(std::move(templates)) {}

DocumentPlan DocumentReader::ReadScene(const json& document, std::string_view file, ContentErrors& errors) const {
  DocumentPlan doc;
  // The file's own name has to be entry 0, ahead of those that instances append.
  doc.scopeFiles.emplace_back(file);
  FileState state{std::string(file), errors, doc, {}};
  // The checks below need an object, since value() throws on any other JSON type.
  if (!document.is_object()) {
    state.Error("", "expected an object with \"kind\": \"scene\"");
    return doc;
  }
  for (const auto& [key, value] : document.items())
    if (!Allowed(key, {"kind", "comment", "objects"}))
      state.Error(JsonParser::Pointer("", key), fmt::format("unknown key '{}'", key));
  // A missing kind reads as null and fails the comparison too. The objects are read all the same,
  // so their problems are found in the same run.
  if (document.value("kind", json()) != "scene") state.Error("/kind", "expected \"scene\"");
  const auto objects = document.find("objects");
  if (objects == document.end() || !objects->is_array()) {
    state.Error("/objects", "expected an array of objects");
  } else {
    for (std::size_t i = 0; i < objects->size(); ++i) {
      ObjectPlan object;
      ReadObject((*objects)[i], JsonParser::Pointer("/objects", i), 1, state, object);
      // An object that could not be read is still added, with at least its pointer set, so
      // roots[i] stays the object at /objects/i.
      doc.roots.push_back(std::move(object));
    }
  }
  return doc;
}

// Works as ReadScene does but gives at most one root. When the root is missing the plan has none,
// and ReadInstance will not expand it.
DocumentPlan DocumentReader::ReadTemplate(const json& document, std::string_view file, ContentErrors& errors) const {
  DocumentPlan doc;
  doc.scopeFiles.emplace_back(file);
  FileState state{std::string(file), errors, doc, {}};
  if (!document.is_object()) {
    state.Error("", "expected an object with \"kind\": \"template\"");
    return doc;
  }
  for (const auto& [key, value] : document.items())
    if (!Allowed(key, {"kind", "comment", "root"}))
      state.Error(JsonParser::Pointer("", key), fmt::format("unknown key '{}'", key));
  if (document.value("kind", json()) != "template") state.Error("/kind", "expected \"template\"");
  const auto root = document.find("root");
  if (root == document.end()) {
    state.Error("/root", "a template needs a root object");
  } else {
    ObjectPlan object;
    ReadObject(*root, "/root", 1, state, object);
    doc.roots.push_back(std::move(object));
  }
  return doc;
}

// `depth` is 1 for a root and grows by one with each ReadChildren. With kMaxDepth at 64, an object
// on level 65 is reported and not entered, which bounds the recursion. Levels inside a copied
// template are not counted.
void DocumentReader::ReadObject(const json& object, const std::string& pointer, int depth, FileState& state,
                                ObjectPlan& out) const {
  out.pointer = pointer;
  if (depth > kMaxDepth) {
    state.Error(pointer, fmt::format("objects nest deeper than {} levels", kMaxDepth));
    return;
  }
  if (!object.is_object()) {
    state.Error(pointer, fmt::format("expected an object, got {}", JsonParser::KindName(object)));
    return;
  }
  // Decided before the key check, because an instance allows a different set of keys, "overrides"
  // among them.
  if (object.contains("template")) {
    ReadInstance(object, pointer, depth, state, out);
    return;
  }
  for (const auto& [key, value] : object.items()) {
    if (key == "overrides")
      state.Error(JsonParser::Pointer(pointer, key), "overrides belong to template instances (add \"template\")");
    else if (!Allowed(key, {"id", "name", "tag", "layer", "active", "transform", "components", "children"}))
      state.Error(JsonParser::Pointer(pointer, key), fmt::format("unknown key '{}'", key));
  }
  if (const auto id = object.find("id"); id != object.end())
    ReadId(*id, JsonParser::Pointer(pointer, "id"), state, out.ids);
  ReadObjectProperties(object, pointer, state, out);
  if (const auto components = object.find("components"); components != object.end())
    ReadComponents(*components, JsonParser::Pointer(pointer, "components"), state, out.components);
  ReadChildren(object, pointer, depth, state, out);
}

// Copies the template first and lets the instance's keys write over the copy, so a key left out
// keeps the template's value. Returns false when there is no template to copy; `out` then holds
// only its pointer, and the instance's own properties and children are not read.
bool DocumentReader::ReadInstance(const json& object, const std::string& pointer, int depth, FileState& state,
                                  ObjectPlan& out) const {
  for (const auto& [key, value] : object.items())
    if (!Allowed(key, {"template", "id", "name", "tag", "layer", "active", "transform", "overrides", "components",
                       "children"}))
      state.Error(JsonParser::Pointer(pointer, key), fmt::format("unknown key '{}'", key));
  // The const operator[] requires the key to exist, which ReadObject has checked.
  const json& path = object["template"];
  const std::string pathPointer = JsonParser::Pointer(pointer, "template");
  if (!path.is_string() || !ContentPaths::IsValidResourcePath(path.get<std::string>())) {
    state.Error(pathPointer, "expected a template path such as \"templates/Enemy\"");
    return false;
  }
  std::shared_ptr<const DocumentPlan> plan = templates_(path.get<std::string>(), state.file, pathPointer, state.errors);
  // A template file without a root yields a plan with no roots, and front() below needs one.
  if (!plan || plan->roots.size() != 1) return false;

  // The instance is a copy of the template's tree with scopes of its own.
  const int base = static_cast<int>(state.doc.scopeFiles.size());
  state.doc.scopeFiles.insert(state.doc.scopeFiles.end(), plan->scopeFiles.begin(), plan->scopeFiles.end());
  // The plan is shared and const, so the tree is copied; the changes below touch this instance
  // alone.
  out = plan->roots.front();
  OffsetScopes(out, base);
  // The root is placed by the file being read, so its pointer and scope return to that file after
  // the shift. Its template ids keep their shifted scope, and the objects below it keep the
  // pointers they had in the template.
  out.pointer = pointer;
  out.scope = 0;

  if (const auto id = object.find("id"); id != object.end())
    ReadId(*id, JsonParser::Pointer(pointer, "id"), state, out.ids);
  ReadObjectProperties(object, pointer, state, out);
  // Applied before the instance's own components and children are added, so overrides reach only
  // what came from the template.
  if (const auto overrides = object.find("overrides"); overrides != object.end())
    ApplyOverrides(*overrides, JsonParser::Pointer(pointer, "overrides"), base, state, out);
  if (const auto components = object.find("components"); components != object.end())
    ReadComponents(*components, JsonParser::Pointer(pointer, "components"), state, out.components);
  ReadChildren(object, pointer, depth, state, out);
  return true;
}

// Writes only properties that are present and valid. The others keep their defaults or, when
// ReadInstance calls, the template's values.
void DocumentReader::ReadObjectProperties(const json& object, const std::string& pointer, FileState& state,
                                          ObjectPlan& out) const {
  if (const auto name = object.find("name"); name != object.end()) {
    if (name->is_string()) out.name = name->get<std::string>();
    else
      state.Error(JsonParser::Pointer(pointer, "name"),
                  fmt::format("expected a string, got {}", JsonParser::KindName(*name)));
  }
  if (const auto tag = object.find("tag"); tag != object.end()) {
    if (tag->is_string() && !tag->get<std::string>().empty()) out.tag = tag->get<std::string>();
    else state.Error(JsonParser::Pointer(pointer, "tag"), "expected a tag name");
  }
  if (const auto layer = object.find("layer"); layer != object.end()) {
    const std::string at = JsonParser::Pointer(pointer, "layer");
    if (layer->is_string()) {
      if (auto number = layers_.IndexOf(layer->get<std::string>())) out.layer = *number;
      else state.Error(at, fmt::format("unknown layer '{}' (see layers.json)", layer->get<std::string>()));
    } else if (layer->is_number_integer() && layer->get<std::int64_t>() >= 0 && layer->get<std::int64_t>() <= 31) {
      // The range was tested in 64 bits before this narrowing; 4294967296 cut to 32 bits would be
      // 0 and pass for a layer.
      out.layer = layer->get<int>();
    } else {
      state.Error(at, "expected a layer name or a number 0-31");
    }
  }
  if (const auto active = object.find("active"); active != object.end()) {
    if (active->is_boolean()) out.active = active->get<bool>();
    else
      state.Error(JsonParser::Pointer(pointer, "active"),
                  fmt::format("expected a bool, got {}", JsonParser::KindName(*active)));
  }
  if (const auto transform = object.find("transform"); transform != object.end())
    ReadTransform(*transform, JsonParser::Pointer(pointer, "transform"), state, out);
}

// Appends to `out`, so an instance's children follow those copied from its template. A child that
// could not be read still takes its place in the list.
void DocumentReader::ReadChildren(const json& object, const std::string& pointer, int depth, FileState& state,
                                  ObjectPlan& out) const {
  const auto children = object.find("children");
  if (children == object.end()) return;
  const std::string at = JsonParser::Pointer(pointer, "children");
  if (!children->is_array()) {
    state.Error(at, "expected an array of objects");
    return;
  }
  for (std::size_t i = 0; i < children->size(); ++i) {
    ObjectPlan child;
    ReadObject((*children)[i], JsonParser::Pointer(at, i), depth + 1, state, child);
    out.children.push_back(std::move(child));
  }
}

// Each key is handled alone: one that is left out or has a bad value leaves that part of `out` as
// it was.
void DocumentReader::ReadTransform(const json& transform, const std::string& pointer, FileState& state,
                                   ObjectPlan& out) const {
  if (!transform.is_object()) {
    state.Error(pointer, "expected an object with position, rotation and scale");
    return;
  }
  for (const auto& [key, value] : transform.items()) {
    const std::string at = JsonParser::Pointer(pointer, key);
    float v[3] = {0.0f, 0.0f, 0.0f};
    if (key == "position") {
      if (JsonParser::ReadFloats(value, v, 3)) out.position = Vec3(v[0], v[1], v[2]);
      else state.Error(at, "expected [x, y, z]");
    } else if (key == "rotation") {
      if (JsonParser::ReadFloats(value, v, 3)) out.rotation = EulerToQuat(Vec3(v[0], v[1], v[2]));
      else state.Error(at, "expected Euler angles in degrees [x, y, z]");
    } else if (key == "scale") {
      // A single number is wrapped in an array so that ReadFloats can take it: 2 becomes [2] and
      // scales all three axes by 2.
      if (value.is_number() && JsonParser::ReadFloats(json::array({value}), v, 1)) out.scale = Vec3(v[0]);
      else if (JsonParser::ReadFloats(value, v, 3)) out.scale = Vec3(v[0], v[1], v[2]);
      else state.Error(at, "expected [x, y, z] or one number");
    } else {
      state.Error(at, fmt::format("unknown key '{}'", key));
    }
  }
}

// Appends only components whose type is known and can be created, so code that walks the plan here
// uses `type` without a null test. Skipped entries leave no gap: a component's place in `out` can
// differ from its index in the file, which its pointer keeps.
void DocumentReader::ReadComponents(const json& components, const std::string& pointer, FileState& state,
                                    std::vector<ComponentPlan>& out) const {
  if (!components.is_array()) {
    state.Error(pointer, "expected an array of components");
    return;
  }
  for (std::size_t i = 0; i < components.size(); ++i) {
    const json& entry = components[i];
    const std::string at = JsonParser::Pointer(pointer, i);
    if (!entry.is_object()) {
      state.Error(at, "expected an object with \"type\"");
      continue;
    }
    for (const auto& [key, value] : entry.items())
      if (!Allowed(key, {"type", "id", "enabled", "settings"}))
        state.Error(JsonParser::Pointer(at, key), fmt::format("unknown key '{}'", key));
    ComponentPlan component;
    component.pointer = at;
    // Read before the type is checked, so an entry dropped further down still reserves its id and
    // a second use of it is reported.
    if (const auto id = entry.find("id"); id != entry.end())
      ReadId(*id, JsonParser::Pointer(at, "id"), state, component.ids);
    if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
      if (enabled->is_boolean()) component.enabled = enabled->get<bool>();
      else
        state.Error(JsonParser::Pointer(at, "enabled"),
                    fmt::format("expected a bool, got {}", JsonParser::KindName(*enabled)));
    }
    const auto type = entry.find("type");
    if (type == entry.end() || !type->is_string()) {
      state.Error(JsonParser::Pointer(at, "type"), "expected a component type name");
      continue;
    }
    component.type = registry_.FindByName(type->get<std::string>());
    if (!component.type) {
      state.Error(JsonParser::Pointer(at, "type"),
                  fmt::format("unknown component type '{}'", type->get<std::string>()));
      continue;
    }
    if (!component.type->create) {
      state.Error(JsonParser::Pointer(at, "type"),
                  fmt::format("component type '{}' cannot be created (it is abstract)", component.type->name));
      continue;
    }
    if (const auto settings = entry.find("settings"); settings != entry.end())
      ReadSettings(*settings, JsonParser::Pointer(at, "settings"), state, component);
    out.push_back(std::move(component));
  }
}

// Serves a component's own settings and overrides alike. `component.type` must be set, since the
// setting names are looked up in it.
void DocumentReader::ReadSettings(const json& settings, const std::string& pointer, FileState& state,
                                  ComponentPlan& component) const {
  if (!settings.is_object()) {
    state.Error(pointer, fmt::format("expected an object of {} settings", component.type->name));
    return;
  }
  for (const auto& [key, value] : settings.items()) {
    const std::string at = JsonParser::Pointer(pointer, key);
    const FieldInfo* field = component.type->FindField(key);
    if (!field) {
      state.Error(at, fmt::format("{} has no setting '{}'", component.type->name, key));
      continue;
    }
    // A field set earlier, as by the template an override applies to, is replaced in place, so the
    // list holds one entry per field. The new entry carries scope 0 and its own pointer, those of
    // the file now being read and not the template's.
    auto same = std::find_if(component.settings.begin(), component.settings.end(),
                             [&](const SettingPlan& s) { return s.field == field; });
    SettingPlan setting{field, value, 0, at};
    if (same != component.settings.end()) *same = std::move(setting);
    else component.settings.push_back(std::move(setting));
  }
}

void DocumentReader::ReadId(const json& id, const std::string& pointer, FileState& state,
                            std::vector<ScopedId>& ids) const {
  // Refusing the empty id leaves "" free to mean the template's root in overrides.
  if (!id.is_string() || id.get<std::string>().empty()) {
    state.Error(pointer, "expected a non-empty id string");
    return;
  }
  const std::string& name = id.get_ref<const std::string&>();
  // emplace leaves an existing entry alone, so on a duplicate `it->second` is still the place
  // where the id was first given.
  auto [it, added] = state.ids.emplace(name, pointer);
  if (!added) {
    state.Error(pointer, fmt::format("the id '{}' is already used at {}", name, it->second));
    return;
  }
  // Scope 0 means this file; OffsetScopes raises it when the finished plan is copied into another.
  ids.push_back(ScopedId{0, name});
}

// `scope` is the base given to the template, so only ids written in the template file itself
// match. With a base of 1, an id from a template nested inside it has scope 2 or more and is not
// found. Pointers into the tree stay valid throughout, because ReadSettings changes only a
// component's settings.
void DocumentReader::ApplyOverrides(const json& overrides, const std::string& pointer, int scope, FileState& state,
                                    ObjectPlan& root) const {
  if (!overrides.is_object()) {
    state.Error(pointer, "expected an object keyed by ids of the template (\"\" for its root)");
    return;
  }
  for (const auto& [key, value] : overrides.items()) {
    const std::string at = JsonParser::Pointer(pointer, key);
    if (!value.is_object()) {
      state.Error(at, "expected an object of settings");
      continue;
    }
    // Objects and components share one id map per file, so an id names one or the other, and
    // searching components first does not change the outcome.
    if (ComponentPlan* component = key.empty() ? nullptr : FindComponent(root, scope, key)) {
      ReadSettings(value, at, state, *component);
      continue;
    }
    ObjectPlan* object = key.empty() ? &root : FindObject(root, scope, key);
    if (!object) {
      state.Error(at, fmt::format("the template has no object or component with id '{}'", key));
      continue;
    }
    // An object's overrides are keyed by component type: the first component of that type.
    for (const auto& [typeName, settings] : value.items()) {
      const std::string typeAt = JsonParser::Pointer(at, typeName);
      // An abstract type is accepted here, unlike in ReadComponents, because it is only compared
      // with components that already exist.
      const TypeInfo* type = registry_.FindByName(typeName);
      if (!type) {
        state.Error(typeAt, fmt::format("unknown component type '{}'", typeName));
        continue;
      }
      // IsA lets the name of a base type select a derived component. ReadSettings then looks the
      // settings up in that component's own type, so the derived type's settings can be given as
      // well.
      auto match = std::find_if(object->components.begin(), object->components.end(),
                                [&](const ComponentPlan& c) { return c.type->IsA(*type); });
      if (match == object->components.end()) {
        state.Error(typeAt, fmt::format("the object '{}' has no {} component", object->name, typeName));
        continue;
      }
      ReadSettings(settings, typeAt, state, *match);
    }
  }
}

}  // namespace engine
