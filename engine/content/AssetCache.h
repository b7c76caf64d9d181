#pragma once
// AssetCache: the assets of one content folder by resource path. Each asset file names its type
// ("type": "EnemyStats"); the loader registered for that name builds the payload once, and every
// setting that names the path shares it. A broken asset stays broken (its problems are kept and
// reported again to each later user). Owned by ContentLibrary.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ContentSource.h"

namespace engine {

class AssetCache {
 public:
  // Reads a value inside an asset's settings the way the content loader reads settings.
  using ValueFunction = std::function<bool(const nlohmann::json& value, const ValueType& type, void* field,
                                           const std::string& file, const std::string& pointer, ContentErrors& errors)>;

  AssetCache(const ContentSource& source, const AssetLoaderRegistry& loaders, ValueFunction readValue)
      : source_(source), loaders_(loaders), readValue_(std::move(readValue)) {}

  // The asset at `path` for a setting at (`file`, `pointer`) that needs a `type` (typeid(void):
  // any); nullptr with the reason added there (and the asset's own problems) when it cannot be.
  std::shared_ptr<void> Fetch(std::string_view path, std::type_index type, const std::string& file,
                              const std::string& pointer, ContentErrors& errors);
  // The asset at `path` as `type` (typeid(void): any), for code and the validator; problems are
  // added to `errors` on every call.
  std::shared_ptr<void> Load(std::string_view path, std::type_index type, ContentErrors& errors);
  // The same, logging the problems of each broken asset once.
  std::shared_ptr<void> Load(std::string_view path, std::type_index type);

 private:
  enum class State { Unread, Loading, Ready, Missing, WrongKind, Failed };
  struct Entry {
    State state = State::Unread;
    std::shared_ptr<void> payload;
    std::type_index type = typeid(void);
    std::string typeName;  // of the payload, or the kind found for WrongKind
    ContentErrors errors;
    bool logged = false;
  };

  Entry& Read(std::string_view path);

  const ContentSource& source_;
  const AssetLoaderRegistry& loaders_;
  ValueFunction readValue_;
  std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
};

}  // namespace engine
