/*
 * Turns one fuzz input into a small content folder held in memory and drives it through loading
 * and validation, aborting when a rule breaks. The bytes give the Fuzz scene and perhaps a Fuzz
 * template; the rest of the folder is fixed text, so the settings and the Home scene have to load.
 * The first pass loads into a world, ticks, spawns and unloads; the second hands the same text to
 * the validator. World and sources are made anew for a run, while the registries are built once
 * and shared.
 */
#include "ContentFuzzTarget.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "TestTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/MemoryContentSource.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::testing {
namespace {

struct Registries {
  TypeRegistry types;
  AssetLoaderRegistry loaders;
  RecordCheckRegistry checks;
  Registries() {
    RegisterTestTypes(types, loaders);
    RegisterContentTypes(types);
    // Returning a text refuses the record and nullopt accepts it: a count of 0 passes, -1 does
    // not.
    checks.Add<Wave>([](const Wave& wave) -> std::optional<std::string> {
      if (wave.count < 0) return std::string("a wave cannot have fewer than no enemies");
      return std::nullopt;
    });
  }
};

// Built on the first call and kept for the life of the process, so whatever a run changed in it
// would carry over into later inputs.
Registries& Shared() {
  static Registries registries;
  return registries;
}

// A null templateText leaves templates/Fuzz.json out altogether; a pointer to an empty string
// still creates the entry, with empty text.
std::unique_ptr<MemoryContentSource> FixedContent(const std::string& scene, const std::string* templateText) {
  auto source = std::make_unique<MemoryContentSource>();
  source->Set("layers.json", R"({"layers": {"Default": 0, "IgnoreRaycast": 2, "Player": 8, "Enemy": 9},
                                 "ignoreRaycast": "IgnoreRaycast", "ignoreCollisions": [["Player", "Enemy"]]})");
  source->Set("build.json", R"({"scenes": [{"name": "Home", "index": 0}, {"name": "Fuzz"}]})");
  source->Set("scenes/Home.json", R"({"kind": "scene", "objects": [{"name": "Home", "tag": "Player"}]})");
  source->Set("stats/Grunt.json",
              R"({"kind": "asset", "type": "EnemyStats", "settings": {"speed": 2, "tier": "Hard"}})");
  source->Set("templates/Enemy.json", R"({"kind": "template", "root": {"name": "Enemy", "tag": "Enemy", "id": "enemy",
      "components": [{"type": "Health", "id": "hp"}, {"type": "EnemyBrain", "id": "brain",
                      "settings": {"eyes": "eyes", "stats": "stats/Grunt"}}],
      "children": [{"name": "Eyes", "id": "eyes"}]}})");
  source->Set("scenes/Fuzz.json", scene);
  if (templateText) source->Set("templates/Fuzz.json", *templateText);
  return source;
}

// A scene that loaded is whole: nothing has died yet, so no reference it holds reads empty.
void CheckLoadedWorld(World& world) {
  // A reference that was null from the start passes; the failure is a pointer that is set but
  // whose target no longer resolves.
  auto dangling = [](const auto& ref) { return ref.raw() != nullptr && ref.get() == nullptr; };
  std::vector<AllKinds*> kinds;
  world.FindAll(kinds);
  for (AllKinds* k : kinds)
    if (dangling(k->object) || dangling(k->anchor) || dangling(k->marker) || dangling(k->other)) std::abort();
  std::vector<EnemyBrain*> brains;
  world.FindAll(brains);
  for (EnemyBrain* b : brains)
    if (dangling(b->eyes)) std::abort();
}

}  // namespace

void FuzzContentLoader(const std::uint8_t* data, std::size_t size) {
  SetConsoleLogging(false);
  const std::string input(reinterpret_cast<const char*>(data), size);
  // Without a NUL, split is npos and substr takes the whole input as the scene. "ab\0cd" gives
  // scene "ab" and template "cd", while "ab\0" gives an empty template.
  const std::size_t split = input.find('\0');
  const std::string scene = input.substr(0, split);
  std::string templateText;
  if (split != std::string::npos) templateText = input.substr(split + 1);
  const std::string* templatePart = split != std::string::npos ? &templateText : nullptr;
  Registries& registries = Shared();

  {
    World world(registries.types);
    ContentLibrary library(world, FixedContent(scene, templatePart), registries.loaders, registries.checks);
    ContentErrors errors;
    if (!library.LoadSettings(errors)) std::abort();  // the fixed part is valid
    SceneManager manager(world, library);
    if (!manager.LoadSceneNow("Home", LoadSceneMode::Single, errors)) std::abort();
    // Additive, so the input's scene joins Home instead of replacing it.
    const bool loaded = manager.LoadSceneNow("Fuzz", LoadSceneMode::Additive, errors);
    if (!loaded && errors.empty()) std::abort();  // a failure always says why
    if (loaded) {
      CheckLoadedWorld(world);
      world.Tick(1.0 / 60.0);
    }
    // Tried even when the scene failed to load, so a bad scene does not hide the template half of
    // the input.
    if (GameObject* root = library.LoadTemplate("templates/Fuzz")) {
      world.Spawn(*root);
      world.Tick(1.0 / 60.0);
    }
    manager.LoadScene("Home");
    world.Tick(1.0 / 60.0);
    // Empties the world while the manager and library, declared after it, still exist.
    manager.UnloadAllNow();
  }
  {
    // Needs a second source because the first was moved into the library.
    ContentValidator validator;
    auto report =
        validator.Validate(registries.types, registries.loaders, FixedContent(scene, templatePart), registries.checks);
    (void)report;
  }
}

}  // namespace engine::testing
