// The shield generator of a squad enemy: raised while the enemy stands in its state, kept at
// least 10 s, lowered when the enemy moves on or the player outflanks it, 3 s before the next.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PerceptionFixture.h"
#include "engine/core/Transform.h"
#include "game/ai/AIStatemachine.h"
#include "game/ai/AIStatemachineManager.h"
#include "game/ai/SpawnShieldOnStand.h"
#include "game/enemies/Forcefield.h"
#include "game/enemies/RegisterEnemies.h"
#include "game/player/Health.h"
#include "game/player/RegisterPlayer.h"

namespace SquadAI::testing {
namespace {

using engine::Vec3;

// The generator compares its manager's state name with this text. The tests write the name into
// the manager directly instead of running a machine that would set it.
constexpr const char* kStand = "STAND AND SHOOT";

class SpawnShieldOnStandTest : public PerceptionTest {
 protected:
  SpawnShieldOnStandTest() {
    // The base fixture has registered the physics, session and AI types. These two calls must come
    // before the shield template gets its Forcefield.
    RegisterPlayerTypes(registry);
    RegisterEnemyTypes(registry);
    shieldTemplate = world.CreateDetachedObject("Forcefield");
    shieldTemplate->transform().SetLocalScale(Vec3(1.0f, 2.0f, 1.0f));
    Forcefield& field = shieldTemplate->AddComponent<Forcefield>();
    // A spawned shield starts to rise without a further call and destroys itself once it is down.
    // The last part of TheShieldFallsWhenItsEnemyGoes depends on the second flag.
    field.riseOnStart = true;
    field.destroyOnFall = true;
    // The player stands straight ahead of the enemy at the origin, so the expected shield
    // direction is +z and, with an offset of 1.5, its place is (0, 0, 1.5).
    PlacePlayer(Vec3(0.0f, 0.0f, 20.0f));
    AIController& brain = Enemy(Vec3(0.0f));
    machines = &brain.gameObject().AddComponent<AIStatemachineManager>();
    generator = &brain.gameObject().AddComponent<SpawnShieldOnStand>();
    generator->controller = &brain;
    generator->manager = machines;
    generator->forcefieldTemplate = &field;
    generator->standState = kStand;
    generator->spawnOffset = 1.5f;
    Frames(1);
  }

  // Owns the template, while the generator only refers to it. As a member of the derived fixture
  // it is destroyed before the world in the base fixture.
  std::unique_ptr<engine::GameObject> shieldTemplate;
  AIStatemachineManager* machines = nullptr;
  SpawnShieldOnStand* generator = nullptr;
};

TEST_F(SpawnShieldOnStandTest, StandingRaisesAShieldBetweenTheEnemyAndThePlayerFacingHim) {
  EXPECT_FALSE(generator->spawned) << "nothing before the stand state";
  machines->state = kStand;
  Frames(1);
  ASSERT_TRUE(generator->spawned);
  Forcefield* shield = generator->currentForcefield.get();
  ASSERT_NE(shield, nullptr);
  EXPECT_NEAR(glm::distance(shield->transform().position(), Vec3(0.0f, 0.0f, 1.5f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(shield->transform().forward(), Vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(generator->forcefieldDirection, Vec3(0.0f, 0.0f, 1.0f)), 1.0f, 1e-4f);
  // The new shield gets a frame of its own before its state is read, because it begins to rise
  // when it starts.
  Frames(1);
  EXPECT_EQ(shield->state, Forcefield::kRising);
}

TEST_F(SpawnShieldOnStandTest, LeavingTheStandStateDropsTheShieldAtOnceAndTheNextRisesThreeSecondsLater) {
  machines->state = kStand;
  Frames(1);
  // A Ref is kept rather than a pointer because the shield destroys itself after falling, and a
  // Ref then tests false.
  engine::Ref<Forcefield> first = generator->currentForcefield;
  // Well short of 10 s, which shows that leaving the stand state drops the shield without waiting
  // for the minimum time.
  Seconds(2.0);
  machines->state = "GOTO";
  Frames(1);
  EXPECT_FALSE(generator->spawned);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->state, Forcefield::kFalling);
  const double fell = Now();
  // The enemy stands again at once, so only the 3 s pause can hold the next shield back. The loop
  // checks each frame up to 2.9 s, and the 0.2 s after it carry the time past 3 s.
  machines->state = kStand;
  while (Now() < fell + 2.9) {
    Frame();
    ASSERT_FALSE(generator->spawned) << "a new shield only 3 s after a fall";
  }
  Seconds(0.2);
  EXPECT_TRUE(generator->spawned);
  EXPECT_NE(generator->currentForcefield.get(), first.get());
}

struct FlankCase {
  const char* name;
  Vec3 player;
  double after;  // seconds after the raise that the player stands there
  bool kept;
};

class SpawnShieldFlankTest : public SpawnShieldOnStandTest, public ::testing::WithParamInterface<FlankCase> {};

TEST_P(SpawnShieldFlankTest, AnOutflankedShieldFallsOnlyAfterItsTenSeconds) {
  const FlankCase c = GetParam();
  machines->state = kStand;
  Frames(1);
  ASSERT_TRUE(generator->spawned);
  const double raised = Now();
  // The player moves only after the shield is up, so the shield still faces +z, where he stood
  // when it was raised.
  PlacePlayer(c.player);
  while (Now() < raised + c.after) Frame();
  EXPECT_EQ(generator->spawned, c.kept);
}

// Angles are seen from the enemy, against +z. (20, 0, 0) is at 90 degrees and keeps the shield,
// while (20, 0, -9) is at about 114, beyond the limit of 105. Directly behind is 180, yet at 9.5 s
// the minimum time still protects the shield.
INSTANTIATE_TEST_SUITE_P(
    Positions, SpawnShieldFlankTest,
    ::testing::Values(FlankCase{"BehindWithinTenSeconds", Vec3(0.0f, 0.0f, -20.0f), 9.5, true},
                      FlankCase{"BehindAfterTenSeconds", Vec3(0.0f, 0.0f, -20.0f), 10.2, false},
                      FlankCase{"NinetyDegreesOff", Vec3(20.0f, 0.0f, 0.0f), 10.2, true},
                      FlankCase{"BesideAndBehind", Vec3(20.0f, 0.0f, -9.0f), 10.2, false},  // over 105 degrees
                      FlankCase{"InFront", Vec3(6.0f, 0.0f, 20.0f), 12.0, true}),
    [](const ::testing::TestParamInfo<FlankCase>& param) { return std::string(param.param.name); });

TEST_F(SpawnShieldOnStandTest, ARedundantEnemyRaisesNoShield) {
  // A squad mate 2 units farther from the player makes this one redundant once the start-up margin
  // of the redundancy check is over.
  Enemy(Vec3(0.0f, 0.0f, -2.0f));
  Seconds(AIController::kGraceSeconds + AIController::kRedundancyMargin + 1.0);
  // Checked first, so that the missing shield below can be put down to redundancy and not to a
  // setup that never became redundant.
  ASSERT_TRUE(generator->controller->Blackboard()->redundant);
  machines->state = kStand;
  Seconds(1.0);
  EXPECT_FALSE(generator->spawned);
  EXPECT_FALSE(generator->currentForcefield);
}

TEST_F(SpawnShieldOnStandTest, TheShieldFallsWhenItsEnemyGoes) {
  machines->state = kStand;
  Frames(1);
  engine::Ref<Forcefield> shield = generator->currentForcefield;
  Seconds(1.5);
  // From here on `generator` and `machines` point into a destroyed object, so the rest of the test
  // reads only the shield's Ref.
  world.Destroy(&generator->gameObject());
  Frames(1);
  ASSERT_TRUE(shield);
  EXPECT_EQ(shield->state, Forcefield::kFalling);
  Seconds(1.0);
  EXPECT_FALSE(shield) << "flat, it is destroyed";
}

struct SettingsCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything.
  void (*spoil)(SpawnShieldOnStand&);
  const char* field;  // nullptr: no problem
};

class SpawnShieldSettingsTest : public SpawnShieldOnStandTest, public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(SpawnShieldSettingsTest, ContentWithoutATemplateAStateOrASaneOffsetIsReported) {
  const SettingsCase c = GetParam();
  // The fixture's settings are complete, so a reported problem comes from the one value changed
  // here.
  c.spoil(*generator);
  const std::optional<engine::SettingsProblem> problem = generator->CheckSettings();
  if (!c.field) {
    // The streamed text is evaluated only when the expectation fails, which is exactly when
    // `problem` holds a value to read.
    EXPECT_FALSE(problem) << problem->reason;
    return;
  }
  ASSERT_TRUE(problem);
  EXPECT_EQ(problem->field, c.field);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, SpawnShieldSettingsTest,
    ::testing::Values(SettingsCase{"Complete", [](SpawnShieldOnStand&) {}, nullptr},
                      SettingsCase{"NoTemplate", [](SpawnShieldOnStand& g) { g.forcefieldTemplate = nullptr; },
                                   "forcefieldTemplate"},
                      SettingsCase{"NoState", [](SpawnShieldOnStand& g) { g.standState.clear(); }, "standState"},
                      SettingsCase{"NegativeOffset", [](SpawnShieldOnStand& g) { g.spawnOffset = -1.0f; },
                                   "spawnOffset"},
                      SettingsCase{"FarOffset", [](SpawnShieldOnStand& g) { g.spawnOffset = 50.0f; }, "spawnOffset"}),
    [](const ::testing::TestParamInfo<SettingsCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace SquadAI::testing
