// The player's movement, one physics step at a time: the acceleration curve and the faster
// response in a kept direction, the deceleration and the dead stop, the speed limit, the turn with
// and without look smoothing, the aim slow-down and assist with an enemy in sight, the frozen
// player who turns on the spot, and the look preferences.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <SDL_scancode.h>
#include <glm/geometric.hpp>

#include "PlayerFixture.h"
#include "engine/input/InputService.h"
#include "game/common/GamePrefs.h"
#include "game/input/RegisterGameInput.h"
#include "game/input/StandardPlayerInput.h"

namespace player_testing {
namespace {

constexpr float kStep = 0.02f;

class PlayerMovementTest : public PlayerTest {
 protected:
  PlayerMovementTest() {
    Player();
    Steps(1);  // starts
  }
  float HorizontalSpeed() const {
    return glm::length(engine::Vec3(movement->currentVelocity.x, 0.0f, movement->currentVelocity.z));
  }
  // One movement step with `move` and `look` in the record (the world does not run).
  void Step(const engine::Vec2& move, float look = 0.0f) {
    Record().WriteMovement(move, look);
    movement->MovePlayer(kStep);
  }
  float Yaw() const { return movement->transform().eulerAngles().y; }
};

TEST_F(PlayerMovementTest, pushingForwardAcceleratesByTheRateUntilRunningThenSixTimesFasterToTheTopSpeed) {
  // acceleration 25: 0.5 units/s more per step; above speed - 0.6 = 5.4 the push is six times stronger.
  const float expected[] = {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f, 4.5f, 5.0f, 5.5f, 6.0f, 6.0f};
  const engine::Vec3 start = movement->transform().position();
  for (float speed : expected) {
    Step({0.0f, 1.0f});
    EXPECT_NEAR(HorizontalSpeed(), speed, 1e-4f);
    EXPECT_FLOAT_EQ(movement->currentVelocity.y, -PlayerMovement::kFallSpeed);
  }
  EXPECT_GT(movement->transform().position().z - start.z, 0.5f) << "the capsule walked forward";
  EXPECT_NEAR(movement->transform().position().y, start.y, 0.05f) << "the fall keeps it on the floor";
}

TEST_F(PlayerMovementTest, aRunningPlayerChangesDirectionFasterWhileHeKeepsRoughlyTheSameWay) {
  struct Case {
    const char* name;
    engine::Vec3 velocity;  // before the step, units/s
    engine::Vec2 move;
    engine::Vec3 after;  // horizontal velocity after one step
  } cases[] = {
      // Running, pushing diagonally forward: within 90 degrees, six times the push, then the limit.
      {"running, forward-right",
       {0, 0, 6},
       {0.6f, 0.8f},
       glm::normalize(engine::Vec3(0.6f * 3, 0, 6 + 0.8f * 3)) * 6.0f},
      // Running, pushing sideways: 90 degrees off and not forward enough, the plain push.
      {"running, right", {0, 0, 6}, {1, 0}, glm::normalize(engine::Vec3(0.5f, 0, 6)) * 6.0f},
      // Running, pushing back: the plain push slows him.
      {"running, back", {0, 0, 6}, {0, -1}, {0, 0, 5.5f}},
      // Walking slowly, pushing sideways: the plain push.
      {"walking, right", {0, 0, 2}, {1, 0}, {0.5f, 0, 2}},
      // Running with the stick mostly forward although the run goes sideways: six times.
      {"running right, forward", {6, 0, 0}, {0, 1}, glm::normalize(engine::Vec3(6, 0, 3)) * 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    movement->currentVelocity = c.velocity;
    Step(c.move);
    EXPECT_NEAR(movement->currentVelocity.x, c.after.x, 1e-3f);
    EXPECT_NEAR(movement->currentVelocity.z, c.after.z, 1e-3f);
  }
}

TEST_F(PlayerMovementTest, withoutInputTheSpeedDiesAwayUntilItStopsDead) {
  struct Case {
    float start;
    std::vector<float> speeds;  // after each step
  } cases[] = {
      {0.15f, {0.0f}},  // below the stopping threshold: at once
      // decceleration 10 x 0.02: 20 % less per step until below 0.2, then zero.
      {1.0f, {0.8f, 0.64f, 0.512f, 0.4096f, 0.32768f, 0.262144f, 0.2097152f, 0.16777216f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    movement->currentVelocity = engine::Vec3(0.0f, -10.0f, c.start);
    for (float speed : c.speeds) {
      Step({0.1f, 0.1f});  // a stick resting inside 0.15 counts as no input
      EXPECT_NEAR(HorizontalSpeed(), speed, 1e-5f);
    }
  }
}

TEST_F(PlayerMovementTest, aDiagonalPushNeverMakesThePlayerFasterThanTheTopSpeed) {
  float fastest = 0.0f;
  for (int i = 0; i < 60; ++i) {
    Step({1.0f, 1.0f});
    fastest = std::max(fastest, HorizontalSpeed());
  }
  EXPECT_NEAR(fastest, 6.0f, 1e-4f);
  movement->speed = 2.0f;  // the healing gun slows him
  Step({1.0f, 1.0f});
  EXPECT_NEAR(HorizontalSpeed(), 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(movement->snapThreshold, 5.4f) << "not recomputed";
}

TEST_F(PlayerMovementTest, theTurnIsTheScaledLookPerStepSmoothedByTheLookAcceleration) {
  movement->mouseSensitivity = 4.0f;
  movement->mouseAcceleration = 0.0f;
  for (int i = 1; i <= 3; ++i) {
    Step({0, 0}, 1.5f);
    EXPECT_NEAR(Yaw(), 6.0f * static_cast<float>(i), 1e-3f) << "exactly the look times the sensitivity each step";
  }
  // Smoothing at 35/s: each step closes 70 % of the gap to the wished turn.
  movement->mouseAcceleration = 35.0f;
  movement->currentTurn = 0.0f;
  const float turns[] = {4.2f, 5.46f, 5.838f};
  for (float turn : turns) {
    Step({0, 0}, 1.5f);
    EXPECT_NEAR(movement->currentTurn, turn, 1e-3f);
  }
  EXPECT_EQ(movement->InputDirection(), engine::Vec3(0.0f, 0.0f, 1.5f));
}

// Aim assist: with an enemy in sight at `angle` and the look input `look`, where the assist goes.
struct AssistCase {
  const char* name;
  float maxLookSeen;  // maxAimAssistAmount
  float angle;        // of the first enemy in sight; NAN: none in sight
  float look;
  float startAssist;
  float target;  // the assist after many steps (NAN: unchanged from startAssist)
};

TEST_F(PlayerMovementTest, anEnemyInSightSlowsTheTurnAndPullsTheViewTowardsIt) {
  movement->mouseAcceleration = 0.0f;
  movement->mouseSensitivity = 1.0f;
  movement->aimAssistAmount = 0.6f;
  movement->assistWell = 0.3f;
  movement->aimAssistLerp = engine::Vec2(10.0f, 10.0f);
  movement->slowDownMultiplier = 0.5f;
  const float edgeToCentre = 0.6f + (0.3f - 0.6f) * (2.0f / 3.0f);  // 10 degrees into a 30-degree cone
  const AssistCase cases[] = {
      {"not turning, enemy right", 1.0f, 10.0f, 0.0f, 0.0f, edgeToCentre},
      {"not turning, enemy left", 1.0f, -10.0f, 0.0f, 0.0f, -edgeToCentre},
      {"turning towards it", 1.0f, 10.0f, 0.5f, 0.0f, edgeToCentre},
      {"turning away keeps what was reached", 1.0f, 10.0f, -0.5f, 0.25f, NAN},
      {"no positive look seen yet, not turning", 0.0f, 10.0f, 0.0f, 0.0f, NAN},
      {"at the cone's edge", 1.0f, 30.0f, 0.0f, 0.0f, 0.6f},
  };
  for (const AssistCase& c : cases) {
    SCOPED_TRACE(c.name);
    movement->curAimAssist = c.startAssist;
    movement->maxAimAssistAmount = c.maxLookSeen;
    hub->slowDownAim = true;
    hub->enemiesInSights = {AimAssistEnemy{nullptr, c.angle}};
    for (int i = 0; i < 50; ++i) {
      Record().WriteMovement({0, 0}, c.look);
      const float before = Yaw();
      movement->MovePlayer(kStep);
      const float turned = std::remainder(Yaw() - before, 360.0f);
      EXPECT_NEAR(turned, c.look * 0.5f + movement->curAimAssist, 1e-3f) << "the own turn is halved, the assist added";
      movement->maxAimAssistAmount = c.maxLookSeen;  // keep the case's value although a look raises it
    }
    EXPECT_NEAR(movement->curAimAssist, std::isnan(c.target) ? c.startAssist : c.target, 1e-3f);
  }
  // The enemy leaves the sights: the assist fades while the player turns, and drops when he stops.
  hub->slowDownAim = false;
  hub->enemiesInSights.clear();
  movement->curAimAssist = 0.5f;
  Step({0, 0}, 1.0f);
  EXPECT_NEAR(movement->curAimAssist, 0.5f * 0.8f, 1e-4f);
  Step({0, 0}, 0.0f);
  EXPECT_EQ(movement->curAimAssist, 0.0f);
}

TEST_F(PlayerMovementTest, aFirstRunStoresTheDefaultLookSettingsAndTheSlidersStoreTheirs) {
  EXPECT_EQ(movement->mouseSensitivity, 4.0f);
  EXPECT_EQ(movement->mouseAcceleration, 35.0f);
  EXPECT_TRUE(GamePrefs().HasKey("Sensitivity"));
  EXPECT_TRUE(GamePrefs().HasKey("Acceleration"));
  movement->SensitivityChange(2.5f);
  movement->AccelerationChange(0.0f);
  EXPECT_EQ(GamePrefs().GetFloat("Sensitivity"), 2.5f);
  EXPECT_EQ(GamePrefs().GetFloat("Acceleration"), 0.0f);
  // The next level's movement reads them back.
  engine::GameObject& second = Player(engine::Vec3(10.0f, 0.0f, 0.0f));
  Steps(1);
  EXPECT_EQ(second.GetComponent<PlayerMovement>()->mouseSensitivity, 2.5f);
  EXPECT_EQ(second.GetComponent<PlayerMovement>()->mouseAcceleration, 0.0f);
}

// The whole chain: the session's freeze reaches the input source, and the movement then stands
// the player still while the mouse still turns him.
class FrozenPlayerTest : public PlayerTest {
 protected:
  FrozenPlayerTest() {
    RegisterGameInputTypes(registry);
    const auto errors = service.input().LoadActionMap(std::string(SF_SHIPPED_CONTENT_DIR) + "/input/actions.json");
    EXPECT_TRUE(errors.empty());
    engine::GameObject& player = world.CreateObject("Player");
    player.SetActive(false);
    player.SetTag("Player");
    auto& capsule = player.AddComponent<engine::CharacterController>();
    capsule.center = engine::Vec3(0.0f, 1.0f, 0.0f);
    hub = &player.AddComponent<PlayerManager>();
    source = &player.AddComponent<InputSystem::StandardPlayerInput>();
    movement = &player.AddComponent<PlayerMovement>();
    player.SetActive(true);
    Steps(1);
    movement->mouseAcceleration = 0.0f;
  }
  engine::InputService service{world, nullptr};
  InputSystem::StandardPlayerInput* source = nullptr;
};

TEST_F(FrozenPlayerTest, aFrozenPlayerStandsStillAndCanTurn) {
  world.SendMessage(hub->gameObject(), "SetFreezeInput", true);
  const engine::Vec3 start = movement->transform().position();
  service.QueueEvent(engine::InputEvent::KeyEvent(SDL_SCANCODE_W, true));
  for (int i = 0; i < 10; ++i) {
    service.QueueEvent(engine::InputEvent::MouseMotionEvent(0, 0, 20.0f, 0.0f));
    Steps(1);
  }
  EXPECT_NEAR(glm::distance(movement->transform().position(), start), 0.0f, 0.02f) << "no step taken";
  EXPECT_NEAR(movement->transform().eulerAngles().y, 10 * 20.0f * 0.00025f * 100.0f * 4.0f, 1e-2f) << "but turned";
  world.SendMessage(hub->gameObject(), "SetFreezeInput", false);
  Steps(10);
  EXPECT_GT(glm::distance(movement->transform().position(), start), 0.2f)
      << "free again, he walks on the key still held";
}

}  // namespace
}  // namespace player_testing
