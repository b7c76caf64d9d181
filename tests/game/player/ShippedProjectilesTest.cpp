// The shipped rocket pod: its bursts of pooled rockets fly to a wall and burst into the rocket
// explosion there, which hurts a player close by; a direct hit on the player leaves none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ContentStartup.h"
#include "app/RegisterAll.h"
#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/DirectoryContentSource.h"
#include "engine/content/RecordCheckRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/pool/ObjectPool.h"
#include "game/player/Bullet.h"
#include "game/player/Explosion.h"
#include "game/player/IDamagable.h"
#include "game/player/ProjectileWeapon.h"
#include "tests/game/ShippedContent.h"

namespace {

using engine::Vec3;


// A stand-in for the player's health that keeps every hit.
class HitLog : public engine::Component, public IDamagable {
 public:
  // Every hit gets the same 100 back and nothing is subtracted, so a test can take several hits
  // and still find each one in `hits`, in the order they came.
  float TakeDamage(Damage hit) override {
    hits.push_back(hit);
    return 100.0f;
  }
  std::vector<Damage> hits;
};

// Both tests build their scene with Box, fetch the weapon with Pod and then move time with Frames.
// Nothing happens between calls to Frames, so a test can set fields such as `shooting` exactly
// between two ticks.
class ShippedProjectilesTest : public ::testing::Test {
 protected:
  ShippedProjectilesTest() {
    engine::SetConsoleLogging(false);
    library = shipped_content::Open(registry, validator, loaders, checks, world);
    // The layer table comes from the opened library, and Box looks layer names up in it, so this
    // has to run before the first Box call.
    physics.SetLayerTable(library->layers());
  }
  ~ShippedProjectilesTest() override { engine::SetConsoleLogging(true); }

  // A box on `layer` centred at `at`, with the given size and tag.
  engine::GameObject& Box(const std::string& name, Vec3 at, Vec3 size, const std::string& layer,
                          const std::string& tag = "Untagged") {
    engine::GameObject& object = world.CreateObject(name);
    // The object is inactive while its tag, layer, position and collider size are set, and is
    // switched on only once all of them are in place.
    object.SetActive(false);
    object.SetTag(tag);
    // A layer name the table does not know falls back to layer 0 without an error, so a misspelt
    // name shows only in how the box collides.
    object.SetLayer(physics.layers().IndexOf(layer).value_or(0));
    object.transform().SetPosition(at);
    object.AddComponent<engine::BoxCollider>().size = size;
    object.SetActive(true);
    return object;
  }
  // ASSERT macros need a void function, so a failed load is recorded with EXPECT and null is
  // returned; callers must check the result before using it.
  ProjectileWeapon* Pod() {
    engine::ContentErrors errors;
    engine::GameObject* t = library->LoadTemplate("templates/weapons/enemy/RocketPod", errors);
    EXPECT_NE(t, nullptr) << errors.ToString();
    engine::GameObject* pod = t ? world.Spawn(*t, engine::Pose{Vec3(0.0f, 1.0f, 0.0f), engine::Quat(1, 0, 0, 0)}) : nullptr;
    return pod ? pod->GetComponent<ProjectileWeapon>() : nullptr;
  }
  // The step is fixed at 1/60 s, which makes 30 frames half a second and 120 frames two seconds.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }

  engine::TypeRegistry registry;
  engine::ContentValidator validator;
  engine::AssetLoaderRegistry loaders;
  engine::RecordCheckRegistry checks;
  engine::World world{registry};
  engine::PhysicsSystem physics{world};
  // Declared last and therefore destroyed first, while the registries, world and physics are still
  // alive.
  std::unique_ptr<engine::ContentLibrary> library;
};

TEST_F(ShippedProjectilesTest, ABurstOfRocketsBurstsOnAWallAndTheBlastHurtsThePlayerBesideIt) {
  // The wall is 0.4 deep around z = 12, so the face towards the pod lies at 12 - 0.2 = 11.8, the z
  // each blast is checked against.
  Box("wall", Vec3(0.0f, 1.0f, 12.0f), Vec3(20.0f, 4.0f, 0.4f), "Default");
  // The box spans x from 1.2 to 1.8, which keeps it beside the pod's line along x = 0.
  engine::GameObject& player = Box("player", Vec3(1.5f, 1.0f, 11.0f), Vec3(0.6f, 1.8f, 0.6f), "Player", "Player");
  HitLog& hits = player.AddComponent<HitLog>();
  ProjectileWeapon* pod = Pod();
  ASSERT_NE(pod, nullptr);
  Frames(30);  // taken out
  pod->shooting = true;
  int blasts = 0;
  std::vector<engine::Ref<Explosion>> seen;
  // Advancing one frame at a time catches each explosion as it appears; `seen` stops one that
  // lasts several frames from being counted again.
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    std::vector<Explosion*> now;
    world.FindAll(now);
    for (Explosion* e : now) {
      bool known = false;
      for (const auto& s : seen) known = known || s.get() == e;
      if (!known) {
        seen.emplace_back(e);
        ++blasts;
        EXPECT_NEAR(e->transform().position().z, 11.8f, 1e-3f) << "at the contact point on the wall";
      }
    }
  }
  pod->shooting = false;
  EXPECT_EQ(blasts, 3) << "one burst of three within a second";
  EXPECT_EQ(hits.hits.size(), 3u) << "each blast reached the player 1.5 m to the side";
  for (const Damage& hit : hits.hits) EXPECT_EQ(hit.damageType, DamageType::Explosion);
  Frames(120);
  EXPECT_EQ(engine::ObjectPool::Get(world).InUseCount(pod->projectileTemplate->gameObject()), 0)
      << "every rocket went back to the pool";
}

TEST_F(ShippedProjectilesTest, ARocketStrikingThePlayerDealsTheWeaponsDamageAndLeavesNoBlast) {
  engine::GameObject& player = Box("player", Vec3(0.0f, 1.0f, 8.0f), Vec3(0.6f, 1.8f, 0.6f), "Player", "Player");
  HitLog& hits = player.AddComponent<HitLog>();
  ProjectileWeapon* pod = Pod();
  ASSERT_NE(pod, nullptr);
  // Without spread the rocket keeps to the line x = 0, y = 1, on which the player stands.
  pod->coneSize = 0.0f;
  Frames(30);
  // The trigger is down for a single frame, and the test expects exactly one hit from it.
  pod->shooting = true;
  Frames(1);
  pod->shooting = false;
  Frames(60);
  ASSERT_EQ(hits.hits.size(), 1u);
  EXPECT_EQ(hits.hits[0].amount, pod->damage.amount);
  std::vector<Explosion*> blasts;
  world.FindAll(blasts);
  EXPECT_TRUE(blasts.empty());
}

}  // namespace
