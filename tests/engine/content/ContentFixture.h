#pragma once
// A headless world with a content library over in-memory files and a scene manager, for the
// content tests. Files are written with Put/Scene/Template/AssetFile, then Ready() reads the
// layer table and build list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/MemoryContentSource.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::testing {

inline constexpr const char* kTestLayers = R"({
  "layers": { "Default": 0, "IgnoreRaycast": 2, "Player": 8, "Enemy": 9, "Cover": 10 },
  "ignoreRaycast": "IgnoreRaycast",
  "ignoreCollisions": [["Player", "Cover"]]
})";

class ContentTest : public ::testing::Test {
 protected:
  ContentTest() {
    SetConsoleLogging(false);
    RegisterTestTypes(registry, loaders);
    RegisterContentTypes(registry);
    HookJournal().clear();
    auto source = std::make_unique<MemoryContentSource>();
    files = source.get();
    files->Set("layers.json", kTestLayers);
    BuildList(R"([{"name": "A", "index": 0}, {"name": "B", "index": 1}, {"name": "C", "index": 2}, {"name": "S"}])");
    library = std::make_unique<ContentLibrary>(world, std::move(source), loaders, checks);
  }
  ~ContentTest() override {
    scenes.reset();
    library.reset();
    SetConsoleLogging(true);
  }

  void Put(const std::string& file, const std::string& text) { files->Set(file, text); }
  void BuildList(const std::string& scenesArray) { Put("build.json", R"({"scenes": )" + scenesArray + "}"); }
  // scenes/<name>.json with the given objects array.
  void Scene(const std::string& name, const std::string& objects) {
    Put("scenes/" + name + ".json", R"({"kind": "scene", "objects": )" + objects + "}");
  }
  // <path>.json with the given root object.
  void Template(const std::string& path, const std::string& root) {
    Put(path + ".json", R"({"kind": "template", "root": )" + root + "}");
  }
  void AssetFile(const std::string& path, const std::string& type, const std::string& settings) {
    Put(path + ".json", R"({"kind": "asset", "type": ")" + type + R"(", "settings": )" + settings + "}");
  }
  // Reads layers.json and build.json and makes the scene manager.
  void Ready() {
    ContentErrors errors;
    ASSERT_TRUE(library->LoadSettings(errors)) << errors.ToString();
    scenes = std::make_unique<SceneManager>(world, *library);
  }
  // Builds scene `name` and adopts it into a new scene at once; fails the test on problems.
  engine::Scene& LoadNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
    ContentErrors errors;
    EXPECT_TRUE(scenes->LoadSceneNow(name, mode, errors)) << errors.ToString();
    return *world.activeScene();
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  int Journaled(const std::string& entry) const {
    int n = 0;
    for (const auto& e : HookJournal()) n += e == entry ? 1 : 0;
    return n;
  }

  TypeRegistry registry;
  AssetLoaderRegistry loaders;
  RecordCheckRegistry checks;
  World world{registry};
  MemoryContentSource* files = nullptr;
  std::unique_ptr<ContentLibrary> library;
  std::unique_ptr<SceneManager> scenes;
};

}  // namespace engine::testing
