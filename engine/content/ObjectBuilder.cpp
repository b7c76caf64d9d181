/*
 * Turns a document plan into detached game objects, then connects and checks them in a second
 * step. Build creates the tree recursively, records each id in the map of its scope and collects
 * work that has to wait in `pending`. Resolve must run after Build: it looks up the references,
 * which may point at objects created later, and then runs the record and component checks.
 * Problems are added to the error list and work continues, so one run can report many.
 */
#include "engine/content/ObjectBuilder.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

BuiltDocument ObjectBuilder::Build(const DocumentPlan& plan, ContentErrors& errors) const {
  BuiltDocument built;
  // One id map per scope file, sized up front because BuildObject indexes by scope without growing
  // the list.
  built.scopes.resize(plan.scopeFiles.size());
  for (const ObjectPlan& root : plan.roots) built.roots.push_back(BuildObject(root, plan, built, errors));
  return built;
}

std::unique_ptr<GameObject> ObjectBuilder::BuildObject(const ObjectPlan& object, const DocumentPlan& plan,
                                                       BuiltDocument& built, ContentErrors& errors) const {
  std::unique_ptr<GameObject> result = world_.CreateDetachedObject(object.name);
  GameObject& o = *result;
  o.SetTag(object.tag);
  o.SetLayer(object.layer);
  o.SetActive(object.active);  // a detached object runs no hook
  o.transform().SetLocalPosition(object.position);
  o.transform().SetLocalRotation(object.rotation);
  o.transform().SetLocalScale(object.scale);
  // A null component marks the id of the object itself; component ids below store both pointers.
  // These are raw pointers into the tree, so the objects must stay alive until Resolve is done.
  for (const ScopedId& id : object.ids) built.scopes[static_cast<std::size_t>(id.scope)][id.id] = IdTarget{&o, nullptr};

  for (const ComponentPlan& component : object.components) {
    Component& added = o.AddComponent(component.type->create(), component.type->cppType);
    if (!component.enabled) added.SetEnabled(false);
    for (const ScopedId& id : component.ids)
      built.scopes[static_cast<std::size_t>(id.scope)][id.id] = IdTarget{&o, &added};
    for (const SettingPlan& setting : component.settings) {
      // Each setting carries its own scope, which can differ from the component's, so its errors
      // name the file the setting was written in.
      const std::string& file = plan.scopeFiles[static_cast<std::size_t>(setting.scope)];
      // Field accessors take the component as registered (Component is its first base).
      values_.Read(setting.value, setting.field->type, setting.field->access(&added), setting.scope, file,
                   setting.pointer, errors, built.pending);
    }
    // The check is only queued here, since references are not assigned until Resolve. The places
    // of the settings are stored with it because Resolve does not receive the plan.
    if (const RecordCheckRegistry::ComponentCheck* check = values_.checks().FindComponent(*component.type)) {
      PendingComponentCheck pending{
          &added, check, plan.scopeFiles[static_cast<std::size_t>(component.scope)], component.pointer, {}};
      for (const SettingPlan& setting : component.settings)
        pending.settings.push_back(SettingPlace{
            setting.field->name, plan.scopeFiles[static_cast<std::size_t>(setting.scope)], setting.pointer});
      built.pending.components.push_back(std::move(pending));
    }
  }
  for (const ObjectPlan& child : object.children) {
    // A child is complete with its own subtree before it is attached, and it comes after the
    // parent's components.
    std::unique_ptr<GameObject> builtChild = BuildObject(child, plan, built, errors);
    // Under a detached parent the child stays detached: the scene argument is not used.
    world_.Adopt(std::move(builtChild), world_.persistentScene(), &o);
  }
  return result;
}

bool ObjectBuilder::Resolve(BuiltDocument& built, const TemplateTargets& templates, ContentErrors& errors) const {
  bool ok = true;
  for (const PendingRef& ref : built.pending.refs) {
    const IdMap* ids = nullptr;
    if (ref.templatePath.empty()) {
      ids = &built.scopes[static_cast<std::size_t>(ref.scope)];
    } else {
      ids = templates(ref.templatePath, ref.file, ref.pointer, errors);
      // No error is added here for a missing map; the callback is given the file, pointer and
      // error list to report with.
      if (!ids) {
        ok = false;
        continue;
      }
    }
    auto it = ids->find(ref.id);
    if (it == ids->end()) {
      errors.Add(ref.file, ref.pointer,
                 ref.templatePath.empty() ? fmt::format("no object or component with id '{}' in this file", ref.id)
                                          : fmt::format("the template '{}' has no object or component with id '{}'",
                                                        ref.templatePath, ref.id));
      ok = false;
      continue;
    }
    // &= evaluates Assign even after an earlier failure, so the remaining references are still
    // assigned.
    ok &= values_.Assign(ref, it->second, errors);
  }
  // Checks follow the assignments so that they run on connected objects. Both results are stored
  // before being combined, because && between the calls would skip the second after a failure in
  // the first.
  const bool records = RunChecks(built.pending.checks, errors);
  const bool components = RunChecks(built.pending.components, errors);
  return records && components && ok;
}

bool ObjectBuilder::RunChecks(const std::vector<PendingCheck>& checks, ContentErrors& errors) {
  bool ok = true;
  for (const PendingCheck& pending : checks)
    if (std::optional<std::string> problem = (*pending.check)(pending.record)) {
      errors.Add(pending.file, pending.pointer, std::move(*problem));
      ok = false;
    }
  return ok;
}

bool ObjectBuilder::RunChecks(const std::vector<PendingComponentCheck>& checks, ContentErrors& errors) {
  bool ok = true;
  for (const PendingComponentCheck& pending : checks) {
    std::optional<SettingsProblem> problem = (*pending.check)(*pending.component);
    if (!problem) continue;
    ok = false;
    // "Waves/2/count" lies below the setting "Waves", wherever that was written.
    const std::string& path = problem->field;
    const std::size_t slash = path.find('/');
    // For "Waves/2/count" the slash is at 5, the name is "Waves", and "/2/count" is appended to
    // that setting's pointer. Without a slash the whole path is the name and nothing is appended.
    const std::string_view name = std::string_view(path).substr(0, slash);
    const auto place = std::find_if(pending.settings.begin(), pending.settings.end(),
                                    [&](const SettingPlace& setting) { return setting.field == name; });
    // An empty path places the problem at the component's settings as a whole. A setting the plan
    // did not list has no place of its own, so the path is put below the component's settings.
    if (path.empty()) errors.Add(pending.file, pending.pointer + "/settings", std::move(problem->reason));
    else if (place == pending.settings.end())
      errors.Add(pending.file, pending.pointer + "/settings/" + path, std::move(problem->reason));
    else
      errors.Add(place->file, place->pointer + (slash == std::string::npos ? "" : path.substr(slash)),
                 std::move(problem->reason));
  }
  return ok;
}

}  // namespace engine
