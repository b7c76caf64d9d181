// Rect transform layout: anchors, pivots, sizes and canvas scaling at several screen sizes,
// world corners through scaled and rotated parents, and the Transform mirroring the layout.
#include "UiFixture.h"

namespace engine::testing {
namespace {

// Checks where rectangles land on screen, from a table of anchor, pivot and size combinations and
// then from tests of canvas scale, ancestor transforms and resizing. A rectangle's size is the
// span between its anchors plus its size delta, and its pivot is placed at the anchored position
// from the anchors. Canvas units are then multiplied by the scale factor to give pixels, with y
// pointing up. Layout is read back straight after each change, without running a frame, so a
// getter must already reflect the latest screen size, scale or Transform.
struct LayoutCase {
  // Also becomes the test's name suffix, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  Vec2 screen;
  CanvasScaleMode mode;
  // In canvas units, unlike the expected pixels. The table's rows are filled by position, so
  // reordering these fields would silently swap values of the same type.
  Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  UiRect expected;  // pixels, origin bottom left
};

// GoogleTest finds this through the argument's namespace, so it must stay beside LayoutCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// Adds only the parameter interface, because the fixture already brings the GoogleTest base class.
class LayoutTable : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTable, AnchoredRectanglesLandWhereTheirAnchorsAndPivotSay) {
  const LayoutCase& c = GetParam();
  ui.SetScreenSize(c.screen);
  Canvas& canvas = MakeCanvas("canvas");
  canvas.SetScaleMode(c.mode);
  // Set in both modes: the constant pixel rows expect the same sizes at 1600 x 900, so the
  // reference must not affect them.
  canvas.SetReferenceResolution(Vec2(800.0f, 600.0f));
  RectTransform& rt = MakeRect("box", canvas.gameObject(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
  std::array<Vec3, 4> corners;
  rt.GetWorldCorners(corners);
  // The corners come in the order bottom-left, top-left, top-right, bottom-right.
  ExpectNear(Vec2(corners[0]), c.expected.min);
  ExpectNear(Vec2(corners[1]), Vec2(c.expected.min.x, c.expected.max.y));
  ExpectNear(Vec2(corners[2]), c.expected.max);
  ExpectNear(Vec2(corners[3]), Vec2(c.expected.max.x, c.expected.min.y));
}

constexpr Vec2 kDesktop{800.0f, 600.0f};
// A different shape from the 800 x 600 reference: its width ratio is 2 and its height ratio 1.5,
// so using the wrong one shows up in the scaled rows.
constexpr Vec2 kWide{1600.0f, 900.0f};
constexpr auto kPixels = CanvasScaleMode::ConstantPixelSize;
constexpr auto kScaled = CanvasScaleMode::ScaleWithScreenSize;

// StretchInset800 spans the full 800 x 600, and its delta of (-20, -40) leaves 780 x 560 about the
// centre: 10 to 790 across and 20 to 580 up. ScaledTopRight1600 has a canvas of 800 x 450 units,
// so its top-right pivot is at (790, 430) and its bottom-left at (690, 380), which doubled give
// (1580, 860) and (1380, 760).
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTable,
    ::testing::Values(
        LayoutCase{"CentreBox800",
                   kDesktop,
                   kPixels,
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 50},
                   {{350, 275}, {450, 325}}},
        LayoutCase{"CentreBox1600",
                   kWide,
                   kPixels,
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 50},
                   {{750, 425}, {850, 475}}},
        LayoutCase{
            "BottomLeft800", kDesktop, kPixels, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}},
        LayoutCase{
            "BottomLeft1600", kWide, kPixels, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{10, 20}, {110, 70}}},
        LayoutCase{
            "TopRight800", kDesktop, kPixels, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{690, 530}, {790, 580}}},
        LayoutCase{
            "TopRight1600", kWide, kPixels, {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {{1490, 830}, {1590, 880}}},
        LayoutCase{"StretchInset800",
                   kDesktop,
                   kPixels,
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -40},
                   {{10, 20}, {790, 580}}},
        LayoutCase{"StretchInset1600",
                   kWide,
                   kPixels,
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -40},
                   {{10, 20}, {1590, 880}}},
        LayoutCase{"TopBar800", kDesktop, kPixels, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {{0, 540}, {800, 600}}},
        LayoutCase{"TopBar1600", kWide, kPixels, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {{0, 840}, {1600, 900}}},
        LayoutCase{"PivotBottomRight800",
                   kDesktop,
                   kPixels,
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {1, 0},
                   {0, 0},
                   {100, 50},
                   {{300, 300}, {400, 350}}},
        // Scaled to the 800 x 600 reference by width: 2 pixels per unit at 1600 x 900.
        LayoutCase{"ScaledTopRight1600",
                   kWide,
                   kScaled,
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {-10, -20},
                   {100, 50},
                   {{1380, 760}, {1580, 860}}},
        LayoutCase{"ScaledBottomLeft1600",
                   kWide,
                   kScaled,
                   {0, 0},
                   {0, 0},
                   {0, 0},
                   {10, 20},
                   {100, 50},
                   {{20, 40}, {220, 140}}},
        LayoutCase{"ScaledStretch1600",
                   kWide,
                   kScaled,
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {0, 0},
                   {-20, -40},
                   {{20, 40}, {1580, 860}}},
        LayoutCase{"ScaledCentre800",
                   kDesktop,
                   kScaled,
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 0},
                   {100, 50},
                   {{350, 275}, {450, 325}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

struct ScaleCase {
  Vec2 screen;
  // 0 takes the width ratio alone, 1 the height ratio alone.
  float match;
  float expected;
};

TEST_F(UiTest, ScaleWithScreenSizeBlendsWidthAndHeightRatiosLogarithmically) {
  Canvas& canvas = MakeCanvas("canvas");
  canvas.SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
  canvas.SetReferenceResolution(Vec2(800.0f, 600.0f));
  // At 1600 x 900 the ratios are 2 and 1.5, so a match of 0.5 gives the square root of 2 x 1.5,
  // about 1.732; a plain average would give 1.75 and fail. With equal ratios, as at 1600 x 1200,
  // the match makes no difference.
  const ScaleCase cases[] = {
      {{1600, 1200}, 0.3f, 2.0f},           {{1600, 900}, 0.0f, 2.0f}, {{1600, 900}, 1.0f, 1.5f},
      {{1600, 900}, 0.5f, std::sqrt(3.0f)}, {{400, 300}, 0.5f, 0.5f},  {{390, 844}, 0.0f, 390.0f / 800.0f},
  };
  for (const ScaleCase& c : cases) {
    ui.SetScreenSize(c.screen);
    canvas.SetMatchWidthOrHeight(c.match);
    EXPECT_NEAR(canvas.scaleFactor(), c.expected, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    // The canvas size in units times the scale must give back the screen: 390 x 844 at 0.4875 is
    // 800 units wide and about 1731 high.
    ExpectNear(canvas.size(), c.screen / c.expected, 1e-2f);
  }
}

TEST_F(UiTest, WorldCornersFollowTheScaleAndRotationOfAncestors) {
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& parent = MakeBox("parent", canvas.gameObject(), Vec2(0.0f), Vec2(200.0f, 100.0f));
  RectTransform& child =
      MakeRect("child", parent.gameObject(), Vec2(1.0f), Vec2(1.0f), Vec2(1.0f), Vec2(0.0f), Vec2(20.0f, 10.0f));
  parent.transform().SetLocalScale(Vec3(2.0f, 2.0f, 1.0f));
  // Unscaled, the child fills the parent's top-right corner, (480, 340) to (500, 350). Doubling
  // its distances from the parent's pivot at (400, 300) gives these corners.
  EXPECT_EQ(child.screenRect(), (UiRect{Vec2(560.0f, 380.0f), Vec2(600.0f, 400.0f)}));

  parent.transform().SetLocalScale(Vec3(1.0f));
  parent.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 90.0f));  // counter-clockwise on screen
  std::array<Vec3, 4> corners;
  child.GetWorldCorners(corners);
  // Corners keep their identity when turned: this one was 80 right and 40 above the pivot, and a
  // quarter turn makes that 40 left and 80 above.
  ExpectNear(Vec2(corners[0]), Vec2(360.0f, 380.0f));  // the child's own bottom-left
  ExpectNear(Vec2(corners[1]), Vec2(350.0f, 380.0f));
  ExpectNear(Vec2(corners[2]), Vec2(350.0f, 400.0f));
  ExpectNear(Vec2(corners[3]), Vec2(360.0f, 400.0f));
  EXPECT_TRUE(child.ContainsScreenPoint(Vec2(355.0f, 390.0f)));
  // This point was inside the child while the parent was scaled, so a stale rectangle would still
  // accept it.
  EXPECT_FALSE(child.ContainsScreenPoint(Vec2(590.0f, 390.0f)));
}

TEST_F(UiTest, TheTransformMirrorsTheLayoutAndOutsideMovesBecomeTheAnchoredPosition) {
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& rt = MakeRect("corner", canvas.gameObject(), Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f), Vec2(1.0f, 0.0f),
                               Vec2(-10.0f, 10.0f), Vec2(50.0f));
  // Anchored to the bottom-right corner of an 800 x 600 canvas centred on its pivot.
  ExpectNear(rt.anchoredPosition(), Vec2(-10.0f, 10.0f));
  // The corner is at (400, -300) from the canvas centre; adding the anchored (-10, 10) gives this.
  ExpectNear(Vec2(rt.transform().localPosition()), Vec2(390.0f, -290.0f));

  // A tween or game code moving the Transform moves the element.
  rt.transform().SetLocalPosition(Vec3(350.0f, -250.0f, 0.0f));
  // Worked backwards from the corner: 350 - 400 = -50 and -250 + 300 = 50.
  ExpectNear(rt.anchoredPosition(), Vec2(-50.0f, 50.0f));
  EXPECT_EQ(rt.screenRect(), (UiRect{Vec2(700.0f, 50.0f), Vec2(750.0f, 100.0f)}));

  // A new screen size keeps the anchored position, so the element stays in its corner.
  ui.SetScreenSize(Vec2(1000.0f, 500.0f));
  ExpectNear(rt.anchoredPosition(), Vec2(-50.0f, 50.0f));
  EXPECT_EQ(rt.screenRect(), (UiRect{Vec2(900.0f, 50.0f), Vec2(950.0f, 100.0f)}));
  // The corner is now at (500, -250) from the centre, so the local position changes although the
  // anchored one does not.
  ExpectNear(Vec2(rt.transform().localPosition()), Vec2(450.0f, -200.0f));

  // Scaling or rotating the Transform is not a move.
  rt.transform().SetLocalScale(Vec3(2.0f));
  ExpectNear(rt.anchoredPosition(), Vec2(-50.0f, 50.0f));
}

TEST_F(UiTest, SetSizeAccountsForStretchedAnchors) {
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& rt = MakeRect("bar", canvas.gameObject(), Vec2(0.0f, 0.5f), Vec2(0.5f, 0.5f), Vec2(0.5f), Vec2(0.0f),
                               Vec2(0.0f, 20.0f));
  // The anchors span half of the 800 unit width and no height, so the size is 400 + 0 by 0 + 20.
  ExpectNear(rt.size(), Vec2(400.0f, 20.0f));
  rt.SetSize(Vec2(300.0f, 40.0f));
  // To be 300 wide over a 400 unit span the delta must be -100. The height has no span, so there
  // the delta is the size itself.
  ExpectNear(rt.sizeDelta(), Vec2(-100.0f, 40.0f));
  ExpectNear(rt.size(), Vec2(300.0f, 40.0f));
}

TEST_F(UiTest, AnObjectWithoutARectTransformCoversItsParent) {
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& panel = MakeBox("panel", canvas.gameObject(), Vec2(100.0f, 0.0f), Vec2(200.0f, 100.0f));
  GameObject& group = world.CreateObject("group", &panel.gameObject());
  // Anchored to all of its parent with no inset, so its rectangle is exactly the one the plain
  // group passes on from the panel.
  RectTransform& leaf = MakeRect("leaf", group, Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
  EXPECT_EQ(leaf.screenRect(), panel.screenRect());
}

}  // namespace
}  // namespace engine::testing
