// The sway and the tilt on a gun held by a walking player: they find the player's capsule and
// movement among their parents, breathe while he stands, swing sideways and pitch while he walks.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayerFixture.h"
#include "game/player/GunRotateOnMove.h"
#include "game/player/GunWalkAnimation.h"
#include "game/player/Weapon.h"

namespace player_testing {
namespace {

class TestGun : public Weapon {
 protected:
  void Shoot() override {}
};

class PresentationOnThePlayerTest : public PlayerTest {
 protected:
  PresentationOnThePlayerTest() {
    registry.Component<TestGun>("PresentationTestGun");
    engine::GameObject& player = Player();
    engine::GameObject& gun = world.CreateObject("gun");
    gun.transform().SetParent(&player.transform(), false);
    gun.AddComponent<TestGun>();
    tilt = &gun.AddComponent<GunRotateOnMove>();
    tilt->walkAngle = 8.0f;
    engine::GameObject& view = world.CreateObject("ViewRoot");
    view.transform().SetParent(&gun.transform(), false);
    sway = &view.AddComponent<GunWalkAnimation>();
    sway->walkAmount = engine::Vec2(0.3f, 0.2f);
    sway->idleAmount = 0.05f;
    Steps(1);  // starts
  }
  // The largest sideways and vertical offsets of the sway over `steps` steps with `move` held.
  engine::Vec2 Swing(const engine::Vec2& move, int steps) {
    engine::Vec2 largest(0.0f);
    for (int i = 0; i < steps; ++i) {
      Record().WriteMovement(move, 0.0f);
      Steps(1);
      const engine::Vec3 p = sway->transform().localPosition();
      largest = glm::max(largest, engine::Vec2(std::abs(p.x), std::abs(p.y)));
    }
    return largest;
  }

  GunRotateOnMove* tilt = nullptr;
  GunWalkAnimation* sway = nullptr;
};

TEST_F(PresentationOnThePlayerTest, standingTheGunBreathesWalkingItSwingsAndPitches) {
  EXPECT_EQ(sway->controller.get(), movement->gameObject().GetComponent<engine::CharacterController>());
  EXPECT_EQ(sway->movement.get(), movement);
  EXPECT_EQ(tilt->movement.get(), movement);

  const engine::Vec2 standing = Swing({0.0f, 0.0f}, 150);
  EXPECT_EQ(standing.x, 0.0f) << "no sideways swing while standing";
  EXPECT_GT(standing.y, 0.002f);
  EXPECT_LE(standing.y, 0.005f + 1e-6f) << "idleAmount / 10 at most";

  const engine::Vec2 walking = Swing({0.0f, 1.0f}, 150);
  EXPECT_GT(walking.x, 0.01f) << "the figure of eight swings sideways";
  EXPECT_GT(walking.y, 0.01f);
  EXPECT_LE(walking.y, 0.02f + 1e-6f);
  EXPECT_NEAR(tilt->transform().localEulerAngles().x, 2.0f, 0.05f) << "walking forward pitches by a quarter";
}

}  // namespace
}  // namespace player_testing
