#pragma once
// Loads and caches the animation content records: models (content/models/*.json), clips and
// controllers (content/animation/...). Paths are relative to the content root and use '/'.
// Each path is read and checked once; later loads return the same record or the same errors.
// Loading never throws and never crashes on bad content: every problem comes back as
// "file: /json/pointer: reason". Main thread only.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/animation/Clip.h"
#include "engine/animation/Controller.h"
#include "engine/animation/LoadResult.h"
#include "engine/animation/Model.h"

namespace engine {

// Reads the text of a content file by its content path; nullopt when it cannot be read.
using ContentReader = std::function<std::optional<std::string>(std::string_view path)>;

class AnimationLibrary {
 public:
  // Reads files below the directory `contentRoot`.
  explicit AnimationLibrary(std::filesystem::path contentRoot);
  // Reads files through `reader` (in-memory content for tests and tools).
  explicit AnimationLibrary(ContentReader reader);

  // A model with its bones, parts and aim chains; included models are merged in.
  LoadResult<Model> LoadModel(std::string_view path);
  // A clip with its curves baked to keys.
  LoadResult<Clip> LoadClip(std::string_view path);
  // A controller with its model and every clip it plays loaded and bound to the model's bones.
  LoadResult<Controller> LoadController(std::string_view path);

 private:
  std::optional<std::string> Read(std::string_view path);

  ContentReader reader_;
  std::map<std::string, LoadResult<Model>, std::less<>> models_;
  std::map<std::string, LoadResult<Clip>, std::less<>> clips_;
  std::map<std::string, LoadResult<Controller>, std::less<>> controllers_;
  std::set<std::string, std::less<>> modelsLoading_;  // include cycle detection
};

}  // namespace engine
