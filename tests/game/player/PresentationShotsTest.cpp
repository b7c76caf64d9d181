// Offscreen pictures of the first-person rifle in a shipped arena at 1280x720, kept in the test
// output (shots/player/): mid-reload, dipped with the magazine in the hand, and a shot with its
// muzzle flash and the camera's roll. The magazine in the hand is below the player's frame, so a
// second camera beside the gun shows it for the mid-reload moment.
#include <gtest/gtest.h>

#include "GameDriver.h"
#include "PictureCheck.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/player/DipOnReload.h"
#include "game/input/InputMethod.h"
#include "game/player/HitscanGun.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerWeaponAnimations.h"
#include "game/player/PlayerWeaponManager.h"
#include "game/player/ScreenShake.h"

namespace app_testing {
namespace {

const std::filesystem::path kShots = std::filesystem::path(SF_SHOTS_DIR) / "player";

TEST(PresentationShotsTest, TheRifleMidReloadAndAShotWithItsMuzzleFlash) {
  GameDriver driver(GameStack::Display::Offscreen, "presentation-shots", 1280, 720);
  if (!driver.game()) GTEST_SKIP() << "SKIP: no offscreen GL context";
  std::filesystem::create_directories(kShots);
  ASSERT_TRUE(driver.game()->EnterScene("Surface_Crossfire"));
  driver.Frames(30);
  // The trigger is held through the player's input record; the input source, which would write
  // the devices' state over it, is off.
  engine::GameObject* player = driver.world().FindWithTag("Player");
  ASSERT_NE(player, nullptr);
  player->GetComponent<InputSystem::InputMethod>()->SetEnabled(false);
  InputSystem::PlayerInputClass& record = *player->GetComponent<PlayerManager>()->PlayerInputState();
  auto* weapons = driver.world().FindFirst<PlayerWeaponManager>();
  ASSERT_NE(weapons, nullptr);
  weapons->SwitchWeapon();  // the pistol away, the rifle out
  ASSERT_TRUE(driver.Until([&] { return !weapons->switchingWeapons; }, 3.0));
  auto* rifle = dynamic_cast<HitscanGun*>(weapons->GetCurrentWeapon());
  ASSERT_NE(rifle, nullptr);
  ASSERT_EQ(rifle->thisWeapon, WeaponNames::AssaultRifle);
  ASSERT_TRUE(rifle->Ready());

  // A shot: picture of the frame the flash goes off in.
  int shots = 0;
  engine::Connection counting = rifle->OnShoot.Connect([&] { ++shots; });
  record.SetShoot(true);
  ASSERT_TRUE(driver.Until([&] { return shots > 0; }, 1.0));
  record.SetShoot(false);
  ASSERT_TRUE(ScreenShake::screenShaker);
  EXPECT_GT(ScreenShake::screenShaker->currentShake, 0.13f) << "the shot shakes the camera";
  auto* flash = rifle->gameObject().GetComponentInChildren<engine::ParticleSystem>();
  ASSERT_NE(flash, nullptr);
  EXPECT_TRUE(flash->isPlaying()) << "the muzzle flash plays";
  ExpectShot(*driver.game(), kShots, "RifleShotMuzzleFlash", 300);

  // Mid-reload: the model is down and the magazine in the left hand.
  auto* dip = rifle->gameObject().GetComponentInChildren<DipOnReload>();
  auto* anims = rifle->gameObject().GetComponentInChildren<PlayerWeaponAnimations>();
  ASSERT_TRUE(dip && anims && anims->magazine && anims->hand);
  engine::Transform* gunBone = anims->magazine->parent();
  rifle->SetAmmo(4);
  rifle->Reload();
  ASSERT_FALSE(rifle->isReady) << "reloading";
  driver.Seconds(0.5);
  EXPECT_NEAR(dip->transform().localPosition().y, dip->localPos.y - dip->dipDepth, 1e-5f) << "dipped";
  EXPECT_EQ(anims->magazine->parent(), anims->hand.get()) << "the magazine is in the hand";
  ExpectShot(*driver.game(), kShots, "RifleMidReload", 300);
  engine::Camera* eye = engine::Camera::main();
  ASSERT_NE(eye, nullptr);
  engine::GameObject& side = driver.world().CreateObject("SideCamera");
  side.SetActive(false);
  engine::Camera& sideCamera = side.AddComponent<engine::Camera>();
  sideCamera.isMain = true;
  sideCamera.fieldOfView = 45.0f;
  sideCamera.nearClip = 0.02f;
  const engine::Transform& view = eye->transform();
  side.transform().SetPosition(view.TransformPoint(engine::Vec3(-0.9f, -0.3f, 0.15f)));
  side.transform().LookAt((anims->magazine->position() + gunBone->position()) * 0.5f, view.up());
  eye->SetEnabled(false);
  side.SetActive(true);
  driver.Frames(1);
  EXPECT_EQ(engine::Camera::main(), &sideCamera);
  EXPECT_EQ(anims->magazine->parent(), anims->hand.get()) << "still in the hand";
  ExpectShot(*driver.game(), kShots, "RifleMidReloadFromTheSide", 300);
  driver.world().DestroyNow(side);
  eye->SetEnabled(true);
}

}  // namespace
}  // namespace app_testing
