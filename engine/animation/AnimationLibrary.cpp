/*
 * Loads animation records by content path and remembers every finished result, failed ones
 * included. A load looks in its own map first; on a miss Read filters the path and fetches the
 * text, LoadRecord parses it and passes the JSON to the parser for that type, and the outcome is
 * stored. Model and controller parsers receive the library itself, so one load can run inside
 * another.
 */
#include "engine/animation/AnimationLibrary.h"

#include "engine/animation/AnimationParsers.h"
#include "engine/animation/AnimationJsonReader.h"
#include "engine/core/FileReader.h"

namespace engine {
namespace {

template <typename T, typename Parse>
LoadResult<T> LoadRecord(std::string_view path, const std::optional<std::string>& text, Parse&& parse) {
  LoadResult<T> result;
  if (!text) {
    result.errors.Add(std::string(path), "/", "cannot read the file");
    return result;
  }
  AnimationJsonReader reader(std::string(path), result.errors);
  const std::optional<AnimationJsonReader::Json> json = reader.Parse(*text);
  if (!json) return result;
  auto value = parse(reader, *json);
  // A parser can return a record and still have reported problems on the way. The value is then
  // dropped, so a caller never gets a half-valid record along with errors.
  if (value && result.errors.empty()) result.value = std::move(value);
  return result;
}

}  // namespace

AnimationLibrary::AnimationLibrary(std::filesystem::path contentRoot)
    : reader_([root = std::move(contentRoot)](std::string_view path) -> std::optional<std::string> {
        FileReader::Text file = FileReader::ReadText(root / std::filesystem::path(path), kContentFileLimit);
        if (!file) return std::nullopt;
        return std::move(file.text);
      }) {}

AnimationLibrary::AnimationLibrary(ContentReader reader) : reader_(std::move(reader)) {}

std::optional<std::string> AnimationLibrary::Read(std::string_view path) {
  // Paths are content-relative: refuse absolute paths and climbing out of the root.
  const std::filesystem::path p(path);
  if (path.empty() || p.is_absolute()) return std::nullopt;
  // Compares whole path components: "a..b.json" passes, while "a/../b.json" is refused even though
  // it would stay below the root.
  for (const auto& part : p)
    if (part == "..") return std::nullopt;
  return reader_(path);
}

LoadResult<Model> AnimationLibrary::LoadModel(std::string_view path) {
  if (auto it = models_.find(path); it != models_.end()) return it->second;
  // A path is in this set only while its own parse runs, so finding it here means the parse has
  // asked for the same model again. This error result is returned without being cached; the outer
  // load still stores its own result for the path.
  if (modelsLoading_.contains(path)) {
    LoadResult<Model> cycle;
    cycle.errors.Add(std::string(path), "/", "include cycle: the model includes itself");
    return cycle;
  }
  modelsLoading_.emplace(path);
  LoadResult<Model> result =
      LoadRecord<Model>(path, Read(path), [this](AnimationJsonReader& reader, const AnimationJsonReader::Json& json) {
        return ParseModel(reader, json, *this);
      });
  modelsLoading_.erase(modelsLoading_.find(path));
  return models_.emplace(std::string(path), std::move(result)).first->second;
}

LoadResult<Clip> AnimationLibrary::LoadClip(std::string_view path) {
  if (auto it = clips_.find(path); it != clips_.end()) return it->second;
  LoadResult<Clip> result = LoadRecord<Clip>(
      path, Read(path),
      [](AnimationJsonReader& reader, const AnimationJsonReader::Json& json) { return ParseClip(reader, json); });
  return clips_.emplace(std::string(path), std::move(result)).first->second;
}

LoadResult<Controller> AnimationLibrary::LoadController(std::string_view path) {
  if (auto it = controllers_.find(path); it != controllers_.end()) return it->second;
  LoadResult<Controller> result = LoadRecord<Controller>(
      path, Read(path), [this](AnimationJsonReader& reader, const AnimationJsonReader::Json& json) {
        return ParseController(reader, json, *this);
      });
  return controllers_.emplace(std::string(path), std::move(result)).first->second;
}

}  // namespace engine
