#pragma once
// What an asset loader is given: the asset file's path and its "settings" object, a place for
// problems, and the content loader's typed value reading (so a loader can read registered
// records, enums, colours, template references and other assets the same way components do).
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"
#include "engine/core/Settings.h"

namespace engine {

class AssetLoadContext {
 public:
  // Writes a JSON value into a typed field; references resolve at once (an asset file has no
  // objects, so only template references are possible).
  using ValueFunction =
      std::function<bool(const nlohmann::json& value, const ValueType& type, void* field, const std::string& pointer)>;

  AssetLoadContext(std::string path, std::string file, const nlohmann::json& settings, ContentErrors& errors,
                   ValueFunction readValue)
      : path_(std::move(path)),
        file_(std::move(file)),
        settings_(settings),
        errors_(errors),
        readValue_(std::move(readValue)),
        before_(errors.size()) {}

  // The resource path ("materials/Red") and its file ("materials/Red.json").
  const std::string& path() const { return path_; }
  const std::string& file() const { return file_; }
  // The file's "settings" object; an empty object when the file has none. Its pointer is
  // "/settings".
  const nlohmann::json& settings() const { return settings_; }

  // Reports a problem at `pointer` of the asset file.
  void Error(const std::string& pointer, std::string reason) { errors_.Add(file_, pointer, std::move(reason)); }
  // Reports a record builder's problem, written "field/path: reason" for a field of the settings
  // (reported at "/settings/field/path") or as a reason alone (reported at "/settings").
  void SettingsError(const std::string& problem) {
    const std::size_t colon = problem.find(": ");
    if (colon == std::string::npos) Error("/settings", problem);
    else Error("/settings/" + problem.substr(0, colon), problem.substr(colon + 2));
  }
  // True once any problem was reported for this asset.
  bool failed() const { return errors_.size() != before_; }

  bool ReadValue(const nlohmann::json& value, const ValueType& type, void* field, const std::string& pointer) {
    return readValue_(value, type, field, pointer);
  }
  // Reads a record registered with TypeRegistry::Record<T>() (unknown fields are problems).
  template <typename T>
  bool ReadRecord(const nlohmann::json& value, T& record, const std::string& pointer) {
    const ValueType type = ValueTypeOf<T>();
    return ReadValue(value, type, &record, pointer);
  }

 private:
  std::string path_;
  std::string file_;
  const nlohmann::json& settings_;
  ContentErrors& errors_;
  ValueFunction readValue_;
  std::size_t before_;
};

}  // namespace engine
