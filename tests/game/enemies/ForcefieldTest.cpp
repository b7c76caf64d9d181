// The force field's rise and fall by its local y scale, its own health dropping it, and
// destruction once flat.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/economy/RegisterEconomy.h"
#include "game/enemies/Forcefield.h"
#include "game/enemies/RegisterEnemies.h"
#include "game/player/Damage.h"
#include "game/player/Health.h"
#include "game/player/RegisterPlayer.h"

namespace {

// Drives a force field through rising, standing and falling, and reads its progress from the local
// y scale. The fixture puts the health on a child object, so a hit there has to reach the field on
// the parent. Times follow from the height of 2: a rise at 2 units a second takes 1 s and a fall
// at 4 takes 0.5 s. Tests that may lose the field hold it by a Ref, which turns false once it is
// destroyed.
constexpr double kFrame = 1.0 / 60.0;

class ForcefieldTest : public ::testing::Test {
 protected:
  ForcefieldTest() {
    RegisterEconomyTypes(registry);
    RegisterPlayerTypes(registry);
    RegisterEnemyTypes(registry);
    world.CreateScene("Arena", 1);
  }
  // A field of full height `height` whose health (in a child) is 50.
  Forcefield& Field(float height, bool riseOnStart, bool destroyOnFall) {
    engine::GameObject& object = world.CreateObject("field");
    // Kept inactive until the scale, the child's health and both flags are set, so the field does
    // not begin with default values.
    object.SetActive(false);
    object.transform().SetLocalScale(engine::Vec3(1.0f, height, 1.0f));
    health = &world.CreateObject("pane", &object).AddComponent<Health>();
    health->maxHealth = health->currentHealth = 50.0f;
    health->dontDestroyOnDie = true;
    Forcefield& field = object.AddComponent<Forcefield>();
    field.riseOnStart = riseOnStart;
    field.destroyOnFall = destroyOnFall;
    object.SetActive(true);
    return field;
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) world.Tick(kFrame);
  }
  static float Height(const Forcefield& field) { return field.transform().localScale().y; }

  engine::TypeRegistry registry;
  engine::World world{registry};
  Health* health = nullptr;
};

TEST_F(ForcefieldTest, RisesAtTwoUnitsPerSecondToItsHeightAndStops) {
  Forcefield& field = Field(2.0f, true, true);
  world.Tick(kFrame);  // start: the rise begins flat
  EXPECT_EQ(field.state, Forcefield::kRising);
  EXPECT_FLOAT_EQ(field.regularHeight, 2.0f);
  EXPECT_LT(Height(field), 0.05f);
  Seconds(0.5);
  EXPECT_NEAR(Height(field), 1.0f, 0.05f);
  // At 1.1 s in all the rise would have covered 2.2 units, so the exact 2 shows that it is cut off
  // at the full height.
  Seconds(0.6);
  EXPECT_FLOAT_EQ(Height(field), 2.0f);
  EXPECT_EQ(field.state, Forcefield::kStill);
}

TEST_F(ForcefieldTest, WithoutRiseOnStartItStandsAtItsHeight) {
  Forcefield& field = Field(2.0f, false, true);
  Seconds(0.5);
  EXPECT_FLOAT_EQ(Height(field), 2.0f);
  EXPECT_EQ(field.state, Forcefield::kStill);
}

// The parameter is destroyOnFall; Bool() runs the test with false and with true.
class ForcefieldFallTest : public ForcefieldTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ForcefieldFallTest, FallsAtFourUnitsPerSecondAndIsDestroyedWhenFlatOnlyIfAsked) {
  const bool destroyOnFall = GetParam();
  engine::Ref<Forcefield> field = &Field(2.0f, false, destroyOnFall);
  world.Tick(kFrame);
  field->InitiateFall();
  Seconds(0.25);
  ASSERT_TRUE(field);
  EXPECT_NEAR(Height(*field), 1.0f, 0.1f);
  // One unit is left and 0.3 s allows 1.2, so the fall must end at exactly 0 and not go negative.
  Seconds(0.3);
  EXPECT_EQ(static_cast<bool>(field), !destroyOnFall);
  if (field) {
    EXPECT_FLOAT_EQ(Height(*field), 0.0f);
    EXPECT_EQ(field->state, Forcefield::kStill);
  }
}

INSTANTIATE_TEST_SUITE_P(DestroyOnFall, ForcefieldFallTest, ::testing::Bool());

TEST_F(ForcefieldTest, ItsHealthDyingMakesItFallAndGo) {
  engine::Ref<Forcefield> field = &Field(2.0f, true, true);
  // The rise takes 1 s, so the field stands still when the hits come.
  Seconds(1.2);
  // The fixture never assigns hp: the field has found the child's health by itself.
  ASSERT_EQ(field->hp.get(), health);
  Damage hit;
  hit.amount = 30.0f;
  health->TakeDamage(hit);
  EXPECT_EQ(field->state, Forcefield::kStill) << "a hit that leaves it standing does nothing";
  // The first hit left 20 of 50, so another 30 kills. The state changes within the call, before
  // any tick.
  health->TakeDamage(hit);
  EXPECT_EQ(field->state, Forcefield::kFalling);
  Seconds(0.6);
  EXPECT_FALSE(field);
}

}  // namespace
