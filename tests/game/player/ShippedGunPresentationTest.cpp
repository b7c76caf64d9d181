// Every shipped first-person gun carries its presentation: the muzzle flash on its weapon's
// shots, the sway, the tilt, the reload dip and the shot's shake, each on its own object so that
// no two of them move the same transform; and its model's reload animation lasts as long as the
// gun's reload, so the magazine goes back in as the gun becomes ready.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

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
#include "engine/animation/Animator.h"
#include "game/player/DipOnReload.h"
#include "game/player/GunRotateOnMove.h"
#include "game/player/GunWalkAnimation.h"
#include "game/player/HitscanGun.h"
#include "game/player/PlayParticlesOnShoot.h"
#include "game/player/PlayerWeaponAnimations.h"
#include "game/player/PutAwayAnimations.h"
#include "game/player/ScreenShake.h"
#include "game/player/ShakeOnShoot.h"
#include "game/player/Weapon.h"
#include "tests/game/ShippedContent.h"

namespace {


nlohmann::json ReadRecord(const std::string& path) {
  std::ifstream in(shipped_content::ContentDir() + "/" + path);
  return nlohmann::json::parse(in, nullptr, false);
}

// Seconds the "Reload" state of the controller at `path` plays: its clip's length over its speed.
double ReloadAnimationSeconds(const std::string& path) {
  const nlohmann::json controller = ReadRecord(path);
  for (const nlohmann::json& state : controller.value("states", nlohmann::json::array())) {
    if (state.value("name", "") != "Reload") continue;
    const nlohmann::json clip = ReadRecord(state["motion"].value("clip", ""));
    const double speed = state.value("speed", 1.0);
    return speed > 0.0 ? clip.value("duration", 0.0) / speed : 0.0;
  }
  return 0.0;
}

// The shipped content's templates, loaded into a world of the program's types.
class ShippedGunPresentationTest : public ::testing::Test {
 protected:
  ShippedGunPresentationTest() {
    engine::SetConsoleLogging(false);
    library = shipped_content::Open(registry, validator, loaders, checks, world);
  }
  ~ShippedGunPresentationTest() override { engine::SetConsoleLogging(true); }
  const engine::GameObject* Load(const std::string& path) { return library->LoadTemplate(path); }

  engine::TypeRegistry registry;
  engine::ContentValidator validator;
  engine::AssetLoaderRegistry loaders;
  engine::RecordCheckRegistry checks;
  engine::World world{registry};
  std::unique_ptr<engine::ContentLibrary> library;
};

TEST_F(ShippedGunPresentationTest, EveryHeldGunCarriesItsPresentationOnSeparateObjects) {
  for (const char* kind : {"Pistol", "SubmachineGun", "AssaultRifle", "BattleRifle", "LMG", "Shotgun", "Raygun"}) {
    SCOPED_TRACE(kind);
    const engine::GameObject* root = Load(std::string("templates/weapons/") + kind);
    ASSERT_NE(root, nullptr);
    const Weapon* gun = root->GetComponent<Weapon>();
    ASSERT_NE(gun, nullptr);
    const auto* flash = root->GetComponentInChildren<PlayParticlesOnShoot>(true);
    ASSERT_NE(flash, nullptr);
    EXPECT_TRUE(flash->fx) << "a particle effect to play";
    EXPECT_EQ(flash->weapon.get(), gun);
    const auto* shake = root->GetComponent<ShakeOnShoot>();
    ASSERT_NE(shake, nullptr);
    EXPECT_GT(gun->fireRate * shake->multiplier, ScreenShake::kStopBelow) << "a shot's shake is felt";
    const auto* tilt = root->GetComponentInChildren<GunRotateOnMove>(true);
    const auto* dip = root->GetComponentInChildren<DipOnReload>(true);
    const auto* sway = root->GetComponentInChildren<GunWalkAnimation>(true);
    const auto* anims = root->GetComponentInChildren<PlayerWeaponAnimations>(true);
    ASSERT_TRUE(tilt && dip && sway && anims);
    EXPECT_EQ(&tilt->gameObject(), root);
    EXPECT_EQ(&dip->gameObject(), root);
    EXPECT_NE(&sway->gameObject(), root) << "the sway moves another object than the tilt and the dip";
    EXPECT_NE(&sway->gameObject(), &anims->gameObject()) << "the model itself is left to the take-out swing";
    EXPECT_GT(dip->dipDepth, 0.0f);
    const auto* hitscan = dynamic_cast<const HitscanGun*>(gun);
    ASSERT_NE(hitscan, nullptr);
    EXPECT_LE(static_cast<float>(dip->reloadTime), hitscan->reloadTime) << "back up by the time the gun is ready";
    ASSERT_TRUE(anims->controller);
    EXPECT_NEAR(ReloadAnimationSeconds(anims->controller->controller), hitscan->reloadTime, 0.02)
        << "the reload animation spans the reload";
  }
}

// The healing gun, held while the player heals (and may walk: the swift packs keep his speed),
// sways and tilts as the guns do, on objects of their own apart from its take-out swing.
TEST_F(ShippedGunPresentationTest, TheHealingGunSwaysAndTiltsApartFromItsSwing) {
  const engine::GameObject* root = Load("templates/weapons/HealingGun");
  ASSERT_NE(root, nullptr);
  const auto* tilt = root->GetComponentInChildren<GunRotateOnMove>(true);
  const auto* sway = root->GetComponentInChildren<GunWalkAnimation>(true);
  const auto* swing = root->GetComponentInChildren<PutAwayAnimations>(true);
  ASSERT_TRUE(tilt && sway && swing);
  EXPECT_EQ(&tilt->gameObject(), root);
  EXPECT_NE(&sway->gameObject(), root);
  EXPECT_NE(&sway->gameObject(), &swing->gameObject());
  EXPECT_EQ(sway->weapon.get(), root->GetComponent<Weapon>());
}

}  // namespace
