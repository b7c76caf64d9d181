/*
 * Reads and builds an asset on its first request and answers later ones from the stored Entry.
 * Read does the parsing and loading and records the outcome as a state. Fetch turns that state and
 * the wanted type into a payload or an error at the setting that asked, while the Load overloads
 * serve code and report against the asset's own file. A loader can ask for further assets through
 * `readValue_` while Read is still running, so the Loading state exists to stop circular
 * references.
 */
#include "engine/content/AssetCache.h"

#include <utility>

#include <fmt/format.h>

#include "engine/content/ContentPaths.h"
#include "engine/content/JsonParser.h"

namespace engine {
namespace {

// The file's "kind", or empty.
std::string KindOf(const nlohmann::json& document) {
  const auto kind = document.find("kind");
  return kind != document.end() && kind->is_string() ? kind->get<std::string>() : std::string();
}

}  // namespace

// The slot is created before the file is looked up, so a missing file is remembered too and not
// looked for again. The returned reference stays valid while nested loads add other entries, since
// each Entry has its own allocation.
AssetCache::Entry& AssetCache::Read(std::string_view path) {
  std::unique_ptr<Entry>& slot = entries_[std::string(path)];
  if (!slot) slot = std::make_unique<Entry>();
  Entry& entry = *slot;
  if (entry.state != State::Unread) return entry;

  const std::string file = ContentPaths::FileOf(path);
  std::optional<std::string> text = source_.Read(file);
  if (!text) {
    entry.state = State::Missing;
    return entry;
  }
  // Problems gather here and move to the entry at the end; those found in the document's top-level
  // fields are all collected before deciding whether to run the loader.
  ContentErrors own;
  std::optional<nlohmann::json> document = JsonParser::Parse(*text, file, own);
  const AssetLoaderRegistry::Loader* loader = nullptr;
  if (document) {
    if (!document->is_object()) {
      own.Add(file, "", "expected an object with \"kind\": \"asset\"");
    } else {
      for (const auto& [key, value] : document->items())
        if (key != "kind" && key != "comment" && key != "type" && key != "settings")
          own.Add(file, JsonParser::Pointer("", key), fmt::format("unknown key '{}'", key));
      const std::string kind = KindOf(*document);
      // Another kind of file may rightly have other keys, so this return drops any unknown-key
      // problems gathered above.
      if (!kind.empty() && kind != "asset") {
        entry.state = State::WrongKind;
        entry.typeName = kind;
        return entry;
      }
      if (kind.empty()) own.Add(file, "/kind", "expected \"asset\"");
      const auto type = document->find("type");
      // `loader` is assigned inside the else-if condition and stays null unless the type name is
      // registered.
      if (type == document->end() || !type->is_string()) own.Add(file, "/type", "expected the asset's type name");
      else if (!(loader = loaders_.FindByName(type->get<std::string>())))
        own.Add(file, "/type", fmt::format("unknown asset type '{}'", type->get<std::string>()));
      const auto settings = document->find("settings");
      if (settings != document->end() && !settings->is_object())
        own.Add(file, "/settings", fmt::format("expected an object, got {}", JsonParser::KindName(*settings)));
    }
  }
  if (own.empty() && loader) {
    // Must be set before the loader runs: a nested request for the same path would otherwise find
    // Unread and start loading it again without end.
    entry.state = State::Loading;
    static const nlohmann::json kNoSettings = nlohmann::json::object();
    const auto settings = document->find("settings");
    // The context and its callback refer to locals of this call, so a loader must not keep them
    // after it returns.
    AssetLoadContext context(
        std::string(path), file, settings != document->end() ? *settings : kNoSettings, own,
        [this, &file, &own](const nlohmann::json& value, const ValueType& type, void* field,
                            const std::string& pointer) { return readValue_(value, type, field, file, pointer, own); });
    std::shared_ptr<void> payload = loader->load(context);
    // A loader that returns null without a reason still gets an error, so its asset cannot end up
    // Ready with no payload.
    if (!payload && own.empty()) own.Add(file, "", fmt::format("the {} loader produced nothing", loader->typeName));
    // A payload returned along with reported problems is discarded.
    if (own.empty()) {
      entry.payload = std::move(payload);
      entry.type = loader->type;
      entry.typeName = loader->typeName;
    }
  }
  entry.state = own.empty() ? State::Ready : State::Failed;
  entry.errors = std::move(own);
  return entry;
}

std::shared_ptr<void> AssetCache::Fetch(std::string_view path, std::type_index type, const std::string& file,
                                        const std::string& pointer, ContentErrors& errors) {
  // An unregistered type is refused before Read, so such a request does not load the asset.
  const AssetLoaderRegistry::Loader* wanted = type == typeid(void) ? nullptr : loaders_.Find(type);
  if (type != typeid(void) && !wanted) {
    errors.Add(file, pointer, "no asset loader is registered for this setting's type");
    return nullptr;
  }
  Entry& entry = Read(path);
  const std::string assetFile = ContentPaths::FileOf(path);
  switch (entry.state) {
    case State::Ready:
      // The payload is a shared_ptr<void>, so this test is what makes the caller's cast to `type`
      // valid. It compares exact types; a base class of the payload's type does not match.
      if (wanted && entry.type != type) {
        errors.Add(file, pointer,
                   fmt::format("the asset '{}' is a {}, not a {}", path, entry.typeName, wanted->typeName));
        return nullptr;
      }
      return entry.payload;
    // If A's loader fetches B and B's loader fetches A, the inner request finds A here.
    case State::Loading:
      errors.Add(file, pointer, fmt::format("the asset '{}' refers back to itself", path));
      return nullptr;
    case State::Missing:
      errors.Add(file, pointer, fmt::format("no asset '{}' ({} does not exist)", path, assetFile));
      return nullptr;
    case State::WrongKind:
      errors.Add(file, pointer, fmt::format("'{}' is a {} file, not an asset", path, entry.typeName));
      return nullptr;
    // Only Failed gets here, as Read does not return an Unread entry. The asset's own problems
    // come first, then the place that needed it.
    default:
      errors.Append(entry.errors);
      errors.Add(file, pointer, fmt::format("the asset '{}' did not load", path));
      return nullptr;
  }
}

std::shared_ptr<void> AssetCache::Load(std::string_view path, std::type_index type, ContentErrors& errors) {
  if (!ContentPaths::IsValidResourcePath(path)) {
    errors.Add(std::string(path), "", "not a valid resource path");
    return nullptr;
  }
  const std::string file = ContentPaths::FileOf(path);
  Entry& entry = Read(path);
  // These states are handled here so that the problems name the asset's file, without Fetch's
  // extra line about a setting. Ready and Loading go on to Fetch, where Read returns the same
  // entry at once.
  if (entry.state == State::Failed) {
    errors.Append(entry.errors);
    return nullptr;
  }
  if (entry.state == State::Missing) {
    errors.Add(file, "", "no such asset (the file does not exist)");
    return nullptr;
  }
  if (entry.state == State::WrongKind) {
    errors.Add(file, "/kind", fmt::format("expected \"asset\", this is a {} file", entry.typeName));
    return nullptr;
  }
  return Fetch(path, type, file, "", errors);
}

std::shared_ptr<void> AssetCache::Load(std::string_view path, std::type_index type) {
  ContentErrors errors;
  std::shared_ptr<void> payload = Load(path, type, errors);
  if (!payload) {
    // Each broken asset is logged once; game code may ask for it every frame.
    auto it = entries_.find(path);
    // Only an invalid path has no entry, and with nowhere to keep the flag it is logged on every
    // call. Otherwise the flag belongs to the asset, not the reason: after a wrong-type request
    // has been logged, later failures for that path are silent.
    if (it == entries_.end()) errors.Log();
    else if (!std::exchange(it->second->logged, true)) errors.Log();
  }
  return payload;
}

}  // namespace engine
