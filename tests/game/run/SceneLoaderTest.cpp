/*
 * Drives a SceneLoader through real scene loads in a world ticked by hand at 60 frames a second. A
 * test enters a base scene from the in-memory content, lets its loader bring in the arena named in
 * its settings, then destroys enemies or kills the player and advances frames to see how the
 * loader answers. The fixture's world, library and scene manager are shared by the helpers and the
 * tests. A reload replaces the arena's objects, so pointers to its player, cameras or enemies must
 * be fetched again afterwards, while the loader and the clear object belong to the base scene and
 * stay.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentTypes.h"
#include "engine/content/MemoryContentSource.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRender.h"
#include "game/player/Damage.h"
#include "game/player/PlayerHealth.h"
#include "game/player/RegisterPlayer.h"
#include "game/run/RegisterRun.h"
#include "game/run/SceneLoader.h"
#include "game/session/RegisterSession.h"

namespace {

// A base scene whose loader runs `Arena` (a player with his camera, two enemies) and one whose
// loader runs `Empty` (a player, no enemy).
constexpr const char* kBase = R"({"kind": "scene", "objects": [
  { "name": "loader", "components": [{ "type": "SceneLoader", "settings": {
      "dynamicScene": "Arena", "levelClearObject": "clear", "deathCamTemplate": { "template": "templates/DeathCam" } } }] },
  { "name": "Clear", "id": "clear", "active": false } ]})";
// The player has no transform of his own, so the local position of Eyes, [2, 1.6, -3], is also its
// world position; the death camera test compares against these numbers.
constexpr const char* kArena = R"({"kind": "scene", "objects": [
  { "name": "Player", "tag": "Player", "components": [{ "type": "PlayerHealth", "settings": { "maxHealth": 100, "currentHealth": 100 } }],
    "children": [{ "name": "Eyes", "tag": "MainCamera", "transform": { "position": [2, 1.6, -3], "rotation": [0, 90, 0] },
                   "components": [{ "type": "Camera", "settings": { "isMain": true } }] }] },
  { "name": "Enemy A", "tag": "Enemy" },
  { "name": "Enemy B", "tag": "Enemy" } ]})";
// This camera asks to be the main one just as Eyes does, which is why the death test checks that
// the main camera is the player's again after the reload.
constexpr const char* kDeathCam = R"({"kind": "template", "root": {
  "name": "Death Cam", "components": [{ "type": "Camera", "settings": { "isMain": true } }] }})";

// Counts its starts.
class StartCounter : public engine::Component {
 public:
  int starts = 0;
  void OnStart() override { ++starts; }
};

class SceneLoaderTest : public ::testing::Test {
 protected:
  // Checks here use EXPECT_ because the ASSERT_ macros return from the function, which a
  // constructor does not allow.
  SceneLoaderTest() {
    engine::SetConsoleLogging(false);
    engine::RegisterContentTypes(registry);
    engine::RegisterRenderTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterSessionTypes(registry);
    RegisterRunTypes(registry);
    // Filled completely before it is moved into the library, since the fixture keeps no pointer to
    // it.
    auto source = std::make_unique<engine::MemoryContentSource>();
    source->Set("layers.json", R"({"layers": {"Default": 0, "IgnoreRaycast": 2}, "ignoreRaycast": "IgnoreRaycast"})");
    source->Set("build.json", R"({"scenes": [{"name": "Base", "index": 0}, {"name": "Arena"}, {"name": "EmptyBase"},
                                             {"name": "Empty"}]})");
    source->Set("scenes/Base.json", kBase);
    source->Set("scenes/Arena.json", kArena);
    std::string emptyBase = kBase;
    // The 7 is the length of "Arena" with its two quotes. The quoted word occurs once in kBase, as
    // the value of dynamicScene, so only the loader's target changes.
    emptyBase.replace(emptyBase.find("\"Arena\""), 7, "\"Empty\"");
    source->Set("scenes/EmptyBase.json", emptyBase);
    source->Set("scenes/Empty.json", R"({"kind": "scene", "objects": [
      { "name": "Player", "tag": "Player", "components": [{ "type": "PlayerHealth" }] } ]})");
    source->Set("templates/DeathCam.json", kDeathCam);
    library = std::make_unique<engine::ContentLibrary>(world, std::move(source));
    engine::ContentErrors errors;
    EXPECT_TRUE(library->LoadSettings(errors)) << errors.ToString();
    scenes = std::make_unique<engine::SceneManager>(world, *library);
  }
  // Scenes are unloaded while the library and the world still exist, then the manager goes before
  // the library it was built on. Console logging is switched back on for whatever test runs next
  // in the process.
  ~SceneLoaderTest() override {
    scenes->UnloadAllNow();
    scenes.reset();
    library.reset();
    engine::SetConsoleLogging(true);
  }
  // Enters `base` and runs until its loader has (re)loaded the arena.
  SceneLoader& Enter(const char* base) {
    engine::ContentErrors errors;
    EXPECT_TRUE(scenes->LoadSceneNow(base, engine::LoadSceneMode::Single, errors)) << errors.ToString();
    SceneLoader* loader = world.FindFirst<SceneLoader>();
    EXPECT_NE(loader, nullptr);
    // Gives the loader a frame to start its load. Without it the wait could find reloading() false
    // and return before the arena is there.
    Frames(1);
    WaitForReload(*loader);
    return *loader;
  }
  // Allows 30 frames, half a second of game time, so a load that never ends fails instead of
  // hanging. The ASSERT_ leaves this helper only; the calling test goes on.
  void WaitForReload(SceneLoader& loader) {
    for (int i = 0; i < 30 && loader.reloading(); ++i) Frames(1);
    ASSERT_FALSE(loader.reloading());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  // The 0.5 rounds to the nearest frame: 2.9 * 60 may come out just under 174 in floating point,
  // and the cast alone would then cut it to 173.
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Walks the root objects of the loaded scenes itself, so it finds the object whether it is
  // active or not. Children are not searched, and the result is null when no root has the name.
  engine::GameObject* Clear() {
    std::vector<engine::GameObject*> all;
    for (const auto& scene : world.scenes())
      for (const auto& root : scene->roots())
        if (root->name() == "Clear") return root.get();
    return nullptr;
  }
  // Calls Die directly with a default Damage, so the player's current health plays no part.
  void KillPlayer() {
    engine::GameObject* player = world.FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    player->GetComponent<PlayerHealth>()->Die(Damage{});
  }

  // Declared before the world built on it: members are destroyed in reverse order, so the registry
  // outlives the world.
  engine::TypeRegistry registry;
  engine::World world{registry};
  std::unique_ptr<engine::ContentLibrary> library;
  std::unique_ptr<engine::SceneManager> scenes;
};

TEST_F(SceneLoaderTest, TheArenaLoadsOnTopOfTheBaseSceneAndItsEnemiesAreWatched) {
  SceneLoader& loader = Enter("Base");
  // The base scene and the arena are both loaded.
  EXPECT_EQ(scenes->sceneCount(), 2);
  ASSERT_EQ(loader.enemies.size(), 2u);
  ASSERT_NE(loader.playerCamera.get(), nullptr);
  EXPECT_EQ(loader.playerCamera->gameObject().name(), "Eyes");
  Seconds(1.0);
  EXPECT_FALSE(Clear()->activeSelf());
}

TEST_F(SceneLoaderTest, KillingEveryEnemyShowsTheLevelClearObject) {
  SceneLoader& loader = Enter("Base");
  // The destroyed enemy keeps its slot in the list, which is why the second one is still
  // enemies[1] below.
  world.Destroy(loader.enemies[0].get());
  Seconds(0.5);
  EXPECT_FALSE(Clear()->activeSelf());  // one is left
  // An enemy no longer tagged "Enemy" counts as dead too.
  loader.enemies[1]->SetTag("Untagged");
  Seconds(0.3);
  EXPECT_TRUE(Clear()->activeSelf());
  EXPECT_TRUE(loader.checkingEnemies);  // no further checks until the next reload
}

TEST_F(SceneLoaderTest, AnArenaWithoutEnemiesIsClearAtTheFirstCheck) {
  SceneLoader& loader = Enter("EmptyBase");
  EXPECT_TRUE(loader.enemies.empty());
  // An empty list counts as all enemies dead, so one frame is enough.
  Frames(1);
  EXPECT_TRUE(Clear()->activeSelf());
}

TEST_F(SceneLoaderTest, ThePlayersDeathReloadsTheArenaFromScratchBehindTheDeathCamera) {
  SceneLoader& loader = Enter("Base");
  world.Destroy(loader.enemies[0].get());
  // Something the arena spawns while it is played goes away with it.
  world.CreateObject("spawned during play");
  Frames(1);
  KillPlayer();
  // No frame has passed since the death: the loader puts up the death camera within the Die call
  // itself.
  engine::Camera* deathCamera = loader.currentCamera.get();
  ASSERT_NE(deathCamera, nullptr);
  EXPECT_EQ(deathCamera->gameObject().name(), "Death Cam");
  EXPECT_NEAR(deathCamera->transform().position().x, 2.0f, 1e-4f);
  EXPECT_NEAR(deathCamera->transform().position().y, 1.6f, 1e-4f);
  EXPECT_NEAR(deathCamera->transform().position().z, -3.0f, 1e-4f);
  // 2.9 s is 174 frames, six short of the 180 that make 3 s. The 12 frames of the next step go
  // past that point, and the load is waited for after it.
  Seconds(2.9);
  EXPECT_NE(loader.currentCamera.get(), nullptr);  // not yet: 3 s after the death
  Seconds(0.2);
  WaitForReload(loader);
  EXPECT_EQ(loader.currentCamera.get(), nullptr);
  // Still two: the old arena was unloaded, not left beside the new one.
  EXPECT_EQ(scenes->sceneCount(), 2);
  EXPECT_EQ(loader.enemies.size(), 2u);  // both enemies are back
  EXPECT_EQ(world.FindByName("spawned during play"), nullptr);
  engine::GameObject* player = world.FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->activeInHierarchy());
  EXPECT_EQ(engine::Camera::main(), loader.playerCamera.get());
  EXPECT_EQ(loader.playerCamera->gameObject().name(), "Eyes");
  // The reloaded player's death is heard as the first one was.
  Frames(1);
  // The new player is another object, so a loader still listening only to the first one would show
  // no death camera here.
  KillPlayer();
  EXPECT_NE(loader.currentCamera.get(), nullptr);
}

TEST_F(SceneLoaderTest, ASecondDeathBeforeTheReloadPutsTheReloadThreeSecondsAfterIt) {
  SceneLoader& loader = Enter("Base");
  KillPlayer();
  Seconds(2.0);
  // Calls the handler directly, because the player is already dead. It moves the reload from 3 s
  // to 5 s after the first death.
  loader.PlayerDied();
  Seconds(2.0);  // 4 s after the first death: the first reload was cancelled
  EXPECT_FALSE(loader.reloading());
  EXPECT_NE(loader.currentCamera.get(), nullptr);
  // Brings the total to 5.1 s, just past the new reload time.
  Seconds(1.1);
  WaitForReload(loader);
  EXPECT_EQ(loader.currentCamera.get(), nullptr);
  EXPECT_TRUE(world.FindWithTag("Player")->activeInHierarchy());
}

TEST_F(SceneLoaderTest, ReloadingAfterAClearHidesTheClearObjectAndWatchesTheNewEnemies) {
  SceneLoader& loader = Enter("Base");
  for (auto& enemy : loader.enemies) world.Destroy(enemy.get());
  Seconds(0.3);
  ASSERT_TRUE(Clear()->activeSelf());
  loader.ReloadScene();
  loader.ReloadScene();  // a second request while reloading does not load the arena twice
  WaitForReload(loader);
  EXPECT_EQ(scenes->sceneCount(), 2);
  EXPECT_FALSE(Clear()->activeSelf());
  // Time enough for further checks. Had the loader kept the dead enemies of the old arena, the
  // clear object would show again.
  Seconds(0.5);
  EXPECT_FALSE(Clear()->activeSelf());
  EXPECT_EQ(loader.enemies.size(), 2u);
  // Shown again after the next clear, its behaviours start again (the pointer comes back).
  auto& shows = Clear()->AddComponent<StartCounter>();
  for (auto& enemy : loader.enemies) world.Destroy(enemy.get());
  Seconds(0.3);
  ASSERT_TRUE(Clear()->activeSelf());
  EXPECT_EQ(shows.starts, 1);
  loader.ReloadScene();
  WaitForReload(loader);
  for (auto& enemy : loader.enemies) world.Destroy(enemy.get());
  Seconds(0.3);
  ASSERT_TRUE(Clear()->activeSelf());
  // The same component starts a second time after being hidden and shown. The reference survives
  // the reload because the clear object is in the base scene.
  EXPECT_EQ(shows.starts, 2);
}

}  // namespace
