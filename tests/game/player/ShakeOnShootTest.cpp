// The shot's camera shake: fireRate x multiplier on every shot of the weapon among the parents,
// never lowering a stronger shake, and nothing without a shaker in the level.
#include <gtest/gtest.h>

#include "PresentationFixture.h"
#include "game/player/ShakeOnShoot.h"

namespace presentation_testing {
namespace {

class ShakeOnShootTest : public PresentationTest {
 protected:
  ScreenShake& Shaker() {
    engine::GameObject& camera = world.CreateObject("camera");
    ScreenShake& shaker = camera.AddComponent<ScreenShake>();
    shaker.cameraToShake = &camera.transform();
    return shaker;
  }
};

TEST_F(ShakeOnShootTest, everyShotShakesByTheFireIntervalTimesTheMultiplier) {
  ScreenShake& shaker = Shaker();
  ShakeOnShoot& shake = OnModel<ShakeOnShoot>([](ShakeOnShoot& s) { s.multiplier = 2.0f; });
  EXPECT_EQ(shake.weapon.get(), gun) << "the weapon among the parents";
  struct Case {
    const char* name;
    float fireRate;
    float before;
    float after;
  } cases[] = {
      {"a heavy shot", 0.85f, 0.0f, 1.7f},
      {"a quick shot", 0.09f, 0.0f, 0.18f},
      {"a weaker shot keeps the stronger shake", 0.09f, 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gun->fireRate = c.fireRate;
    shaker.currentShake = c.before;
    gun->OnShoot.Invoke();
    EXPECT_FLOAT_EQ(shaker.currentShake, c.after);
  }
}

TEST_F(ShakeOnShootTest, withoutAShakerAShotShakesNothing) {
  OnModel<ShakeOnShoot>([](ShakeOnShoot&) {});
  gun->OnShoot.Invoke();  // must not crash
  EXPECT_FALSE(ScreenShake::screenShaker);
}

}  // namespace
}  // namespace presentation_testing
