// The radar: blips placed by bearing and distance relative to the viewer's heading, drawn inside
// the element's circle; blips beyond range light their sector's edge warning, which fades after
// its hold and goes out at once on reset.
#include <glm/geometric.hpp>

#include "UiFixture.h"
#include "engine/ui/Radar.h"
#include "engine/ui/UiNode.h"

namespace engine::testing {
namespace {

class RadarTest : public UiTest {
 protected:
  RadarTest() {
    Canvas& canvas = MakeCanvas("HUD");
    radar = &MakeBox("Radar", canvas.gameObject(), Vec2(0.0f), Vec2(200.0f)).gameObject().AddComponent<Radar>();
    radar->range = 30.0f;
    radar->blipSize = 10.0f;
    radar->warningHold = 1.0f;
    Frames();
  }
  // The centres of the quads the radar draws, in pixels.
  std::vector<Vec2> DrawnCentres() {
    UiDrawList list;
    radar->AppendQuads(UiNode::Of(radar->gameObject()), nullptr, list);
    std::vector<Vec2> centres;
    for (const UiQuad& quad : list.quads())
      centres.push_back((quad.position[0] + quad.position[1] + quad.position[2] + quad.position[3]) * 0.25f);
    return centres;
  }

  Radar* radar = nullptr;
};

TEST_F(RadarTest, BlipsSitAtTheirBearingAndDistanceFromTheHeading) {
  struct Case {
    float heading;
    Vec3 blip;
    Vec2 offset;  // radii: x right, y ahead
  };
  const Case cases[] = {
      {0.0f, Vec3(0.0f, 0.0f, 15.0f), Vec2(0.0f, 0.5f)},    // straight ahead, half range
      {0.0f, Vec3(15.0f, 3.0f, 0.0f), Vec2(0.5f, 0.0f)},    // to the right; height ignored
      {0.0f, Vec3(0.0f, 0.0f, -30.0f), Vec2(0.0f, -1.0f)},  // behind, at the rim
      {90.0f, Vec3(15.0f, 0.0f, 0.0f), Vec2(0.0f, 0.5f)},   // facing +x: +x is ahead
      {90.0f, Vec3(0.0f, 0.0f, 15.0f), Vec2(-0.5f, 0.0f)},  // facing +x: +z is to the left
      {180.0f, Vec3(10.0f, 0.0f, 10.0f), Vec2(-0.3333f, -0.3333f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    radar->SetViewer(Vec3(0.0f), c.heading);
    const std::optional<Vec2> offset = radar->BlipOffset(c.blip);
    ASSERT_TRUE(offset.has_value());
    ExpectNear(*offset, c.offset);
  }
  radar->SetViewer(Vec3(100.0f, 0.0f, 100.0f), 0.0f);
  ExpectNear(*radar->BlipOffset(Vec3(100.0f, 0.0f, 115.0f)), Vec2(0.0f, 0.5f));
  EXPECT_FALSE(radar->BlipOffset(Vec3(100.0f, 0.0f, 131.0f)).has_value()) << "beyond range";
}

TEST_F(RadarTest, DrawsEachBlipInRangeInsideItsCircleAndNothingForOthers) {
  const Vec2 centre = UiNode::Of(radar->gameObject()).ScreenBounds().center();
  radar->SetViewer(Vec3(0.0f), 0.0f);
  const Vec3 blips[] = {Vec3(0.0f, 0.0f, 30.0f), Vec3(-15.0f, 0.0f, 0.0f)};
  radar->SetBlips(blips);
  radar->ResetEdgeWarnings();
  const std::vector<Vec2> drawn = DrawnCentres();
  ASSERT_EQ(drawn.size(), 2u);
  ExpectNear(drawn[0], centre + Vec2(0.0f, 95.0f), 0.01f);  // at the rim, the blip kept inside
  ExpectNear(drawn[1], centre + Vec2(-47.5f, 0.0f), 0.01f);
}

TEST_F(RadarTest, BlipsBeyondRangeLightTheirSectorUntilTheHoldRunsOutOrAReset) {
  radar->SetViewer(Vec3(0.0f), 0.0f);
  const Vec3 far[] = {Vec3(0.0f, 0.0f, 50.0f), Vec3(-50.0f, 0.0f, 0.0f), Vec3(2.0f, 0.0f, 2.0f)};
  EXPECT_EQ(radar->SectorOf(far[0]), 0);
  EXPECT_EQ(radar->SectorOf(far[1]), 6);  // 270 degrees clockwise: the left
  radar->SetBlips(far);
  EXPECT_EQ(radar->litWarningCount(), 2) << "the blip in range lights nothing";
  EXPECT_FLOAT_EQ(radar->EdgeWarning(0), 1.0f);
  EXPECT_EQ(DrawnCentres().size(), 3u) << "one blip and two arrows";

  Frames(30);  // half the hold, with no feed
  EXPECT_NEAR(radar->EdgeWarning(6), 0.5f, 0.02f);
  radar->ResetEdgeWarnings();
  EXPECT_EQ(radar->litWarningCount(), 0);
  EXPECT_EQ(DrawnCentres().size(), 1u) << "only the blip in range";

  radar->SetBlips(far);
  EXPECT_EQ(radar->litWarningCount(), 2) << "the next feed lights those that still hold";
  Frames(61);
  EXPECT_EQ(radar->litWarningCount(), 0) << "out once the hold has run out";
}

}  // namespace
}  // namespace engine::testing
