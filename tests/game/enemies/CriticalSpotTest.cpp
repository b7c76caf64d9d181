// CriticalSpot: an idle enemy inside the zone is walked out along its axis; a walking one is not.
#include "engine/core/Transform.h"
#include "game/enemies/CriticalSpot.h"
#include "tests/game/enemies/LocomotionFixture.h"

namespace enemies_testing {
namespace {

using engine::Vec3;

class CriticalSpotTest : public LocomotionTest {
 protected:
  // A zone at `centre`, forward along world +z turned by `yaw` degrees, its trigger one unit
  // taller than a body and as large as its rectangle.
  CriticalSpot& Zone(Vec3 centre, engine::Vec2 extents, float yaw = 0.0f) {
    engine::GameObject& zone = world.CreateObject("zone");
    zone.SetTag("CriticalSpot");
    zone.transform().SetPosition(centre);
    zone.transform().SetRotation(engine::AngleAxis(yaw, engine::kUp));
    zone.SetActive(false);
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.isTrigger = true;
    box.size =
        yaw == 0.0f ? Vec3(2.0f * extents.x, 3.0f, 2.0f * extents.y) : Vec3(2.0f * extents.y, 3.0f, 2.0f * extents.x);
    box.center = Vec3(0.0f, 1.5f, 0.0f);
    auto& spot = zone.AddComponent<CriticalSpot>();
    spot.extents = extents;
    zone.SetActive(true);
    return spot;
  }
};

TEST_F(CriticalSpotTest, AnIdleEnemyIsWalkedOutAlongTheAxisOnTheSideItFacedAndAWalkingOneIsLeftAlone) {
  struct Case {
    const char* what;
    engine::Vec2 extents;
    float zoneYaw;
    float bodyYaw;     // heading of the enemy: +z turned right by this
    bool walking;      // its own move request (standing still: a zero direction)
    float exitAlongZ;  // +1 leaves toward +z, -1 toward -z, 0 stays
    float exitAlongX;
  };
  for (const Case& c : {Case{"facing the zone's forward", {1.5f, 1.0f}, 0.0f, 10.0f, false, 1.0f, 0.0f},
                        Case{"facing its back", {1.5f, 1.0f}, 0.0f, 170.0f, false, -1.0f, 0.0f},
                        Case{"walking on its own", {1.5f, 1.0f}, 0.0f, 10.0f, true, 0.0f, 0.0f},
                        Case{"a zone turned to +x", {1.0f, 1.5f}, 90.0f, 80.0f, false, 0.0f, 1.0f},
                        Case{"a zone longer than the lead", {1.5f, 4.0f}, 0.0f, 0.0f, false, 1.0f, 0.0f}}) {
    SCOPED_TRACE(c.what);
    CriticalSpot& spot = Zone(Vec3(0.0f), c.extents, c.zoneYaw);
    AnimatedLocomotion& l = Enemy(Vec3(0.2f, 0.0f, 0.3f), false);
    l.transform().SetRotation(engine::AngleAxis(c.bodyYaw, engine::kUp));
    Frames(1);
    l.move = c.walking;  // true with a zero direction: it stands, on its own request
    Seconds(5.0);
    const Vec3 at = l.transform().position();
    if (c.exitAlongZ == 0.0f && c.exitAlongX == 0.0f) {
      EXPECT_TRUE(spot.Contains(at));
      EXPECT_FALSE(l.moveOverride);
    } else {
      EXPECT_FALSE(spot.Contains(at));
      if (c.exitAlongZ != 0.0f) {
        EXPECT_GT(at.z * c.exitAlongZ, c.extents.y);
      }
      if (c.exitAlongX != 0.0f) {
        EXPECT_GT(at.x * c.exitAlongX, c.extents.x);
      }
      EXPECT_FALSE(l.moveOverride) << "cleared when it left the trigger";
      EXPECT_NEAR(l.desiredSpeed, 0.0f, 1e-4f) << "and then it stands again";
      EXPECT_TRUE(spot.ais.empty());
    }
    world.DestroyNow(l.gameObject());
    world.DestroyNow(spot.gameObject());
  }
}

TEST_F(CriticalSpotTest, OnlyEnemiesWithALocomotionAreTracked) {
  CriticalSpot& spot = Zone(Vec3(0.0f), {1.5f, 1.0f});
  AnimatedLocomotion& l = Enemy(Vec3(0.0f), false);
  l.gameObject().SetTag("Untagged");
  Frames(3);
  EXPECT_TRUE(spot.ais.empty());
  EXPECT_FALSE(l.moveOverride);
}

}  // namespace
}  // namespace enemies_testing
