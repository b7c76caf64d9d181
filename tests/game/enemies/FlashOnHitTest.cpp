// The hit flash: which material every slot takes, for how long and how far the renderer swells,
// per kind of hit; a flash over a flash; a plain health that has no shield flashes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/RegisterEconomy.h"
#include "game/enemies/FlashOnHit.h"
#include "game/enemies/RegisterEnemies.h"
#include "game/player/Damage.h"
#include "game/player/EnemyHealth.h"
#include "game/player/RegisterPlayer.h"

namespace {

// Hits a health component and watches the renderer: the flash has to show at once in every
// material slot and in the scale, and both have to return after its time. The fixture builds a
// target, keeps pointers to its renderer and flash, and steps the world in fixed frames, so
// durations are checked by counting frames on both sides of the end. The last two tests wire their
// objects by hand, to leave out a renderer or a health, or to set both kinds of renderer.
constexpr double kFrame = 1.0 / 60.0;
const engine::Vec3 kScale(2.0f, 2.0f, 2.0f);

class FlashOnHitTest : public ::testing::Test {
 protected:
  FlashOnHitTest() {
    RegisterEconomyTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterEnemyTypes(registry);
    world.CreateScene("Arena", 1);
  }

  // An object with `health` (shield `shield` when it is an enemy's), a three-slot renderer
  // at scale kScale and a started FlashOnHit.
  template <typename H>
  H& Target(float health, float shield = 0.0f) {
    engine::GameObject& object = world.CreateObject("target");
    object.transform().SetLocalScale(kScale);
    H& hp = object.AddComponent<H>();
    hp.maxHealth = hp.currentHealth = health;
    // The statement is discarded at compile time for a plain Health, which therefore needs no
    // shield members; the shield argument is then ignored.
    if constexpr (std::is_same_v<H, EnemyHealth>) hp.maxShield = hp.curShield = shield;
    hp.dontDestroyOnDie = true;
    renderer = &object.AddComponent<engine::MeshRenderer>();
    renderer->materials = own;
    flash = &object.AddComponent<FlashOnHit>();
    flash->healthComponent = &hp;
    flash->staticMeshRenderer = renderer;
    flash->flashMaterial = shieldFlash;
    flash->secondaryFlash = hitFlash;
    // The flash starts in this tick, so its references have to be set above. The caller can then
    // hit the returned health straight away. renderer and flash now belong to this target, and the
    // helpers below look at the latest one built.
    world.Tick(kFrame);
    return hp;
  }
  bool AllSlots(const engine::Asset<engine::Material>& material) const {
    for (const auto& slot : renderer->materials)
      if (slot != material) return false;
    // The size check catches an emptied or shortened list, for which the loop alone would report
    // success.
    return renderer->materials.size() == own.size();
  }
  bool Restored() const { return renderer->materials == own && renderer->transform().localScale() == kScale; }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(kFrame);
  }

  // The registry stays declared before the world, which takes it in its initializer: members are
  // built in this order and destroyed in reverse.
  engine::TypeRegistry registry;
  engine::World world{registry};
  std::vector<engine::Asset<engine::Material>> own{std::make_shared<engine::Material>("Body"),
                                                   std::make_shared<engine::Material>("Joint"),
                                                   std::make_shared<engine::Material>("Visor")};
  engine::Asset<engine::Material> shieldFlash = std::make_shared<engine::Material>("ShieldFlash");
  engine::Asset<engine::Material> hitFlash = std::make_shared<engine::Material>("HitFlash");
  engine::MeshRenderer* renderer = nullptr;
  FlashOnHit* flash = nullptr;
};

struct HitCase {
  std::string name;
  float shield;      // of the enemy (health 100)
  float hit;         // the hit's amount
  bool shieldFlash;  // the shield-hit material, else the hit material
  float seconds;     // how long the flash lasts
  float swell;       // the renderer's scale factor meanwhile
};

TEST_F(FlashOnHitTest, EachKindOfHitFlashesItsMaterialForItsTimeAndSwellsByItsFactor) {
  const HitCase cases[] = {
      {"health hit", 0.0f, 10.0f, false, 0.1f, 1.2f},
      {"shield hit", 60.0f, 25.0f, true, 0.06f, 1.1f},
      // The remainder's health hit flashes first; the shield breaking, raised after it, wins.
      {"shield breaks", 60.0f, 70.0f, false, 0.1f, 1.3f},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    EnemyHealth& enemy = Target<EnemyHealth>(100.0f, c.shield);
    EXPECT_TRUE(flash->doubleFlash);
    enemy.TakeDamage(Damage(c.hit, DamageSource::Player, DamageType::LightBullet));
    // No tick lies between the hit and these checks, so the look has to change within TakeDamage
    // itself and not in a later update.
    EXPECT_TRUE(AllSlots(c.shieldFlash ? shieldFlash : hitFlash));
    EXPECT_EQ(renderer->transform().localScale(), kScale * c.swell);
    // Truncation gives the last whole frame within the flash: 0.06 s is 3.6 frames, so 3. The
    // flash must still show after 2 frames and be over after 4 (0.067 s). For 0.1 s the count is
    // 6, checked after 5 and 7.
    const int lasting = static_cast<int>(c.seconds * 60.0f);
    Frames(lasting - 1);
    EXPECT_FALSE(Restored()) << "still flashing just before its time";
    Frames(2);
    EXPECT_TRUE(Restored()) << "the renderer's own materials and scale again";
    world.Destroy(&enemy.gameObject());
    world.Tick(kFrame);
  }
}

TEST_F(FlashOnHitTest, AFlashOverAFlashLastsFromTheNewOneAndRestoresTheOriginalLook) {
  EnemyHealth& enemy = Target<EnemyHealth>(100.0f, 60.0f);
  enemy.TakeDamage(Damage(25, DamageSource::Player, DamageType::LightBullet));  // shield hit
  Frames(2);
  enemy.TakeDamage(Damage(50, DamageSource::Player, DamageType::LightBullet));  // breaks it
  EXPECT_TRUE(AllSlots(hitFlash));
  EXPECT_EQ(renderer->transform().localScale(), kScale * 1.3f) << "the remembered scale, not the swollen one";
  // Six frames have now passed since the first hit, beyond its 0.06 s, but only four (0.067 s)
  // since the second, which lasts 0.1 s. Three more make seven, or 0.117 s, and end it.
  Frames(4);
  EXPECT_TRUE(AllSlots(hitFlash)) << "the first flash's end no longer applies";
  Frames(3);
  EXPECT_TRUE(Restored());
}

TEST_F(FlashOnHitTest, APlainHealthFlashesOnItsHitsAndHasNoShieldFlashes) {
  Health& health = Target<Health>(50.0f);
  // doubleFlash tells the two kinds of health apart: it is true for an EnemyHealth, even one built
  // with no shield, and false here, where enemyHp stays empty as well.
  EXPECT_FALSE(flash->doubleFlash);
  EXPECT_FALSE(flash->enemyHp);
  health.TakeDamage(Damage(5, DamageSource::Player, DamageType::Explosion));
  EXPECT_TRUE(AllSlots(hitFlash));
  EXPECT_EQ(renderer->transform().localScale(), kScale * 1.2f);
  Frames(7);
  EXPECT_TRUE(Restored());
}

TEST_F(FlashOnHitTest, WithoutARendererOrAHealthNothingFlashes) {
  engine::GameObject& object = world.CreateObject("bare");
  EnemyHealth& enemy = object.AddComponent<EnemyHealth>();
  enemy.maxHealth = enemy.currentHealth = 100.0f;
  FlashOnHit& bare = object.AddComponent<FlashOnHit>();
  bare.healthComponent = &enemy;
  bare.secondaryFlash = hitFlash;
  world.Tick(kFrame);
  enemy.TakeDamage(Damage(10, DamageSource::Player, DamageType::LightBullet));
  EXPECT_EQ(object.transform().localScale(), engine::Vec3(1.0f));
  // This one has no health at all, so the test is that starting it does no harm and leaves
  // doubleFlash false.
  FlashOnHit& deaf = world.CreateObject("deaf").AddComponent<FlashOnHit>();
  world.Tick(kFrame);
  EXPECT_FALSE(deaf.doubleFlash);
}

TEST_F(FlashOnHitTest, TheSkinnedRendererFlashesWhenSetAndTheStaticOneIsLeftAlone) {
  engine::GameObject& object = world.CreateObject("robot");
  EnemyHealth& enemy = object.AddComponent<EnemyHealth>();
  enemy.maxHealth = enemy.currentHealth = 100.0f;
  enemy.maxShield = enemy.curShield = 0.0f;
  // The two renderers sit on objects of their own, apart from the health, so the scales show which
  // transform was swollen: body goes from 2 to 2.4 while prop stays at 1.
  engine::GameObject& body = world.CreateObject("body");
  body.transform().SetLocalScale(kScale);
  auto& skinned = body.AddComponent<engine::SkinnedMeshRenderer>();
  skinned.materials = own;
  engine::GameObject& prop = world.CreateObject("prop");
  auto& plain = prop.AddComponent<engine::MeshRenderer>();
  plain.materials = own;
  FlashOnHit& both = object.AddComponent<FlashOnHit>();
  both.healthComponent = &enemy;
  both.meshRenderer = &skinned;
  both.staticMeshRenderer = &plain;
  both.secondaryFlash = hitFlash;
  world.Tick(kFrame);
  enemy.TakeDamage(Damage(10, DamageSource::Player, DamageType::LightBullet));
  EXPECT_EQ(skinned.materials, std::vector<engine::Asset<engine::Material>>(own.size(), hitFlash));
  EXPECT_EQ(body.transform().localScale(), kScale * 1.2f) << "the skinned renderer's own transform swells";
  EXPECT_EQ(plain.materials, own);
  EXPECT_EQ(prop.transform().localScale(), engine::Vec3(1.0f));
  Frames(7);
  EXPECT_EQ(skinned.materials, own);
  EXPECT_EQ(body.transform().localScale(), kScale);
}

}  // namespace
