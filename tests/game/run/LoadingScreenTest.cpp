/*
 * Drives the overlay that covers a scene load, using a world, content library and scene manager
 * fed from JSON held in memory. The fixture loads Menu first; a test then spawns the overlay,
 * directly or through BasicSceneLoader, and steps the world at 1/60 s per frame, so results depend
 * on frame counts and not on the clock. The overlay's template handle is static and outlives a
 * fixture, so setup and teardown both reset it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/MemoryContentSource.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RegisterUiTypes.h"
#include "engine/ui/UiSystem.h"
#include "game/run/BasicSceneLoader.h"
#include "game/run/RegisterRun.h"
#include "game/session/LoadingScreen.h"
#include "game/session/RegisterSession.h"

namespace {

// The ids in the LoadingScreen settings point at the two children, which carry the Image and the
// Text the component works on. Renaming an id on one side only breaks that link.
constexpr const char* kOverlay = R"({"kind": "template", "root": {
  "name": "LoadingScreen",
  "components": [
    { "type": "Canvas" },
    { "type": "LoadingScreen", "settings": { "loadingScreen": "backdrop", "text": "caption" } }
  ],
  "children": [
    { "name": "Backdrop", "id": "backdrop", "components": [{ "type": "RectTransform" }, { "type": "Image" }] },
    { "name": "Caption", "id": "caption", "components": [{ "type": "RectTransform" }, { "type": "Text" }] }
  ] }})";

class LoadingScreenTest : public ::testing::Test {
 protected:
  LoadingScreenTest() {
    engine::SetConsoleLogging(false);
    engine::RegisterContentTypes(registry);
    engine::RegisterUiTypes(registry);
    RegisterSessionTypes(registry);
    RegisterRunTypes(registry);
    auto source = std::make_unique<engine::MemoryContentSource>();
    source->Set("layers.json", R"({"layers": {"Default": 0, "IgnoreRaycast": 2}, "ignoreRaycast": "IgnoreRaycast"})");
    source->Set("build.json", R"({"scenes": [{"name": "Menu", "index": 0}, {"name": "Level", "index": 1}]})");
    source->Set("scenes/Menu.json", R"({"kind": "scene", "objects": [{"name": "menu"}]})");
    source->Set("scenes/Level.json", R"({"kind": "scene", "objects": [{"name": "level"}]})");
    source->Set("Templates/Menus HUD UI/LoadingScreen.json", kOverlay);
    library = std::make_unique<engine::ContentLibrary>(world, std::move(source));
    engine::ContentErrors errors;
    EXPECT_TRUE(library->LoadSettings(errors)) << errors.ToString();
    scenes = std::make_unique<engine::SceneManager>(world, *library);
    EXPECT_TRUE(scenes->LoadSceneNow("Menu", engine::LoadSceneMode::Single, errors)) << errors.ToString();
    LoadingScreen::loadScreenTemplate.Reset();
  }
  // The scene manager works on the library, so the scenes are unloaded and the manager destroyed
  // before the library goes. The static template handle is cleared while the world still exists,
  // since world is a member and is destroyed only after this body.
  ~LoadingScreenTest() override {
    scenes->UnloadAllNow();
    scenes.reset();
    LoadingScreen::loadScreenTemplate.Reset();
    library.reset();
    engine::SetConsoleLogging(true);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  LoadingScreen* Overlay() const { return world.FindFirst<LoadingScreen>(); }

  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::UiSystem ui{world};
  std::unique_ptr<engine::ContentLibrary> library;
  std::unique_ptr<engine::SceneManager> scenes;
};

TEST_F(LoadingScreenTest, TheOverlayCoversALoadAndIsGoneHalfASecondAfterTheNewSceneLoaded) {
  LoadingScreen::SpawnLoadingScreen();
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Overlay()->curScene, 0);
  scenes->LoadSceneAsync("Level");
  Frames(1);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_EQ(Overlay()->text->text(), "LOADING..");  // first frame: two periods
  while (scenes->pendingCount() > 0) Frames(1);
  ASSERT_NE(world.FindByName("level"), nullptr);
  ASSERT_NE(Overlay(), nullptr);  // it survived the replacing load
  // 25 frames are about 0.42 s after the load, so the overlay is still there but mostly faded. Ten
  // more make 35 frames, about 0.58 s, which is past the half second.
  Frames(25);
  ASSERT_NE(Overlay(), nullptr);
  EXPECT_LT(Overlay()->loadingScreen->fadeAlpha(), 0.3f);
  Frames(10);
  EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(LoadingScreenTest, AReloadOfTheSceneItWasSpawnedInKeepsTheOverlayUp) {
  LoadingScreen::SpawnLoadingScreen();
  scenes->LoadSceneAsync("Menu");
  // 90 frames are 1.5 s, three times the usual half second. Menu has build index 0 before and
  // after the reload, so the loaded scene still matches curScene.
  Frames(90);
  ASSERT_NE(Overlay(), nullptr);
}

TEST_F(LoadingScreenTest, TheCaptionCyclesThroughOneToThreePeriodsEveryPointTwoSeconds) {
  LoadingScreen::SpawnLoadingScreen();
  std::vector<std::string> captions;
  // Sixty frames make 1 s. Only changes are stored, so at 0.2 s per caption about five entries
  // appear, enough for the four checked below.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    const std::string caption = Overlay()->text->text();
    if (captions.empty() || captions.back() != caption) captions.push_back(caption);
  }
  ASSERT_GE(captions.size(), 4u);
  EXPECT_EQ(captions[0], "LOADING..");
  EXPECT_EQ(captions[1], "LOADING...");
  EXPECT_EQ(captions[2], "LOADING.");
  EXPECT_EQ(captions[3], "LOADING..");
}

TEST_F(LoadingScreenTest, AMenuLoaderShowsTheOverlayResetsTheTimeScaleAndLoadsItsScene) {
  world.time().timeScale = 0.0f;
  auto& loader = world.CreateObject("loader").AddComponent<BasicSceneLoader>();
  loader.scene = 1;
  loader.LoadScene();
  EXPECT_EQ(world.time().timeScale, 1.0f);
  EXPECT_NE(Overlay(), nullptr);
  // The overlay is expected before a frame has run, the level only after five, because the load is
  // completed by ticking the world.
  Frames(5);
  EXPECT_NE(world.FindByName("level"), nullptr);
}

TEST_F(LoadingScreenTest, WithoutATemplateNothingIsShown) {
  auto source = std::make_unique<engine::MemoryContentSource>();
  engine::ContentLibrary empty(world, std::move(source));
  // The empty library is now the current one and has no overlay template.
  LoadingScreen::SpawnLoadingScreen();
  EXPECT_EQ(Overlay(), nullptr);
}

}  // namespace
