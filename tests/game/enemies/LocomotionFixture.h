/*
 * Gives each test its own world, with the floor and player built in the constructor once all types
 * are registered. A test adds bodies through `Enemy`, sets requests on the returned
 * AnimatedLocomotion, and then advances time with `Frames` or `Seconds`, which tick the world in
 * fixed steps. Derived fixtures add their own objects in their constructors, which run after this
 * one.
 */
#pragma once
// A headless world with physics and the shipped squad robot animation: a floor, a player with
// an "AimTarget", and enemy bodies (animator, character controller, aim, a gun under a muzzle,
// AnimatedLocomotion) moved by root motion.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/BodyAim.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RegisterPhysics.h"
#include "game/enemies/AnimatedLocomotion.h"
#include "game/enemies/RegisterEnemies.h"
#include "game/player/RegisterPlayer.h"
#include "game/player/Weapon.h"

namespace enemies_testing {

// A gun that only counts the frames its trigger is held.
class TriggerGun : public Weapon {
 public:
  // Does nothing when called, so tests judge firing by the weapon's `shooting` flag and not by
  // shots in the scene.
  void Shoot() override {}
};

// Without the variable the path is relative, so the tests must then run from the directory that
// holds "content".
inline std::string ContentDir() {
  const char* dir = std::getenv("SF_CONTENT_DIR");
  return dir ? dir : "content";
}

class LocomotionTest : public ::testing::Test {
 protected:
  LocomotionTest() {
    engine::SetConsoleLogging(false);
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterAnimationTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterEnemyTypes(registry);
    world.CreateScene("Arena", 1);
    engine::GameObject& floor = world.CreateObject("floor");
    // The box is 1 high, so a centre at -0.5 puts its top at -0.5 + 0.5 = 0, the height at which
    // enemies are placed.
    floor.transform().SetPosition(engine::Vec3(0.0f, -0.5f, 0.0f));
    floor.SetActive(false);  // colliders take their settings when they are enabled
    floor.AddComponent<engine::BoxCollider>().size = engine::Vec3(200.0f, 1.0f, 200.0f);
    floor.SetActive(true);
    player = &world.CreateObject("player");
    player->SetTag("Player");
    player->transform().SetPosition(engine::Vec3(0.0f, 0.0f, 10.0f));
    // As a child of the player it follows every move: with the player at (0, 0, 10) it sits at (0,
    // 1.4, 10).
    aimTarget = &world.CreateObject("aim target", player);
    aimTarget->SetTag("AimTarget");
    aimTarget->transform().SetLocalPosition(engine::Vec3(0.0f, 1.4f, 0.0f));
  }
  // Turns logging on whatever its state was before the test.
  ~LocomotionTest() override { engine::SetConsoleLogging(true); }

  // An enemy body standing at `position`, facing world forward (+z), started.
  AnimatedLocomotion& Enemy(engine::Vec3 position = engine::Vec3(0.0f), bool start = true) {
    engine::GameObject& body = world.CreateObject("enemy");
    body.SetTag("Enemy");
    body.transform().SetPosition(position);
    // Inactive until the references below are filled in, so the components are not enabled half
    // wired.
    body.SetActive(false);
    auto& animator = body.AddComponent<engine::Animator>();
    animator.controller = "animation/controllers/squad_robot.json";
    auto& controller = body.AddComponent<engine::CharacterController>();
    controller.radius = 0.4f;
    controller.height = 1.8f;
    // Half the height of 1.8, so the capsule spans 0 to 1.8 above the body's origin and the feet
    // are at the origin.
    controller.center = engine::Vec3(0.0f, 0.9f, 0.0f);
    auto& aim = body.AddComponent<engine::BodyAim>();
    engine::GameObject& muzzle = world.CreateObject("muzzle", &body);
    muzzle.transform().SetLocalPosition(engine::Vec3(0.2f, 1.4f, 0.5f));
    engine::GameObject& gunObject = world.CreateObject("gun", &muzzle);
    auto& gun = gunObject.AddComponent<TriggerGun>();
    auto& locomotion = body.AddComponent<AnimatedLocomotion>();
    locomotion.anim = &animator;
    locomotion.characterController = &controller;
    locomotion.aim = &aim;
    locomotion.weaponMuzzle = &muzzle.transform();
    locomotion.raycaster = &gunObject.transform();
    locomotion.turnSpeed = 180.0f;
    locomotion.animatorLerpSpeed = 5.0f;
    (void)gun;
    body.SetActive(true);
    // With `start` false the caller can still change fields before the first tick.
    if (start) Frames(1);
    return locomotion;
  }

  void Frames(int n, int fps = 60) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / fps);
  }
  // Adding 0.5 rounds to the nearest frame: 0.6 s at 60 fps gives 36, even if the product falls
  // slightly below 36.
  void Seconds(double s, int fps = 60) { Frames(static_cast<int>(s * fps + 0.5), fps); }
  float Param(AnimatedLocomotion& l, const char* name) { return l.anim->GetFloat(name); }

  // The order matters: the world refers to the registry and both systems refer to the world, so
  // each is built after what it uses and destroyed before it.
  engine::TypeRegistry registry;
  engine::World world{registry};
  engine::PhysicsSystem physics{world};
  engine::AnimationSystem animation{world, ContentDir()};
  engine::GameObject* player = nullptr;
  engine::GameObject* aimTarget = nullptr;
};

}  // namespace enemies_testing
