/*
 * Builds a one-object world from JSON held in memory and casts a ray at it, which checks the path
 * from a mesh record to a physics hit. The registrations come first because the library is built
 * with the loaders and checks handed to them. The settings load next, and only then is the physics
 * system given the library's layers.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/ContentStartup.h"
#include "app/RegisterAll.h"
#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/MemoryContentSource.h"
#include "engine/content/RecordCheckRegistry.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace {

TEST(ContentFormats, AMeshColliderCollidesWithACollisionMeshBuiltFromAMeshRecord) {
  engine::SetConsoleLogging(false);
  engine::TypeRegistry registry;
  RegisterAllTypes(registry);
  engine::ContentValidator validator;
  engine::AssetLoaderRegistry loaders;
  engine::RecordCheckRegistry checks;
  RegisterContentFormats(validator, loaders, checks);
  engine::World world(registry);
  auto source = std::make_unique<engine::MemoryContentSource>();
  source->Set("layers.json", R"({"layers": {"Default": 0, "IgnoreRaycast": 2}, "ignoreRaycast": "IgnoreRaycast"})");
  source->Set("build.json", R"({"scenes": [{"name": "Ramp", "index": 0}]})");
  source->Set("meshes/Slab.json", R"({"kind": "asset", "type": "CollisionMesh",
    "settings": {"parts": [{"shape": "box", "size": [4, 1, 4]}]}})");
  source->Set("scenes/Ramp.json", R"({"kind": "scene", "objects": [
    {"name": "slab", "transform": {"position": [0, 2, 0]},
     "components": [{"type": "MeshCollider", "settings": {"mesh": "meshes/Slab"}}]}]})");
  // The move leaves source empty, so the records have to be set before this line.
  engine::ContentLibrary library(world, std::move(source), loaders, checks);
  engine::ContentErrors errors;
  ASSERT_TRUE(library.LoadSettings(errors)) << errors.ToString();
  engine::PhysicsSystem physics(world, library.layers());
  {
    engine::SceneManager scenes(world, library);
    ASSERT_TRUE(scenes.LoadSceneNow("Ramp", engine::LoadSceneMode::Single, errors)) << errors.ToString();
    auto hit = physics.Raycast(engine::Vec3(0, 10, 0), engine::Vec3(0, -1, 0), 100.0f, engine::LayerMask::All());
    ASSERT_TRUE(hit.has_value());
    // The slab is 1 high and centred at y = 2, so its top is at 2 + 0.5 = 2.5; the ray starts at
    // 10 and meets it after 7.5 of its 100 units.
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-3f);
    scenes.UnloadAllNow();
  }
  engine::SetConsoleLogging(true);
}

}  // namespace
