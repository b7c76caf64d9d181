#pragma once
// ContentLibrary: everything loaded from one content folder. It reads layers.json and
// build.json, builds scenes (as detached objects for the scene manager to adopt) and owns the
// caches of resources loaded by path: parsed documents, templates (detached objects that
// World::Spawn copies) and assets. A resource is read once; a broken one stays broken.
//
// Loading never half-applies: a scene, template or asset with any problem yields nothing, and
// every problem found is reported as "file: /json/pointer: reason".
//
// Owned by the program next to its World and destroyed before it (templates are objects of that
// world). Main thread only. The most recently constructed library is Current().
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/AssetCache.h"
#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/BuildSettings.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ContentSource.h"
#include "engine/content/DocumentReader.h"
#include "engine/content/LayerTable.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/content/RecordCheckRegistry.h"
#include "engine/content/ValueReader.h"
#include "engine/core/GameObject.h"

namespace engine {

class World;

class ContentLibrary {
 public:
  ContentLibrary(World& world, std::unique_ptr<ContentSource> source,
                 const AssetLoaderRegistry& loaders = AssetLoaderRegistry::Global(),
                 const RecordCheckRegistry& checks = RecordCheckRegistry::Global());
  ~ContentLibrary();
  ContentLibrary(const ContentLibrary&) = delete;
  ContentLibrary& operator=(const ContentLibrary&) = delete;

  // The most recently constructed library that still exists, or nullptr.
  static ContentLibrary* Current();

  // Reads layers.json and build.json; false with every problem added when either is missing or
  // wrong. Until it succeeds the layer table is LayerTable's default and the build list empty.
  bool LoadSettings(ContentErrors& errors);
  const LayerTable& layers() const { return layers_; }
  const BuildSettings& build() const { return build_; }
  const ContentSource& source() const { return *source_; }
  World& world() const { return world_; }
  const TypeRegistry& registry() const;

  // ---- Scenes ----
  // Builds the objects of scenes/<name>.json detached from every scene (no hook runs). Nullopt
  // with every problem added when anything is wrong; then nothing built survives the call.
  std::optional<std::vector<std::unique_ptr<GameObject>>> BuildScene(std::string_view name, ContentErrors& errors);

  // ---- Templates (resource paths such as "templates/Enemy") ----
  // The template's root, built on first use and kept for the library's life. Nullptr when it
  // does not load; the first failure is logged, later ones return nullptr quietly.
  GameObject* LoadTemplate(std::string_view path);
  // The same, adding the template's problems to `errors` on every call.
  GameObject* LoadTemplate(std::string_view path, ContentErrors& errors);
  // The first T on the template's root, or nullptr.
  template <typename T>
  T* LoadTemplate(std::string_view path) {
    GameObject* root = LoadTemplate(path);
    return root ? root->GetComponent<T>() : nullptr;
  }
  // Every template file directly in `folder` ("Custom Objects/WeaponSkins", matched as resource
  // paths are, ignoring case when spelled otherwise), in name order; files of other kinds are
  // skipped, broken templates are logged and skipped.
  std::vector<GameObject*> LoadTemplates(std::string_view folder);

  // ---- Assets (resource paths such as "materials/Red") ----
  // The asset as T, loaded on first use and shared; nullptr when it does not load (the first
  // failure is logged) or is not a T.
  template <typename T>
  Asset<T> LoadAsset(std::string_view path) {
    return std::static_pointer_cast<T>(LoadAsset(path, typeid(T)));
  }
  std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index type) { return assets_.Load(path, type); }
  // The same, adding problems to `errors` on every call; `type` typeid(void) accepts any type.
  std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index type, ContentErrors& errors) {
    return assets_.Load(path, type, errors);
  }

 private:
  enum class State { Unread, Reading, Ready, Missing, WrongKind, Failed };
  struct PlanEntry;
  struct TemplateEntry;
  struct PlanResult {
    State state = State::Unread;
    std::shared_ptr<const DocumentPlan> plan;
    std::string detail;  // the kind found, or the cycle
  };

  PlanResult ReadPlan(const std::string& file, std::string_view kind, ContentErrors& errors);
  std::shared_ptr<const DocumentPlan> TemplatePlanFor(std::string_view path, const std::string& file,
                                                      const std::string& pointer, ContentErrors& errors);
  TemplateEntry& BuildTemplate(std::string_view path, ContentErrors& errors);
  const IdMap* TemplateTargetsFor(std::string_view path, const std::string& file, const std::string& pointer,
                                  ContentErrors& errors);
  bool ReadAssetValue(const nlohmann::json& value, const ValueType& type, void* field, const std::string& file,
                      const std::string& pointer, ContentErrors& errors);

  World& world_;
  std::unique_ptr<ContentSource> source_;
  const AssetLoaderRegistry& loaders_;
  LayerTable layers_;
  BuildSettings build_;
  DocumentReader reader_;
  ValueReader values_;
  ObjectBuilder builder_;
  AssetCache assets_;
  std::map<std::string, std::unique_ptr<PlanEntry>, std::less<>> plans_;          // by file
  std::map<std::string, std::unique_ptr<TemplateEntry>, std::less<>> templates_;  // by path
  std::vector<std::string> reading_;  // template files being read, outermost first
  ContentLibrary* previous_ = nullptr;
};

}  // namespace engine
