// Draw data: canvases in sorting order and hierarchy order, image quads with sprite UVs and
// fills, mask clipping, the immediate-mode GUI passes, and pixel checks (through a CPU
// rasteriser) that images and text reach the screen.
#include "UiFixture.h"

#include <cstdlib>

#include "ExactText.h"
#include "SoftwareRaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScreenText.h"
#include "engine/ui/Text.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine::testing {
namespace {

// Builds canvases, images, text and GUI probes in the fixture's world, runs frames, and inspects
// the draw list those frames leave behind. Some tests check quads directly: their order, corners,
// UVs, colours and batches. Others rasterise the list into a Picture and check pixels, which also
// catches wrong texture contents and blending. Positions are in pixels with y up on an 800 x 600
// screen unless a test sets another size, and corners run bottom-left, top-left, top-right,
// bottom-right. The list reflects the latest frame, so each change to the scene needs a Frames()
// call before it is read.
float QuadArea(const UiQuad& q) {
  auto tri = [](Vec2 a, Vec2 b, Vec2 c) {
    return std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
  };
  // Both triangles share the diagonal from corner 0 to corner 2. A 50 x 100 quad gives 2500 + 2500
  // = 5000, and a quad with two equal neighbouring corners counts as the one triangle it shows.
  return tri(q.position[0], q.position[1], q.position[2]) + tri(q.position[0], q.position[2], q.position[3]);
}

// Alpha is not compared. The default tolerance is about five steps of an 8-bit channel.
bool Near(Color a, Color b, float tolerance = 0.02f) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

TEST_F(UiTest, CanvasesDrawInSortingOrderAndEachInHierarchyOrder) {
  // The canvas that sorts last is made first, and its image is made before the others, so creation
  // order alone would give the wrong result.
  Canvas& top = MakeCanvas("top", 10);
  Canvas& bottom = MakeCanvas("bottom", 0);
  UiImage& menu = MakeImage("menu", top.gameObject(), Vec2(0.0f), Vec2(10.0f));
  UiImage& panel = MakeImage("panel", bottom.gameObject(), Vec2(0.0f), Vec2(10.0f));
  UiImage& icon = MakeImage("icon", panel.gameObject(), Vec2(0.0f), Vec2(10.0f));
  // An inactive object and a disabled component are two separate ways of hiding an image, and
  // neither may leave a quad.
  UiImage& hidden = MakeImage("hidden", bottom.gameObject(), Vec2(0.0f), Vec2(10.0f));
  UiImage& off = MakeImage("off", bottom.gameObject(), Vec2(0.0f), Vec2(10.0f));
  panel.SetColor(Color{1, 0, 0, 1});
  icon.SetColor(Color{0, 1, 0, 1});
  menu.SetColor(Color{0, 0, 1, 1});
  hidden.gameObject().SetActive(false);
  off.SetEnabled(false);
  Frames();
  const auto& quads = ui.drawList().quads();
  // This stops the test on a wrong count, because the lines below index the first three quads.
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].colour, panel.color());
  EXPECT_EQ(quads[1].colour, icon.color());
  EXPECT_EQ(quads[2].colour, menu.color());
  EXPECT_EQ(ui.drawList().batchCount(), 1);  // one texture throughout
}

TEST_F(UiTest, PlainImagesAndTextOfTheSystemFontShareOneTexture) {
  Canvas& canvas = MakeCanvas("canvas");
  for (int i = 0; i < 3; ++i) {
    UiImage& box = MakeImage("box", canvas.gameObject(), Vec2(0.0f, 50.0f * i), Vec2(200.0f, 40.0f));
    RectTransform& label =
        MakeRect("label", box.gameObject(), Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(0.0f), Vec2(0.0f));
    label.gameObject().AddComponent<Text>().SetText("Option");
  }
  Frames();
  // Three boxes alone would give 3 quads, so more than 6 means that the labels added glyphs.
  EXPECT_GT(ui.drawList().size(), 6u);
  // Boxes and glyphs alternate in the list, so a single batch is possible only if both use the
  // same texture.
  EXPECT_EQ(ui.drawList().batchCount(), 1);
  const UiQuad& box = ui.drawList().quads()[0];
  EXPECT_EQ(box.texture, &Font::Default()->atlas().texture());
  Picture picture(800, 600);
  Rasterize(ui.drawList(), picture);
  // The first box spans x 300..500 and y 280..320, so this pixel lies 10 in from its left and
  // lower edges, clear of the label.
  EXPECT_TRUE(Near(picture.At(310, 290), Color{1, 1, 1, 1}));  // the box is plain white
}

TEST_F(UiTest, AnImageQuadCoversItsRectangleWithItsSpritesRegionAndDrawColour) {
  Canvas& canvas = MakeCanvas("canvas");
  auto texture = std::make_shared<UiTexture>("badges", 64, 32);
  UiImage& badge = MakeImage("badge", canvas.gameObject(), Vec2(0.0f), Vec2(100.0f, 50.0f));
  // The region starts at (32, 0) and measures 32 x 16 in a 64 x 32 texture, so u runs 0.5..1 and v
  // runs 0..0.5. Since v = 0 is the top row, the lower corners of the quad get v = 0.5.
  badge.SetSprite(std::make_shared<Sprite>(texture, Vec2(32.0f, 0.0f), Vec2(32.0f, 16.0f)));
  badge.SetColor(Color{1.0f, 0.5f, 0.5f, 0.8f});
  // The fade multiplies the image's own alpha, so the quad ends at 0.8 * 0.5 = 0.4.
  badge.FadeAlpha(0.5f, 0.0f, true);
  Frames();
  ASSERT_EQ(ui.drawList().size(), 1u);
  const UiQuad& q = ui.drawList().quads()[0];
  EXPECT_EQ(q.texture, texture.get());
  ExpectNear(q.position[0], Vec2(350.0f, 275.0f));
  ExpectNear(q.position[2], Vec2(450.0f, 325.0f));
  ExpectNear(q.uv[0], Vec2(0.5f, 0.5f));  // bottom-left of the region
  ExpectNear(q.uv[1], Vec2(0.5f, 0.0f));  // top-left
  ExpectNear(q.uv[2], Vec2(1.0f, 0.0f));
  ExpectNear(q.uv[3], Vec2(1.0f, 0.5f));
  EXPECT_FLOAT_EQ(q.colour.a, 0.4f);

  badge.SetPreserveAspect(true);  // a 2:1 sprite in a 2:1 box stays; in a square box it letterboxes
  // In the 100 x 100 box a 2:1 sprite is 100 x 50 and centred, so the corners stay where they
  // were. Without the aspect rule y would run 250..350.
  badge.GetComponent<RectTransform>()->SetSizeDelta(Vec2(100.0f, 100.0f));
  Frames();
  ExpectNear(ui.drawList().quads()[0].position[0], Vec2(350.0f, 275.0f));
  ExpectNear(ui.drawList().quads()[0].position[2], Vec2(450.0f, 325.0f));
}

// Bounds and area are both needed. Area alone cannot tell which side a fill starts from, and
// bounds alone cannot tell the radial eighth from the radial quarter, which share one box.
struct FillCase {
  const char* name;
  ImageFill method;
  FillOrigin origin;
  float amount;
  UiRect bounds;  // of all quads, pixels
  float area;     // covered pixels
};

// GoogleTest finds this by overload and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const FillCase& c, std::ostream* os) { *os << c.name; }

class FillTable : public UiTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTable, PartialFillsCoverTheirShareFromTheirOrigin) {
  const FillCase& c = GetParam();
  Canvas& canvas = MakeCanvas("canvas");
  UiImage& bar = MakeImage("bar", canvas.gameObject(), Vec2(0.0f), Vec2(200.0f, 100.0f));  // 300..500 x 250..350
  bar.SetFillMethod(c.method);
  bar.SetFillOrigin(c.origin);
  bar.SetFillAmount(c.amount);
  Frames();
  // The box starts inside out so that the first corner sets both ends. With no quads it stays that
  // way, which is why bounds are compared only when some area is expected.
  UiRect bounds{Vec2(1e9f), Vec2(-1e9f)};
  float area = 0.0f;
  for (const UiQuad& q : ui.drawList().quads()) {
    for (Vec2 p : q.position) {
      bounds.min = glm::min(bounds.min, p);
      bounds.max = glm::max(bounds.max, p);
    }
    // Overlapping quads would be counted twice here, so the sum also shows that the pieces of a
    // fill do not overlap.
    area += QuadArea(q);
  }
  EXPECT_NEAR(area, c.area, 0.01f);
  if (c.area > 0.0f) {
    ExpectNear(bounds.min, c.bounds.min);
    ExpectNear(bounds.max, c.bounds.max);
  }
}

// Straight fills cut a share of the side: 0.25 of 200 is 50, so 50 x 100 = 5000. Radial fills turn
// clockwise, with the angle stretched to the rectangle: an eighth from the bottom reaches the
// corner (300, 250), giving a triangle of 100 * 50 / 2 = 2500. A true 45 degree line would meet
// the bottom edge at x = 350 and cover only 1250.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTable,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", ImageFill::Horizontal, FillOrigin::Left, 0.25f, {{300, 250}, {350, 350}}, 5000},
        FillCase{
            "HorizontalFromRight", ImageFill::Horizontal, FillOrigin::Right, 0.25f, {{450, 250}, {500, 350}}, 5000},
        FillCase{"VerticalFromBottom", ImageFill::Vertical, FillOrigin::Bottom, 0.5f, {{300, 250}, {500, 300}}, 10000},
        FillCase{"VerticalFromTop", ImageFill::Vertical, FillOrigin::Top, 0.5f, {{300, 300}, {500, 350}}, 10000},
        FillCase{"RadialEighth", ImageFill::Radial360, FillOrigin::Bottom, 0.125f, {{300, 250}, {400, 300}}, 2500},
        FillCase{"RadialQuarterClockwiseFromBottom",
                 ImageFill::Radial360,
                 FillOrigin::Bottom,
                 0.25f,
                 {{300, 250}, {400, 300}},
                 5000},
        FillCase{"RadialHalfFromTop", ImageFill::Radial360, FillOrigin::Top, 0.5f, {{400, 250}, {500, 350}}, 10000},
        FillCase{"RadialFull", ImageFill::Radial360, FillOrigin::Bottom, 1.0f, {{300, 250}, {500, 350}}, 20000},
        FillCase{"Empty", ImageFill::Horizontal, FillOrigin::Left, 0.0f, {}, 0}),
    [](const ::testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

TEST_F(UiTest, MasksCutAxisAlignedQuadsWithTheirUvs) {
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& viewport = MakeBox("viewport", canvas.gameObject(), Vec2(0.0f), Vec2(100.0f));  // 350..450
  viewport.gameObject().AddComponent<RectMask>();
  UiImage& half = MakeImage("half", viewport.gameObject(), Vec2(50.0f, 0.0f), Vec2(100.0f));  // x 400..500
  half.SetSprite(std::make_shared<Sprite>(std::make_shared<UiTexture>("grid", 8, 8)));
  // This image is centred at x = 700, far right of the mask's edge at 450. It must add no quad at
  // all, not an empty one, for the count below to be 1.
  MakeImage("outside", viewport.gameObject(), Vec2(300.0f, 0.0f), Vec2(50.0f));  // nothing left
  Frames();
  const auto& quads = ui.drawList().quads();
  ASSERT_EQ(quads.size(), 1u);
  ExpectNear(quads[0].position[0], Vec2(400.0f, 250.0f));
  ExpectNear(quads[0].position[2], Vec2(450.0f, 350.0f));
  ExpectNear(quads[0].uv[2], Vec2(0.5f, 0.0f));  // the right half of the texture is cut off
}

// A texture of four coloured quadrants, so a wrong UV after cutting shows as a wrong colour.
std::shared_ptr<Sprite> QuadrantSprite() {
  auto texture = std::make_shared<UiTexture>("quadrants", 2, 2);
  // None of the four colours is black, so the lit test in the pixel comparison recognises every
  // quadrant.
  texture->SetPixel(0, 0, 255, 0, 0, 255);
  texture->SetPixel(1, 0, 0, 255, 0, 255);
  texture->SetPixel(0, 1, 0, 0, 255, 255);
  texture->SetPixel(1, 1, 255, 255, 0, 255);
  return std::make_shared<Sprite>(texture);
}

TEST_F(UiTest, MasksCutRotatedQuadsAndPieWedgesWithoutChangingWhatShowsInside) {
  ui.SetScreenSize(Vec2(200.0f, 200.0f));
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& viewport = MakeBox("viewport", canvas.gameObject(), Vec2(0.0f), Vec2(80.0f));  // 60..140
  RectMask& mask = viewport.gameObject().AddComponent<RectMask>();
  // The square is centred at (130, 120). Turned by 30 degrees it reaches about 34 pixels each way,
  // to x = 164, so the mask's right edge at 140 cuts it at a slant.
  UiImage& tilted = MakeImage("tilted", viewport.gameObject(), Vec2(30.0f, 20.0f), Vec2(50.0f));
  tilted.SetSprite(QuadrantSprite());
  tilted.transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 30.0f));
  // The pie covers 45..85 both ways, so the mask's lower left corner at (60, 60) cuts its wedges
  // on two sides.
  UiImage& pie = MakeImage("pie", viewport.gameObject(), Vec2(-35.0f, -35.0f), Vec2(40.0f));
  pie.SetSprite(QuadrantSprite());
  pie.SetFillMethod(ImageFill::Radial360);
  pie.SetFillAmount(0.6f);
  Frames();
  const UiRect clip{Vec2(60.0f), Vec2(140.0f)};
  // Corners are checked here against the left and upper edges, with a little room for rounding;
  // the leaked count further down covers all four sides by pixels.
  for (const UiQuad& q : ui.drawList().quads())
    for (Vec2 p : q.position) {
      EXPECT_GE(p.x, clip.min.x - 1e-3f);
      EXPECT_LE(p.y, clip.max.y + 1e-3f);
    }
  Picture masked(200, 200);
  Rasterize(ui.drawList(), masked);
  // With the mask off, the next frame draws the same scene uncut, which serves as the reference.
  // The masked picture has to be rasterised before this, because the frame replaces the draw list.
  mask.SetEnabled(false);
  Frames();
  Picture whole(200, 200);
  Rasterize(ui.drawList(), whole);
  int inside = 0, differing = 0, leaked = 0, cutAway = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      // The middle of the pixel decides which side it belongs to, so pixel 59 at 59.5 is outside
      // and pixel 60 at 60.5 is inside.
      const bool in = clip.Contains(Vec2(x + 0.5f, y + 0.5f));
      const Color m = masked.At(x, y), w = whole.At(x, y);
      const bool lit = m.r + m.g + m.b > 0.0f;
      if (in) {
        inside += lit ? 1 : 0;
        // Inside the mask both pictures must agree in colour, not just in being lit, so a UV that
        // shifted during cutting shows up here.
        differing += Near(m, w, 0.01f) ? 0 : 1;
      } else {
        leaked += lit ? 1 : 0;
        cutAway += w.r + w.g + w.b > 0.0f ? 1 : 0;
      }
    }
  // Without these lower limits two empty pictures would pass, since they neither differ nor leak.
  EXPECT_GT(inside, 1500);
  EXPECT_GT(cutAway, 200);  // both shapes cross the mask
  EXPECT_LE(differing, 8);  // a few pixels on cut edges may round the other way
  EXPECT_EQ(leaked, 0);
}

// Records GUI passes and draws a texture in the repaint pass.
class GuiProbe : public Component {
 public:
  std::vector<GuiEvent> events;
  // The probe does not own the texture, which must outlive the frames that draw it. With null the
  // probe only records events.
  const UiTexture* texture = nullptr;
  GuiRect rect;
  GuiScaleMode mode = GuiScaleMode::StretchToFill;
  void OnGui() override {
    events.push_back(Gui::currentEvent());
    if (texture) Gui::DrawTexture(rect, *texture, mode);  // recorded in the repaint pass only
  }
};

TEST_F(UiTest, TheGuiPassRunsTwiceAFrameEvenWhilePausedAndDrawsOverTheCanvases) {
  Canvas& canvas = MakeCanvas("canvas");
  MakeImage("hud", canvas.gameObject(), Vec2(0.0f), Vec2(10.0f));
  UiTexture guide("guide", 200, 100, 0xFFFFFFFFu);
  GuiProbe& probe = world.CreateObject("guide").AddComponent<GuiProbe>();
  // This probe has no texture; it only shows that a disabled component gets no GUI events.
  GuiProbe& disabled = world.CreateObject("off").AddComponent<GuiProbe>();
  disabled.SetEnabled(false);
  probe.texture = &guide;
  probe.rect = GuiRect{10.0f, 20.0f, 100.0f, 100.0f};  // top-left origin
  probe.mode = GuiScaleMode::ScaleToFit;
  // A time scale of zero stands for the pause, and the GUI passes must run all the same.
  world.time().timeScale = 0.0f;
  Frames(2);
  EXPECT_THAT(probe.events,
              ::testing::ElementsAre(GuiEvent::Layout, GuiEvent::Repaint, GuiEvent::Layout, GuiEvent::Repaint));
  EXPECT_TRUE(disabled.events.empty());
  const auto& quads = ui.drawList().quads();
  // The HUD image and one texture make two quads. The probe calls DrawTexture in both passes of
  // both frames, so more quads would mean that the layout pass drew or that the list was not
  // started afresh.
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].texture, &guide);  // after the canvas
  // 100 x 100 from (10, 20) down: y 480..580 from the bottom; a 2:1 texture fits as 100 x 50.
  ExpectNear(quads[1].position[0], Vec2(10.0f, 505.0f));
  ExpectNear(quads[1].position[2], Vec2(110.0f, 555.0f));
  EXPECT_EQ(Gui::currentEvent(), GuiEvent::None);
  Gui::DrawTexture(probe.rect, guide);  // outside a pass: nothing
  EXPECT_EQ(ui.drawList().size(), 2u);
}

TEST_F(UiTest, ScaleAndCropKeepsTheMiddleOfTheTexture) {
  UiTexture wide("wide", 400, 100);
  GuiProbe& probe = world.CreateObject("crop").AddComponent<GuiProbe>();
  probe.texture = &wide;
  probe.rect = GuiRect{0.0f, 0.0f, 100.0f, 100.0f};
  // Filling a square from a 400 x 100 texture keeps 100 of its 400 columns. That is a quarter of
  // the width around the middle, so u runs 0.375..0.625 while v keeps its full range.
  probe.mode = GuiScaleMode::ScaleAndCrop;
  Frames();
  ASSERT_EQ(ui.drawList().size(), 1u);
  const UiQuad& q = ui.drawList().quads()[0];
  ExpectNear(q.uv[1], Vec2(0.375f, 0.0f));
  ExpectNear(q.uv[3], Vec2(0.625f, 1.0f));
}

// Writes `picture` as a PNG for a person to look at, into SF_UI_SCREENSHOT_DIR when set.
void SavePicture(const Picture& picture, const std::string& name) {
  const char* dir = std::getenv("SF_UI_SCREENSHOT_DIR");
  // TempDir() already ends in a separator, while the directory from the environment gets one
  // added.
  const std::string path = (dir ? std::string(dir) + "/" : ::testing::TempDir()) + name;
  const std::vector<unsigned char> rgba = picture.Rgba8();
  // The last argument is the length of a row in bytes, four for each pixel. The result is not
  // looked at, so a picture that cannot be written does not fail the test.
  stbi_write_png(path.c_str(), picture.width(), picture.height(), 4, rgba.data(), picture.width() * 4);
}

TEST_F(UiTest, ImagesAndTextReachThePixels) {
  ui.SetScreenSize(Vec2(320.0f, 200.0f));
  Canvas& canvas = MakeCanvas("canvas");
  // On the 320 x 200 screen the panel spans x 10..310 and y 10..190, and the button below spans x
  // 100..220 and y 30..70. The sample points further down follow from these.
  UiImage& panel = MakeImage("panel", canvas.gameObject(), Vec2(0.0f), Vec2(300.0f, 180.0f));
  panel.SetColor(Color{0.1f, 0.2f, 0.6f, 1.0f});
  RectTransform& labelRect = MakeBox("title", panel.gameObject(), Vec2(0.0f, 40.0f), Vec2(280.0f, 60.0f));
  Text& title = labelRect.gameObject().AddComponent<Text>();
  title.SetText("SQUADFALL");
  title.SetFontSize(40.0f);
  title.SetAlignment(TextAnchor::MiddleCenter);
  title.SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
  UiImage& button = MakeImage("button", panel.gameObject(), Vec2(0.0f, -50.0f), Vec2(120.0f, 40.0f));
  // Panel and button are both far from white, so a near-white pixel can only come from the title.
  button.SetColor(Color{0.8f, 0.1f, 0.1f, 1.0f});
  Frames();
  Picture picture(320, 200);
  Rasterize(ui.drawList(), picture);
  SavePicture(picture, "ui_pixels.png");

  EXPECT_TRUE(Near(picture.At(20, 20), panel.color()));    // panel corner area
  EXPECT_TRUE(Near(picture.At(160, 50), button.color()));  // button centre
  EXPECT_TRUE(Near(picture.At(2, 2), Color{0, 0, 0, 1}));  // outside the panel
  // The title's box (y 110..170, x 20..300): white glyph pixels inside, none outside.
  int white = 0, whiteOutside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      if (!Near(picture.At(x, y), Color{1, 1, 1, 1}, 0.05f)) continue;
      if (x >= 20 && x < 300 && y >= 110 && y < 170) ++white;
      else ++whiteOutside;
    }
  EXPECT_GT(white, 400);
  EXPECT_EQ(whiteOutside, 0);
  // The ink is centred: the leftmost and rightmost white columns sit symmetrically about x = 160.
  int left = 320, right = -1;
  for (int y = 110; y < 170; ++y)
    for (int x = 0; x < 320; ++x)
      if (Near(picture.At(x, y), Color{1, 1, 1, 1}, 0.3f)) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  EXPECT_NEAR((left + right) * 0.5f, 160.0f, 3.0f);
}

// Text at many sizes against the reference drawing (each glyph rasterised at exactly its size):
// up to the sizes rasterised as asked the pixels are the same; above, where glyphs come from the
// nearest raster size at or above theirs, scaled, the ink covers the same box to a pixel or two,
// with the same amount of ink and little difference pixel by pixel.
TEST_F(UiTest, TextAtManySizesDrawsAsEachGlyphRasterisedAtItsOwnSize) {
  ui.SetScreenSize(Vec2(900.0f, 300.0f));
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& box = MakeBox("caption", canvas.gameObject(), Vec2(0.0f), Vec2(880.0f, 280.0f));
  Text& text = box.gameObject().AddComponent<Text>();
  text.SetAlignment(TextAnchor::MiddleCenter);
  // Overflow lets a line wider than the box run on; wrapping it would change the picture being
  // compared.
  text.SetHorizontalOverflow(HorizontalOverflow::Overflow);
  text.SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
  for (int size : {9, 14, 23, 37, 48, 49, 53, 61, 77, 96, 97, 113, 130, 171}) {
    SCOPED_TRACE(size);
    // From size 100 on a shorter text is used, to keep the large glyphs inside the 900 x 300
    // picture.
    text.SetText(size < 100 ? "Round 1 FIGHT! gy" : "Round 1");
    text.SetFontSize(static_cast<float>(size));
    Frames();
    Picture picture(900, 300);
    Rasterize(ui.drawList(), picture);
    Coverage drawn(900, 300), exact(900, 300);
    // The text is white on black, so any one colour channel equals the coverage.
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 900; ++x) drawn.At(x, y) = picture.At(x, y).r;
    const UiNode node = UiNode::Of(box.gameObject());
    // The layout's pens are relative to the lower left corner of the text's rectangle, so that
    // corner in screen pixels is passed as the origin. The layout is read after Frames(), so it
    // belongs to the text and size just set.
    DrawExact(*text.font(), text.layout(), size, node.ToScreen(node.rect.min), exact);
    if (size == 96) SavePicture(picture, "text_96.png");
    const Coverage::Box a = drawn.Ink(), b = exact.Ink();
    // Ink() returns a minimum above the maximum when nothing is covered. Stopping here keeps an
    // empty reference from reaching the divisions by its sum.
    ASSERT_GT(b.maxX, b.minX);
    if (size <= GlyphAtlas::kExactSizes) {
      // The mean skips pixels that neither picture covers, so the large black background cannot
      // hide a difference in the glyphs.
      EXPECT_LT(MeanDifference(drawn, exact), 0.005f);
      EXPECT_NEAR(drawn.Sum() / exact.Sum(), 1.0f, 0.01f);
      EXPECT_EQ(std::tie(a.minX, a.minY, a.maxX, a.maxY), std::tie(b.minX, b.minY, b.maxX, b.maxY));
      continue;
    }
    EXPECT_NEAR(a.minX, b.minX, 2);
    EXPECT_NEAR(a.maxX, b.maxX, 2);
    EXPECT_NEAR(a.minY, b.minY, 2);
    EXPECT_NEAR(a.maxY, b.maxY, 2);
    // Nearest-texel sampling shows a glyph scaled by 0.98 as columns dropped here and there.
    EXPECT_NEAR(drawn.Sum() / exact.Sum(), 1.0f, 0.04f);
    // Scaled glyphs may differ more from pixel to pixel, so the limit is much looser than 0.005;
    // the ink box and the sum above keep position and weight in check.
    EXPECT_LT(MeanDifference(drawn, exact), 0.12f);
  }
}

TEST(ScreenText, ALabelIsCentredOnItsAnchorAtItsLineHeight) {
  std::shared_ptr<Font> font = Font::Default();
  ASSERT_TRUE(font);
  // The label writes straight into a list of its own, with no canvas or frame involved.
  UiDrawList list;
  ScreenText label;
  label.Append(*font, "AMMO", Vec2(160.0f, 100.0f), 30.0f, Color{1.0f, 1.0f, 1.0f, 1.0f}, list);
  // One quad for each of the four letters.
  ASSERT_EQ(list.size(), 4u);
  UiRect ink{Vec2(1e9f), Vec2(-1e9f)};
  for (const UiQuad& q : list.quads())
    for (Vec2 p : q.position) {
      ink.min = glm::min(ink.min, p);
      ink.max = glm::max(ink.max, p);
    }
  EXPECT_NEAR(ink.center().x, 160.0f, 2.0f);
  EXPECT_LT(ink.height(), 30.0f);  // capitals fill most of a line, never more
  EXPECT_GT(ink.height(), 15.0f);
  EXPECT_TRUE(ink.Contains(Vec2(160.0f, 100.0f)));
  Picture picture(320, 200);
  Rasterize(list, picture);
  // The quads show only where glyphs go. Counting bright pixels shows that the texture behind them
  // holds the letters as well.
  int lit = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) lit += picture.At(x, y).r > 0.5f ? 1 : 0;
  EXPECT_GT(lit, 150);
}

}  // namespace
}  // namespace engine::testing
