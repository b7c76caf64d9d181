// The shipped squad enemies stand on a character controller, walk by root motion and aim their
// guns at the player's "AimTarget".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/ContentStartup.h"
#include "app/RegisterAll.h"
#include "engine/content/AssetLoaderRegistry.h"
#include "engine/content/ContentValidator.h"
#include "engine/content/RecordCheckRegistry.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/BodyAim.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/DirectoryContentSource.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/enemies/AnimatedLocomotion.h"
#include "game/player/Explosion.h"
#include "game/player/HitscanGun.h"
#include "game/player/PlayerHealth.h"
#include "tests/game/ShippedContent.h"

namespace {

using engine::Vec3;


// Each test runs once per parameter, which is the name of a template under "templates/enemies/".
// The fixture supplies only the floor; the player and the enemy come from shipped templates, so a
// failure can stem from the content as well as from the code.
class ShippedEnemyBodiesTest : public ::testing::TestWithParam<const char*> {
 protected:
  ShippedEnemyBodiesTest() {
    engine::SetConsoleLogging(false);
    library = shipped_content::Open(registry, validator, loaders, checks, world);
    // The layers come from the content and are set before the first collider exists.
    physics.SetLayerTable(library->layers());
    engine::GameObject& floor = world.CreateObject("floor");
    floor.transform().SetPosition(Vec3(0.0f, -0.5f, 0.0f));
    // Inactive while the collider gets its size, because colliders take their settings when they
    // are enabled.
    floor.SetActive(false);
    floor.AddComponent<engine::BoxCollider>().size = Vec3(100.0f, 1.0f, 100.0f);
    floor.SetActive(true);
  }
  ~ShippedEnemyBodiesTest() override { engine::SetConsoleLogging(true); }

  engine::GameObject* Spawn(const std::string& path, Vec3 at) {
    engine::ContentErrors errors;
    engine::GameObject* t = library->LoadTemplate(path, errors);
    // EXPECT and not ASSERT, since gtest's fatal assertions need a function returning void.
    // Callers therefore have to check the result for null themselves.
    EXPECT_NE(t, nullptr) << path << ": " << errors.ToString();
    // The quaternion is the identity, so the spawned object gets no turn of its own.
    return t ? world.Spawn(*t, engine::Pose{at, engine::Quat(1.0f, 0.0f, 0.0f, 0.0f)}) : nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }

  engine::TypeRegistry registry;
  engine::ContentValidator validator;
  engine::AssetLoaderRegistry loaders;
  engine::RecordCheckRegistry checks;
  engine::World world{registry};
  engine::PhysicsSystem physics{world};
  engine::AnimationSystem animation{world, shipped_content::ContentDir()};
  // Declared last and so destroyed first, while the registry, the loaders and the world it was
  // opened with still exist.
  std::unique_ptr<engine::ContentLibrary> library;
};

TEST_P(ShippedEnemyBodiesTest, TheBodyWalksByRootMotionOnItsControllerAndItsGunFiresAtTheAimTarget) {
  // Off to the side, about 14 degrees from straight ahead as seen from the origin (3 across, 12
  // forward), so facing forward is not enough to pass the aim check below.
  engine::GameObject* player = Spawn("templates/player/Player", Vec3(3.0f, 0.0f, 12.0f));
  ASSERT_NE(player, nullptr);
  engine::GameObject* enemy = Spawn(std::string("templates/enemies/") + GetParam(), Vec3(0.0f));
  ASSERT_NE(enemy, nullptr);
  Frames(1);
  EXPECT_NE(enemy->GetComponent<engine::CharacterController>(), nullptr);
  // The controller is the body's collision shape; a capsule beside it would be a second one at the
  // same place.
  EXPECT_EQ(enemy->GetComponent<engine::CapsuleCollider>(), nullptr);
  AnimatedLocomotion* l = enemy->GetComponent<AnimatedLocomotion>();
  ASSERT_NE(l, nullptr);
  ASSERT_TRUE(l->anim && l->characterController && l->aim && l->weaponMuzzle && l->raycaster);
  ASSERT_NE(l->navigation.get(), nullptr);
  // The agent must not write the transform, or it would compete with root motion for the same
  // position.
  EXPECT_FALSE(l->navigation->updatePosition) << "the body moves itself";
  EXPECT_FALSE(l->navigation->updateRotation);
  ASSERT_NE(dynamic_cast<HitscanGun*>(l->weapon.get()), nullptr);
  ASSERT_NE(l->aimTarget.get(), nullptr);
  // The target hangs under the player that was spawned here, so it moves along with him.
  EXPECT_EQ(l->aimTarget->gameObject().parent(), player);

  // Walk forward on request: root motion through the controller, feet on the floor.
  l->move = true;
  l->moveDirection = engine::kForward;
  l->speed = 3.0f;
  // 90 frames are 1.5 s, or 4.5 units at a steady speed of 3. The bound of 2 leaves room for the
  // animation to get up to speed.
  Frames(90);
  EXPECT_GT(enemy->transform().position().z, 2.0f);
  EXPECT_NEAR(enemy->transform().position().y, 0.0f, 0.05f);

  // Stand, aim and shoot: the trigger follows the request once lined up.
  l->move = false;
  l->shootPlayer = true;
  // The aim request is renewed before every tick, for 40 frames or about 0.67 s, which leaves time
  // to turn and line up.
  for (int i = 0; i < 40; ++i) {
    l->AimAt(&player->transform());
    Frames(1);
  }
  EXPECT_TRUE(l->weapon->shooting);
  EXPECT_EQ(l->aim->target.get(), l->aimTarget.get());
  // Measured from the raycaster and along its own forward, because the gun and not the body has to
  // point at the target.
  const Vec3 toTarget = l->aimTarget->position() - l->raycaster->position();
  EXPECT_LT(engine::Angle(l->raycaster->forward(), toTarget), 3.0f) << "the shots leave toward the aim target";
  l->shootPlayer = false;
  // One frame is enough for the trigger to let go once the request is withdrawn.
  Frames(1);
  EXPECT_FALSE(l->weapon->shooting);
}

TEST_P(ShippedEnemyBodiesTest, ItsGrenadeExplodesByThePlayerAndHurtsHim) {
  engine::GameObject* player = Spawn("templates/player/Player", Vec3(0.0f, 0.0f, 8.0f));
  ASSERT_NE(player, nullptr);
  engine::GameObject* enemy = Spawn(std::string("templates/enemies/") + GetParam(), Vec3(0.0f));
  ASSERT_NE(enemy, nullptr);
  // Starts the components, so that health and the locomotion's references are ready before they
  // are read.
  Frames(1);
  PlayerHealth* health = player->GetComponent<PlayerHealth>();
  ASSERT_NE(health, nullptr);
  // Taken before the throw; the test asks only that health drops, not by how much.
  const float before = health->currentHealth;
  AnimatedLocomotion* l = enemy->GetComponent<AnimatedLocomotion>();
  ASSERT_NE(l, nullptr);
  ASSERT_NE(l->grenadeTemplate.get(), nullptr);
  l->ThrowGrenade(&player->transform());

  // The grenade is released, flies, and its fuse leaves an explosion beside the player.
  bool released = false;
  // The zero vector also means "no blast yet" and keeps the loop going. That works because the
  // origin is where the enemy stands, 8 units from the player the grenade is meant for.
  Vec3 blastAt(0.0f);
  for (int i = 0; i < 6 * 60 && blastAt == Vec3(0.0f); ++i) {
    Frames(1);
    // Remembers a sighting in any frame, since the grenade may be gone by the time its explosion
    // is found.
    released = released || world.FindByName("Grenade") != nullptr;
    std::vector<Explosion*> blasts;
    world.FindAll(blasts);
    // The position is copied at the first sighting, so the later checks do not need the explosion
    // to exist still.
    if (!blasts.empty()) blastAt = blasts.front()->transform().position();
  }
  ASSERT_TRUE(released);
  ASSERT_NE(blastAt, Vec3(0.0f)) << "no explosion within 6 s of the throw";
  Frames(1);  // it acts when it starts
  const Vec3 apart = blastAt - player->transform().position();
  // Only the distance along the ground counts: a blast 1 unit to the side and 2 beyond the player
  // is about 2.24 away and passes at any height.
  EXPECT_LT(std::hypot(apart.x, apart.z), 3.0f) << "it landed by the player";
  EXPECT_LT(health->currentHealth, before) << "and hurt him";
}

// Two tests over four names make eight runs, each with a fresh world and library.
INSTANTIATE_TEST_SUITE_P(SquadKinds, ShippedEnemyBodiesTest,
                         ::testing::Values("Simple", "Flanker", "Defender", "Pusher"));

}  // namespace
