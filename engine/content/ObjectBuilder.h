#pragma once
// Turns a DocumentPlan into objects detached from every scene: no hook runs and nothing is
// visible to the game until a scene adopts the roots (or, for a template, never). Settings are
// written into the components; references are resolved in a second step once every object of
// the document exists.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ContentErrors.h"
#include "engine/content/ObjectPlan.h"
#include "engine/content/ValueReader.h"

namespace engine {

class GameObject;
class World;

struct BuiltDocument {
  std::vector<std::unique_ptr<GameObject>> roots;
  std::vector<IdMap> scopes;  // ids of each scope of the plan
  PendingValues pending;      // every reference and checked record, unresolved
};

class ObjectBuilder {
 public:
  // The ids of the template at `path` (its root under ""), or nullptr with the reason added at
  // (`file`, `pointer`).
  using TemplateTargets = std::function<const IdMap*(std::string_view path, const std::string& file,
                                                     const std::string& pointer, ContentErrors& errors)>;

  ObjectBuilder(World& world, const ValueReader& values) : world_(world), values_(values) {}

  // Builds every object of `plan`; value problems are added to `errors` (the objects are still
  // returned so that every problem can be found; the caller discards them).
  BuiltDocument Build(const DocumentPlan& plan, ContentErrors& errors) const;
  // Resolves every reference of `built`, then runs its record and component checks; false when
  // any fails.
  bool Resolve(BuiltDocument& built, const TemplateTargets& templates, ContentErrors& errors) const;
  // Runs each pending record check, adding the problems found.
  static bool RunChecks(const std::vector<PendingCheck>& checks, ContentErrors& errors);
  // Runs each pending component check, adding each problem at the setting it names: where the
  // content wrote that setting, else below the component's own "settings".
  static bool RunChecks(const std::vector<PendingComponentCheck>& checks, ContentErrors& errors);

 private:
  std::unique_ptr<GameObject> BuildObject(const ObjectPlan& object, const DocumentPlan& plan, BuiltDocument& built,
                                          ContentErrors& errors) const;

  World& world_;
  const ValueReader& values_;
};

}  // namespace engine
