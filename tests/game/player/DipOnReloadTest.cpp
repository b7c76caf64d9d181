// The reload dip over frames: down by dipDepth at the reload, back exactly reloadTime whole
// seconds after the latest reload, without stacking, and back even when the gun is put away.
#include <gtest/gtest.h>

#include <vector>

#include "PresentationFixture.h"
#include "game/player/DipOnReload.h"

namespace presentation_testing {
namespace {

class DipOnReloadTest : public PresentationTest {
 protected:
  DipOnReload& Dip(int reloadTime) {
    return OnModel<DipOnReload>([&](DipOnReload& d) {
      d.reloadTime = reloadTime;
      d.dipDepth = 0.1f;
    });
  }
  // Frames until the game time is at `seconds` (frames of one step).
  void Until(double seconds) {
    while (world.time().time + 1e-6 < seconds) Steps(1);
  }
  bool Dipped() const { return Model().localPosition().y < kModelPosition.y - 0.05f; }
};

TEST_F(DipOnReloadTest, theModelDropsAtTheReloadAndReturnsAfterTheWholeSeconds) {
  struct Case {
    const char* name;
    int reloadTime;
    std::vector<double> reloads;  // game times of the reloads
    double lastDipped;            // still down at this time
    double back;                  // back in place at this time
  } cases[] = {
      {"one second", 1, {0.0}, 0.96, 1.04},
      {"two seconds", 2, {0.0}, 1.96, 2.04},
      {"a second reload restarts the wait", 2, {0.0, 1.0}, 2.96, 3.04},
      {"no wait", 0, {0.0}, 0.0, 0.04},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (gun) world.DestroyNow(gun->gameObject());  // the previous case's gun goes
    DipOnReload& dip = Dip(c.reloadTime);
    const double start = world.time().time;
    EXPECT_EQ(dip.localPos, kModelPosition);
    for (double at : c.reloads) {
      Until(start + at);
      gun->OnReload.Invoke();
      EXPECT_NEAR(Model().localPosition().y, kModelPosition.y - 0.1f, 1e-6f) << "down from the start, never stacked";
      EXPECT_NEAR(Model().localPosition().x, kModelPosition.x, 1e-6f);
      EXPECT_NEAR(Model().localPosition().z, kModelPosition.z, 1e-6f);
    }
    if (c.lastDipped > 0.0) {
      Until(start + c.lastDipped);
      EXPECT_TRUE(Dipped()) << "at " << c.lastDipped;
    }
    Until(start + c.back);
    EXPECT_EQ(Model().localPosition(), kModelPosition) << "at " << c.back;
  }
}

TEST_F(DipOnReloadTest, aGunPutAwayMidReloadComesBackOutInPlace) {
  Dip(1);
  gun->OnReload.Invoke();
  Steps(10);
  gun->gameObject().SetActive(false);
  Steps(50);
  gun->gameObject().SetActive(true);
  Steps(1);
  EXPECT_EQ(Model().localPosition(), kModelPosition);
}

}  // namespace
}  // namespace presentation_testing
