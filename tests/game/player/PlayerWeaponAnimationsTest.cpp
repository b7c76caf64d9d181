// The reload animation and the magazine: the magazine goes to the hand keeping its world pose and
// back to its own place on the gun; with the shipped rifle model a reload plays the animation,
// whose events carry the magazine into the hand and back, and a take-out resets it.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "PresentationFixture.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/core/Log.h"
#include "game/player/PlayReloadSound.h"
#include "game/player/PlayerWeaponAnimations.h"

namespace presentation_testing {
namespace {

class PlayerWeaponAnimationsTest : public PresentationTest {
 protected:
  PlayerWeaponAnimationsTest() { engine::RegisterAnimationTypes(registry); }

  // A magazine on a gun body and a hand beside it, both under the model, at poses of their own.
  PlayerWeaponAnimations& Plain() {
    return OnModel<PlayerWeaponAnimations>([&](PlayerWeaponAnimations& a) {
      engine::GameObject& body = Child("Body", model->transform(), {0.0f, 0.05f, 0.2f}, {0, 0, 15});
      engine::GameObject& magazine = Child("Magazine", body.transform(), {0.0f, -0.07f, 0.07f}, {10, 0, 0});
      engine::GameObject& hand = Child("Hand", model->transform(), {-0.1f, -0.1f, 0.1f}, {0, 40, 20});
      a.magazine = &magazine.transform();
      a.hand = &hand.transform();
    });
  }
  engine::GameObject& Child(const char* name, engine::Transform& parent, const engine::Vec3& position,
                            const engine::Vec3& euler) {
    engine::GameObject& object = world.CreateObject(name);
    object.transform().SetParent(&parent, false);
    object.transform().SetLocalPosition(position);
    object.transform().SetLocalEulerAngles(euler);
    return object;
  }
};

TEST_F(PlayerWeaponAnimationsTest, theMagazineGoesToTheHandKeepingItsPoseAndBackToItsOwnPlace) {
  engine::LogCapture log;
  PlayerWeaponAnimations& anims = Plain();
  EXPECT_EQ(log.Count("CLIP"), 1) << "the magazine is found when it starts";
  EXPECT_EQ(anims.weapon.get(), gun);
  engine::Transform& magazine = *anims.magazine;
  engine::Transform* body = magazine.parent();
  const engine::Vec3 localPosition = magazine.localPosition();
  const engine::Quat localRotation = magazine.localRotation();
  const engine::Vec3 worldPosition = magazine.position();

  anims.ClipToHand();
  EXPECT_EQ(magazine.parent(), anims.hand.get());
  EXPECT_NEAR(glm::length(magazine.position() - worldPosition), 0.0f, 1e-5f) << "kept where it was";
  anims.hand->SetLocalPosition(anims.hand->localPosition() + engine::Vec3(0.0f, -0.2f, 0.0f));
  EXPECT_NEAR(magazine.position().y, worldPosition.y - 0.2f, 1e-5f) << "it follows the hand";
  anims.hand->SetLocalEulerAngles({30, -20, 5});

  anims.ClipToRoot();
  EXPECT_EQ(magazine.parent(), body);
  EXPECT_NEAR(glm::length(magazine.localPosition() - localPosition), 0.0f, 1e-6f);
  EXPECT_LT(DegreesBetween(magazine.localRotation(), localRotation), 1e-3f);

  // Left in the hand when the gun went away: back on the gun when it is enabled again.
  anims.ClipToHand();
  gun->gameObject().SetActive(false);
  gun->gameObject().SetActive(true);
  EXPECT_EQ(magazine.parent(), body);
  EXPECT_NEAR(glm::length(magazine.localPosition() - localPosition), 0.0f, 1e-6f);
}

TEST_F(PlayerWeaponAnimationsTest, withoutAMagazineTheClipCallsDoNothing) {
  engine::LogCapture log;
  PlayerWeaponAnimations& anims = OnModel<PlayerWeaponAnimations>([](PlayerWeaponAnimations&) {});
  EXPECT_EQ(log.Count("CLIP"), 0);
  anims.ClipToHand();
  anims.ClipToRoot();
  gun->OnReload.Invoke();  // no animator: nothing to trigger
}

TEST_F(PlayerWeaponAnimationsTest, aReloadOfTheShippedRiflePlaysTheMagazineIntoTheHandAndBack) {
  engine::AnimationSystem animation{world, SF_SHIPPED_CONTENT_DIR};
  engine::Animator* animator = nullptr;
  PlayerWeaponAnimations& anims = OnModel<PlayerWeaponAnimations>([&](PlayerWeaponAnimations& a) {
    model->SetActive(false);
    animator = &model->AddComponent<engine::Animator>();
    animator->controller = "animation/controllers/first_person/assault_rifle.json";
    animator->applyRootMotion = false;
    model->AddComponent<PlayReloadSound>();  // receives the sound events; silent without a source
    model->SetActive(true);                  // the animator makes the bones
    a.controller = animator;
    a.magazine = animator->FindBone("Magazine");
    a.hand = animator->FindBone("Hand_L");
  });
  ASSERT_TRUE(animator->loaded());
  ASSERT_TRUE(anims.magazine && anims.hand);
  engine::Transform* gunBone = anims.magazine->parent();
  const engine::Vec3 restPosition = anims.magazine->localPosition();

  gun->OnReload.Invoke();
  EXPECT_TRUE(animator->IsTriggerSet("Reload"));
  // The rifle's one-second clip plays over its 1.6 s reload.
  Steps(25);  // 0.5 s: past the event at 0.26 of the clip (0.42 s)
  EXPECT_EQ(anims.magazine->parent(), anims.hand.get()) << "the magazine is in the hand";
  Steps(45);  // 1.4 s: past the event at 0.8 (1.28 s)
  EXPECT_EQ(anims.magazine->parent(), gunBone) << "and back on the gun";
  EXPECT_NEAR(glm::length(anims.magazine->localPosition() - restPosition), 0.0f, 1e-6f);

  gun->OnTakeOut.Invoke();
  EXPECT_TRUE(animator->IsTriggerSet("Reset"));
}

}  // namespace
}  // namespace presentation_testing
