#pragma once
// Asset loaders keyed by C++ type. An asset file names its type ("type": "Material"); the loader
// registered for that name builds the payload that Asset<T> settings then share. Modules plug
// their loaders in at start-up (materials, meshes, sounds); RegisterRecord gives any registered
// record type a loader that reads the file's settings as the record's fields.
//
//   AssetLoaderRegistry::Global().RegisterRecord<WaveTable>("WaveTable");
//   AssetLoaderRegistry::Global().Register<Material>("Material", &LoadMaterial);
//
// Registration happens before any content loads; lookups afterwards are read-only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/AssetLoadContext.h"

namespace engine {

class AssetLoaderRegistry {
 public:
  // Builds the payload from the context, or returns nullptr having reported why.
  using LoadFunction = std::function<std::shared_ptr<void>(AssetLoadContext& context)>;
  struct Loader {
    std::string typeName;
    std::type_index type = typeid(void);
    LoadFunction load;
  };

  template <typename T>
  void Register(std::string typeName, std::function<std::shared_ptr<T>(AssetLoadContext&)> load) {
    Add(Loader{std::move(typeName), typeid(T),
               [load = std::move(load)](AssetLoadContext& context) -> std::shared_ptr<void> { return load(context); }});
  }
  // T must be registered with TypeRegistry::Record<T>(); the file's settings are its fields.
  template <typename T>
  void RegisterRecord(std::string typeName) {
    Register<T>(std::move(typeName), [](AssetLoadContext& context) -> std::shared_ptr<T> {
      auto record = std::make_shared<T>();
      if (!context.ReadRecord(context.settings(), *record, "/settings")) return nullptr;
      return record;
    });
  }

  const Loader* Find(std::type_index type) const;
  const Loader* FindByName(std::string_view typeName) const;

  // The process-wide registry the program's modules register into.
  static AssetLoaderRegistry& Global();

 private:
  void Add(Loader loader);
  std::vector<std::unique_ptr<Loader>> loaders_;
};

}  // namespace engine
