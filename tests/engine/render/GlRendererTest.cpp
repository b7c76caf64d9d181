/*
 * Renders small scenes in an offscreen window and compares the pixels read back with values worked
 * out by hand from projection, lighting, fog and blending. Each test makes a GlTestContext, skips
 * itself when no context can be made, then edits the RenderList of a BoxScene and renders it,
 * through RenderImage where pixels are needed. Draw items and overlay quads hold plain pointers,
 * so a mesh, material or texture made in a test must live until its last render. Pixel rows count
 * from the top, while overlay rectangles measure from the bottom left.
 */
#include "engine/render/GlRenderer.h"

#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSimulation.h"
#include "tests/engine/render/GlTestContext.h"
#include "tests/engine/render/TestScenes.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

using test::BoxScene;
using test::GlTestContext;

// The fixed pixel positions in the tests (22, 42, 32 and so on) are worked out for this size;
// another size means working them out again.
constexpr glm::ivec2 kSize{64, 64};

// Renders and reads back; with SF_RENDER_TEST_PNG_DIR set, also writes <test name>.png there.
Image RenderImage(GlTestContext& ctx, const RenderList& list, glm::ivec2 size = kSize, const char* suffix = "") {
  ctx.renderer->Render(list, size);
  std::optional<Image> image = ctx.renderer->ReadPixels();
  EXPECT_TRUE(image.has_value());
  // The failure is already recorded, so an image of the requested size goes back and the caller's
  // At calls stay in range.
  if (!image) return Image(size.x, size.y);
  if (const char* dir = std::getenv("SF_RENDER_TEST_PNG_DIR")) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string error;
    // The suffix keeps several renders of one test from overwriting each other's picture.
    image->WritePng(std::string(dir) + "/" + info->name() + suffix + ".png", &error);
  }
  return *image;
}

// The margins let slight shading or rounding through, yet white, grey, green and blue all fail.
bool IsRed(Pixel p) { return p.r > 200 && p.g < 40 && p.b < 40; }

// Red pixels along the middle row.
int RedWidth(const Image& image) {
  // Counts every red pixel in the row, not one unbroken run, so the result is a box's width only
  // while a single red box crosses the middle row.
  int count = 0;
  for (int x = 0; x < image.Width(); ++x) count += IsRed(image.At(x, image.Height() / 2)) ? 1 : 0;
  return count;
}

TEST(GlRenderer, ARedBoxLitHeadOnFillsTheScreenCentreWithRed) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene;
  const Image image = RenderImage(ctx, scene.list);
  const Pixel centre = image.At(32, 32);
  EXPECT_EQ(centre.r, 255);
  EXPECT_EQ(centre.g, 0);
  EXPECT_EQ(centre.b, 0);
  EXPECT_EQ(image.At(1, 1).b, 255) << "the camera's clear colour shows around the box";
}

TEST(GlRenderer, LitFaceBrightnessFollowsSunAngleAndAmbient) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  struct Case {
    float sunAngle;  // degrees between the light's travel and +z (the face looks along −z)
    float ambient;
    int expectedRed;
  };
  // Expected red is 255 × (max(0, cos angle) + ambient), capped at 255. At 60 degrees with ambient
  // 0.2 that is 255 × 0.7 = 178.5, so 179; at 180 degrees the sun is behind the face and only 0.3
  // × 255 = 76.5 remains.
  const Case cases[] = {{0.0f, 0.0f, 255}, {60.0f, 0.2f, 179}, {180.0f, 0.3f, 77}, {90.0f, 0.5f, 128}};
  for (const Case& c : cases) {
    BoxScene scene;
    const float a = glm::radians(c.sunAngle);
    // Sine and cosine of one angle keep the direction at unit length, so only the angle changes
    // the brightness.
    scene.list.environment.sun.direction = glm::vec3(std::sin(a), 0.0f, std::cos(a));
    scene.list.environment.ambient = Colour(c.ambient, c.ambient, c.ambient, 1.0f);
    const Pixel centre = RenderImage(ctx, scene.list).At(32, 32);
    EXPECT_NEAR(centre.r, c.expectedRed, 2) << "sun at " << c.sunAngle << " degrees, ambient " << c.ambient;
    EXPECT_EQ(centre.g, 0);
  }
}

TEST(GlRenderer, ANarrowerFieldOfViewShowsTheBoxLarger) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  // With the box's centre at 6 units its front face lies at 5.5, the distance used in the expected
  // widths below.
  BoxScene scene(6.0f);
  scene.list.cameras[0].fieldOfView = 60.0f;
  const int wide = RedWidth(RenderImage(ctx, scene.list, kSize, "_60"));
  scene.list.cameras[0].fieldOfView = 30.0f;
  const int narrow = RedWidth(RenderImage(ctx, scene.list, kSize, "_30"));
  // The box's front face (1 unit at 5.5 units) spans 64 / (2 tan(fov/2) × 5.5) pixels.
  EXPECT_NEAR(wide, 64.0 / (2.0 * std::tan(glm::radians(30.0)) * 5.5), 1.5);
  // The formula gives about 10.1 pixels at 60 degrees and 21.7 at 30; the tolerance covers edge
  // pixels whose centres just miss or just meet the face.
  EXPECT_NEAR(narrow, 64.0 / (2.0 * std::tan(glm::radians(15.0)) * 5.5), 1.5);
}

TEST(GlRenderer, AMaterialColourChangeShowsOnEveryRendererUsingIt) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene(8.0f);
  scene.list.items.clear();
  // The front faces lie at 7.5 units, where 32 pixels span 7.5 × tan 30° = 4.33 units. The right
  // box, from x = 0.5 to 1.5, covers about columns 35.7 to 43.1 and the left one mirrors it, so
  // columns 42 and 22 fall inside them.
  scene.AddBox({-1.0f, 0.0f, 8.0f});
  scene.AddBox({1.0f, 0.0f, 8.0f});
  Image before = RenderImage(ctx, scene.list, kSize, "_before");
  EXPECT_TRUE(IsRed(before.At(22, 32)));
  EXPECT_TRUE(IsRed(before.At(42, 32)));
  // The change comes after a frame was already drawn with this material, so a colour kept from
  // that first frame would show up as red below.
  scene.red->SetColour(Material::kBaseColour, Colour(0.0f, 1.0f, 0.0f, 1.0f));
  Image after = RenderImage(ctx, scene.list, kSize, "_after");
  for (int x : {22, 42}) {
    EXPECT_EQ(after.At(x, 32).g, 255);
    EXPECT_EQ(after.At(x, 32).r, 0);
  }
}

TEST(GlRenderer, ASlotOverrideChangesOnlyThatRenderer) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene(8.0f);
  scene.list.items.clear();
  Material white("flash", Colour(1.0f));
  scene.AddBox({-1.0f, 0.0f, 8.0f});
  // Both boxes share one mesh and differ only in material, so colour leaking between the two draws
  // would show at column 22 or 42.
  scene.AddBox({1.0f, 0.0f, 8.0f}, &white);
  const Image image = RenderImage(ctx, scene.list);
  EXPECT_TRUE(IsRed(image.At(22, 32)));
  const Pixel flashed = image.At(42, 32);
  EXPECT_EQ(flashed.r, 255);
  // Green is the telling channel: the shared red material would also give 255 in red but 0 here.
  EXPECT_EQ(flashed.g, 255);
  EXPECT_EQ(scene.red->BaseColour(), Colour(1.0f, 0.0f, 0.0f, 1.0f)) << "the shared material is untouched";
}

TEST(GlRenderer, NamedColourPropertiesPaintTheirMeshRegions) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene(8.0f);
  MeshData twoTone = Primitives::Box(glm::vec3(1.0f));
  MeshData right = Primitives::Box(glm::vec3(1.0f));
  // Moves the second box one unit along x so that it touches the first, making a single mesh two
  // units wide.
  for (glm::vec3& p : right.positions) p.x += 1.0f;
  // Moving the positions leaves the stored bounds behind; they must be computed again before the
  // mesh is appended or drawn.
  right.RecomputeBounds();
  // Vertices refer to their region by index into this list, so replacing the entry names the
  // region of the whole second box.
  right.regionProperties = {"_ColourHair"};
  twoTone.Append(right);
  Mesh mesh("two-tone", twoTone);
  scene.list.items[0].mesh = &mesh;
  // Shifting by half a unit centres the pair: the unnamed box covers x from -1 to 0 (about columns
  // 24.6 to 32) and the named one 0 to 1 (32 to 39.4).
  scene.list.items[0].world = glm::translate(glm::mat4(1.0f), {-0.5f, 0.0f, 8.0f});
  // Black differs from the red base colour and from the blue clear colour, so checking red and
  // blue for 0 rules out both a wrong region and a missed box.
  scene.red->SetColour("_ColourHair", Colour(0.0f, 0.0f, 0.0f, 1.0f));
  const Image image = RenderImage(ctx, scene.list);
  EXPECT_TRUE(IsRed(image.At(26, 32))) << "the unnamed region keeps the base colour";
  EXPECT_EQ(image.At(38, 32).r, 0) << "the named region shows its property";
  EXPECT_EQ(image.At(38, 32).b, 0);
}

TEST(GlRenderer, SaturationMinus100GivesGrey) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene;
  scene.list.post.enabled = true;
  scene.list.post.saturation = -100.0f;
  const Pixel centre = RenderImage(ctx, scene.list).At(32, 32);
  // Pure red has a luminance weight of 0.2126, and 0.2126 × 255 is about 54.
  EXPECT_NEAR(centre.r, 54, 2) << "red's luminance";
  EXPECT_EQ(centre.r, centre.g);
  EXPECT_EQ(centre.g, centre.b);
  // The saturation stays at -100, so only the switch can bring the red back.
  scene.list.post.enabled = false;
  EXPECT_TRUE(IsRed(RenderImage(ctx, scene.list).At(32, 32))) << "switched off, the volume changes nothing";
}

TEST(GlRenderer, PostExposureScalesBrightnessByPowersOfTwo) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene;
  scene.list.post.enabled = true;
  // Each step down halves the light: 255 × 2^-1 = 127.5 and 255 × 2^-2 = 63.75, hence 128 and 64.
  scene.list.post.postExposure = -1.0f;
  EXPECT_NEAR(RenderImage(ctx, scene.list).At(32, 32).r, 128, 2);
  scene.list.post.postExposure = -2.0f;
  EXPECT_NEAR(RenderImage(ctx, scene.list).At(32, 32).r, 64, 2);
}

TEST(GlRenderer, AFrameWithoutCameraShowsTheClearColourAndTheOverlay) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene;
  scene.list.cameras.clear();
  // With no camera to clear the picture the list's own colour is used; 0.2, 0.4 and 0.6 of 255 are
  // 51, 102 and 153.
  scene.list.clearColour = Colour(0.2f, 0.4f, 0.6f, 1.0f);
  OverlayQuad quad;
  quad.rect = {0.0f, 0.0f, 16.0f, 8.0f};  // bottom-left corner
  quad.colour = Colour(1.0f, 1.0f, 0.0f, 1.0f);
  scene.list.overlay.push_back(quad);
  const Image image = RenderImage(ctx, scene.list);
  const Pixel clear = image.At(40, 20);
  EXPECT_NEAR(clear.r, 51, 1);
  EXPECT_NEAR(clear.g, 102, 1);
  EXPECT_NEAR(clear.b, 153, 1);
  // The quad is 8 pixels high from the bottom edge, so it fills image rows 56 to 63 and columns 0
  // to 15.
  const Pixel ui = image.At(4, 60);  // image rows run top-down
  EXPECT_EQ(ui.r, 255);
  EXPECT_EQ(ui.g, 255);
  EXPECT_EQ(ui.b, 0);
  EXPECT_EQ(image.At(4, 4).b, 153) << "the quad sits at the bottom, not the top";
}

TEST(GlRenderer, OverlayTexturesKeepTheirPictureUpright) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene;
  scene.list.cameras.clear();
  Image picture(2, 2);  // top row red, green; bottom row blue, white
  picture.Set(0, 0, Pixel{255, 0, 0, 255});
  picture.Set(1, 0, Pixel{0, 255, 0, 255});
  picture.Set(0, 1, Pixel{0, 0, 255, 255});
  picture.Set(1, 1, Pixel{255, 255, 255, 255});
  Texture texture("badge", picture, false);
  OverlayQuad quad;
  // Each texel fills a quarter of the screen, 32 by 32 pixels, and the sampled points lie towards
  // the outer corners, away from the borders between texels.
  quad.rect = {0.0f, 0.0f, 64.0f, 64.0f};
  quad.texture = &texture;
  quad.colour = Colour(1.0f, 1.0f, 1.0f, 0.5f);  // half transparent over the black clear
  scene.list.overlay.push_back(quad);
  const Image image = RenderImage(ctx, scene.list);
  EXPECT_NEAR(image.At(8, 8).r, 128, 2) << "top-left is the picture's top-left";
  EXPECT_NEAR(image.At(56, 8).g, 128, 2);
  EXPECT_NEAR(image.At(8, 56).b, 128, 2);
  EXPECT_NEAR(image.At(56, 56).g, 128, 2);
  // White also has green, so the green check alone would pass if the picture were upside down and
  // white came here; red at 0 rules that out.
  EXPECT_EQ(image.At(56, 8).r, 0);
}

// A texture drawn again after changes of regions uploads those regions only, and shows them in
// their place (rows of the picture from the top, as before); a change of the whole picture, or
// more changes than the texture remembers, uploads it whole again.
TEST(GlRenderer, AChangedRegionOfATextureIsUploadedAloneAndLandsInItsPlace) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene;
  scene.list.cameras.clear();
  Image picture(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) picture.Set(x, y, Pixel{0, 0, 255, 255});
  Texture texture("atlas", picture, false);
  OverlayQuad quad;
  quad.rect = {0.0f, 0.0f, 64.0f, 64.0f};  // 4 x 4 screen pixels per texel
  quad.texture = &texture;
  scene.list.overlay.push_back(quad);
  RenderImage(ctx, scene.list);
  // The first frame has to send the whole picture. The counters run on over the renderer's life,
  // so this copy is the baseline for the checks that follow.
  const GlTextureCache::Stats first = ctx.renderer->TextureUploads();
  EXPECT_EQ(first.regionUploads, 0u);

  // Red texels in columns 2..4, rows 1..2 from the top; then a green texel at (10, 12).
  std::vector<std::uint8_t> red(3 * 2 * 4, 0);
  // Sets the first and last byte of each four-byte texel, giving opaque red.
  for (std::size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
  // The rectangle is x, y, width, height, and the last argument is the length of a source row in
  // bytes: 3 texels of 4 bytes.
  texture.WriteRegion(PixelRect{2, 1, 3, 2}, red.data(), 3 * 4);
  const std::uint8_t green[4] = {0, 255, 0, 255};
  texture.WriteRegion(PixelRect{10, 12, 1, 1}, green, 4);
  const Image image = RenderImage(ctx, scene.list);
  const GlTextureCache::Stats after = ctx.renderer->TextureUploads();
  EXPECT_EQ(after.wholeUploads, first.wholeUploads);
  EXPECT_EQ(after.regionUploads, 2u);
  // Seven texels make 28 bytes. One rectangle around both regions would be 9 by 12 texels, or 432
  // bytes, and would fail here.
  EXPECT_EQ(after.bytesUploaded - first.bytesUploaded, (3u * 2u + 1u) * 4u) << "the two regions, nothing between";
  // Reads inside the 4 by 4 block of screen pixels that a texel covers: texel (2, 1) is read at
  // pixel (10, 6).
  auto texel = [&](int x, int y) { return image.At(x * 4 + 2, y * 4 + 2); };
  EXPECT_EQ(texel(2, 1).r, 255);
  EXPECT_EQ(texel(4, 2).r, 255);
  EXPECT_EQ(texel(10, 12).g, 255);
  EXPECT_EQ(texel(5, 1).b, 255) << "beside the region the picture is as it was";
  EXPECT_EQ(texel(2, 3).b, 255);
  // Counted from the bottom, row 1 would land on row 15 - 1 = 14, so this texel must still be
  // blue.
  EXPECT_EQ(texel(2, 14).b, 255) << "the region is counted from the top, not the bottom";

  RenderImage(ctx, scene.list);
  EXPECT_EQ(ctx.renderer->TextureUploads().bytesUploaded, after.bytesUploaded) << "nothing changed, nothing sent";

  // The loop includes kDepth itself, so it makes one write more than the log holds. That forces a
  // whole upload although every write touches the same texel.
  for (std::uint32_t i = 0; i <= PixelRegionLog::kDepth; ++i) texture.WriteRegion(PixelRect{0, 0, 1, 1}, green, 4);
  RenderImage(ctx, scene.list);
  EXPECT_EQ(ctx.renderer->TextureUploads().wholeUploads, first.wholeUploads + 1);
  // Replaces the picture and its size together, which no set of region uploads could express; the
  // count therefore rises by one more.
  texture.SetPixels(Image(8, 8));
  const Image cleared = RenderImage(ctx, scene.list);
  EXPECT_EQ(ctx.renderer->TextureUploads().wholeUploads, first.wholeUploads + 2);
  EXPECT_EQ(cleared.At(8, 8).b, 0) << "the new, smaller picture is transparent";
}

TEST(GlRenderer, AlphaMaterialsBlendOverWhatIsBehind) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene(6.0f);
  Material glass("glass", Colour(1.0f, 1.0f, 1.0f, 0.5f));
  glass.SetBlend(BlendMode::Alpha);
  // Unlit keeps the pane's white independent of the sun, so the result depends on the blend alone:
  // green is 0.5 × 255 + 0.5 × 0, about 128, while red stays 255 from both layers.
  glass.SetUnlit(true);
  scene.AddBox({0.0f, 0.0f, 3.0f}, &glass, 0.5f);  // submitted last, drawn after the opaque box
  const Pixel p = RenderImage(ctx, scene.list).At(32, 32);
  EXPECT_EQ(p.r, 255);
  EXPECT_NEAR(p.g, 128, 2);
  EXPECT_NEAR(p.b, 128, 2);
}

TEST(GlRenderer, ALaterCameraDrawsOverAnEarlierOne) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene(8.0f);
  // A weapon camera (depth 1, depth-only clear, weapon layer only) over the world camera.
  MaterialPtr green = std::make_shared<Material>("green", Colour(0.0f, 1.0f, 0.0f, 1.0f));
  scene.AddBox({0.0f, 0.0f, 2.0f}, green.get(), 0.5f);
  // Layers are bit numbers in a camera's mask, so layer 8 is matched by 1u << 8.
  scene.list.items.back().layer = 8;
  CameraView weapon = scene.list.cameras[0];
  weapon.depth = 1.0f;
  weapon.clear = CameraClear::DepthOnly;
  weapon.layers = 1u << 8;
  // The world camera must not see the green box itself, or the centre could turn green without the
  // weapon camera drawing anything. The weapon view was copied before this, and has its own mask.
  scene.list.cameras[0].layers = ~(1u << 8);
  // From here the weapon view is cameras[0] and the world view cameras[1]; the depth change
  // further down relies on that.
  scene.list.cameras.insert(scene.list.cameras.begin(), weapon);  // submission order is not drawing order
  Image image = RenderImage(ctx, scene.list);
  EXPECT_EQ(image.At(32, 32).g, 255) << "the weapon camera's box is drawn last";
  EXPECT_EQ(image.At(2, 2).b, 255) << "the world camera's clear survives a depth-only camera";
  // Swap the depths: the world camera now clears over the weapon.
  scene.list.cameras[0].depth = -1.0f;
  // The weapon camera now draws first, and the world camera's full clear wipes its green box
  // before the red one is drawn.
  image = RenderImage(ctx, scene.list, kSize, "_swapped");
  EXPECT_TRUE(IsRed(image.At(32, 32)));
}

TEST(GlRenderer, FogBlendsDistantSurfacesIntoTheFogColour) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene(20.0f);
  // At 60 degrees the distant face would be under 3 pixels wide; at 10 degrees it spans about 19,
  // so the centre pixel is well inside it.
  scene.list.cameras[0].fieldOfView = 10.0f;
  scene.list.environment.fog = Fog{true, Colour(1.0f, 1.0f, 1.0f, 1.0f), 5.0f, 15.0f};
  Pixel p = RenderImage(ctx, scene.list, kSize, "_full").At(32, 32);
  EXPECT_EQ(p.g, 255) << "beyond the fog's end only fog shows";
  // The share of fog is (19.5 - 5) / (34 - 5) = 0.5. White fog over red then leaves red at 255 and
  // lifts green to about 128.
  scene.list.environment.fog.end = 34.0f;  // the face at 19.5 units is half way
  p = RenderImage(ctx, scene.list, kSize, "_half").At(32, 32);
  EXPECT_NEAR(p.r, 255, 2);
  EXPECT_NEAR(p.g, 128, 3);
  scene.list.environment.fog.enabled = false;
  EXPECT_TRUE(IsRed(RenderImage(ctx, scene.list, kSize, "_off").At(32, 32)));
}

TEST(GlRenderer, PointLightsLightWithinTheirRangeOnly) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene;
  // With the sun dark, any light on the face comes from the point light, which is why an exact 0
  // can be expected once its range falls short.
  scene.list.environment.sun.intensity = 0.0f;
  scene.list.pointLights.push_back(PointLight{{0.0f, 0.0f, 1.5f}, Colour(1.0f), 1.0f, 10.0f});
  EXPECT_GT(RenderImage(ctx, scene.list, kSize, "_near").At(32, 32).r, 150);
  scene.list.pointLights[0].range = 0.9f;  // ends before the face at 1 unit
  EXPECT_EQ(RenderImage(ctx, scene.list, kSize, "_far").At(32, 32).r, 0);
}

TEST(GlRenderer, EmissionShowsWithoutLight) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene;
  scene.list.environment.sun.intensity = 0.0f;
  // The red base colour gets no light and adds nothing; what remains is the emission, 0.5 × 255 =
  // 127.5 in green.
  scene.red->SetColour(Material::kEmission, Colour(0.0f, 0.5f, 0.0f, 1.0f));
  const Pixel p = RenderImage(ctx, scene.list).At(32, 32);
  EXPECT_EQ(p.r, 0);
  EXPECT_NEAR(p.g, 128, 1);
}

TEST(GlRenderer, TheSunCastsAShadowUnderABox) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene;
  MeshPtr plane = std::make_shared<Mesh>("plane", Primitives::Plane({20.0f, 20.0f}));
  Material ground("ground", Colour(1.0f));
  // Looking straight down at a plane, with a box floating between it and the sun overhead.
  CameraView& camera = scene.list.cameras[0];
  camera.position = {0.0f, 10.0f, 0.0f};
  camera.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  scene.list.items[0].world = glm::translate(glm::mat4(1.0f), {2.0f, 2.0f, 0.0f});
  // The ground is a second draw item after the box, so items[0] below still means the box.
  scene.list.items.push_back(DrawItem{plane.get(), &ground, 0, glm::mat4(1.0f), 0, 0, true});
  scene.list.environment.sun.direction = {0.0f, -1.0f, 0.0f};
  scene.list.environment.ambient = Colour(0.25f, 0.25f, 0.25f, 1.0f);
  scene.list.environment.sun.castShadows = true;
  // Together with the ambient 0.25 this makes exactly 1, so lit white ground reads 255 and
  // shadowed ground 0.25 × 255, about 64.
  scene.list.environment.sun.intensity = 0.75f;
  const Image image = RenderImage(ctx, scene.list);
  // The box at x = 2 lies at the right of the picture; its shadow falls straight below it.
  // Find the box's columns and compare the ground beside it (lit) with the box's own pixels
  // turned off.
  scene.list.items[0].castShadows = true;
  scene.list.items[0].layer = 3;
  // The layer mask limits what this camera draws but not what casts shadows, so the ground under
  // the box comes into view with the shadow still on it.
  scene.list.cameras[0].layers = ~(1u << 3);  // hide the box from the camera, keep its shadow
  const Image shadowOnly = RenderImage(ctx, scene.list, kSize, "_hidden_caster");
  // The camera is 10 units above the ground, so 32 pixels span 10 × tan 30° = 5.77 units; x = 2
  // lies 11 pixels from the centre, at column 43.
  const int boxColumn = 32 + static_cast<int>(std::lround(2.0 / (10.0 * std::tan(glm::radians(30.0))) * 32.0));
  EXPECT_NEAR(shadowOnly.At(boxColumn, 32).r, 64, 4) << "ambient only in the shadow";
  EXPECT_NEAR(shadowOnly.At(10, 32).r, 255, 2) << "ambient plus sun beside it";
  // Taken from the first picture, where the box itself covers this column and would hide the
  // shadow.
  EXPECT_TRUE(IsRed(image.At(boxColumn, 32)));
}

TEST(GlRenderer, TheSkyGradientShowsTopAboveAndBottomBelow) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene;
  scene.list.items.clear();
  scene.list.cameras[0].clear = CameraClear::Sky;
  // The three colours run from top through horizon to bottom: blue, green, red. Each view below
  // can then be told by its strongest channel.
  scene.list.environment.sky = SkyGradient{Colour(0, 0, 1, 1), Colour(0, 1, 0, 1), Colour(1, 0, 0, 1)};
  scene.list.cameras[0].rotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));  // up
  Pixel p = RenderImage(ctx, scene.list, kSize, "_up").At(32, 32);
  EXPECT_GT(p.b, 250);
  scene.list.cameras[0].rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));  // down
  p = RenderImage(ctx, scene.list, kSize, "_down").At(32, 32);
  EXPECT_GT(p.r, 250);
  // The quaternion constructor takes w first, so this is no rotation. The picture has an even
  // number of rows, so the centre pixel lies half a pixel off the horizon and picks up a slight
  // tint.
  scene.list.cameras[0].rotation = glm::quat(1, 0, 0, 0);  // level
  p = RenderImage(ctx, scene.list, kSize, "_level").At(32, 32);
  EXPECT_GT(p.g, 200) << "the horizon colour, only just tinted off the horizon";
  EXPECT_LT(p.r, 60);
  EXPECT_LT(p.b, 60);
}

TEST(GlRenderer, ParticlesAndLinesDrawInFrontOfTheCamera) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene;
  scene.list.items.clear();
  scene.list.cameras[0].clearColour = Colour(0, 0, 0, 1);
  ParticleVertex particle{{-0.8f, 0.0f, 3.0f}, 0.6f, Colour(0.0f, 1.0f, 0.0f, 1.0f)};
  scene.list.AddParticles(&particle, 1, 0, BlendMode::Additive);
  scene.list.lines.push_back(
      LineSegment{{0.3f, -1.0f, 3.0f}, {0.3f, 1.0f, 3.0f}, 0.3f, Colour(1, 0, 0, 1), Colour(1, 0, 0, 1), 0});
  const Image image = RenderImage(ctx, scene.list);
  // At 3 units 32 pixels span 3 × tan 30° = 1.73 units, so x = -0.8 falls 15 pixels left, at
  // column 17, and the line at x = 0.3 falls 6 right, at column 38.
  const int particleX = 32 - static_cast<int>(std::lround(0.8 / (3.0 * std::tan(glm::radians(30.0))) * 32.0));
  const int lineX = 32 + static_cast<int>(std::lround(0.3 / (3.0 * std::tan(glm::radians(30.0))) * 32.0));
  EXPECT_GT(image.At(particleX, 32).g, 200);
  EXPECT_GT(image.At(lineX, 32).r, 150);
  EXPECT_EQ(image.At(lineX, 32).g, 0);
}

TEST(GlRenderer, BloomSpreadsBrightLightBeyondItsSurface) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  if (!ctx.renderer->HdrTargets()) GTEST_SKIP() << "8-bit scene target: no light above 1 to bloom";
  BoxScene scene(8.0f);
  scene.list.cameras[0].clearColour = Colour(0, 0, 0, 1);
  // Bloom needs light above 1, and an emission of 6 provides it in red alone.
  scene.red->SetColour(Material::kEmission, Colour(6.0f, 0.0f, 0.0f, 1.0f));
  scene.list.post.enabled = true;
  // The box reaches only about 4 pixels from the centre, so row 24 is above it. Post-processing is
  // on in both renders and only the bloom intensity differs between them.
  const Pixel without = RenderImage(ctx, scene.list, kSize, "_off").At(32, 24);
  scene.list.post.bloomIntensity = 1.0f;
  const Pixel with = RenderImage(ctx, scene.list, kSize, "_on").At(32, 24);
  EXPECT_EQ(without.r, 0) << "the pixel lies outside the box";
  EXPECT_GT(with.r, 20);
}

TEST(GlRenderer, DrawCallsCountedMatchTheHeadlessPlan) {
  GlTestContext ctx;
  SF_REQUIRE_GL(ctx);
  BoxScene scene;
  // Thirty more boxes with the same mesh and material must add instances, not draw calls; the box
  // with another material below adds the second camera batch.
  for (int i = 0; i < 30; ++i) scene.AddBox({static_cast<float>(i % 5) - 2.0f, static_cast<float>(i / 5) - 2.0f, 6.0f});
  Material other("other", Colour(0, 1, 0, 1));
  scene.AddBox({0.0f, 0.0f, 4.0f}, &other, 0.3f);
  scene.list.cameras[0].clear = CameraClear::Sky;
  scene.list.environment.sun.castShadows = true;
  scene.list.post.enabled = true;
  scene.list.post.bloomIntensity = 0.5f;
  OverlayQuad quad;
  quad.rect = {0, 0, 4, 4};
  scene.list.overlay.push_back(quad);
  NullRenderer headless;
  // The headless renderer plans the same list without GL. Its count is the reference, and the
  // fixed sum at the end guards against both renderers being wrong alike.
  const std::uint32_t planned = headless.Render(scene.list, kSize).stats.drawCalls;
  const FramePlan& drawn = ctx.renderer->Render(scene.list, kSize);
  EXPECT_EQ(drawn.stats.drawCalls, planned);
  // 1 shadow batch (one mesh; materials do not matter there), sky, 2 camera batches (two
  // materials), bright pass + 2 blurs + composite, 1 overlay run.
  EXPECT_EQ(planned, 1u + 1u + 2u + 4u + 1u);
}

TEST(GlRenderer, TheSameFrameRendersInAnOpenGlEs3Context) {
  GlTestContext ctx(GlApi::Gles30);
  SF_REQUIRE_GL(ctx);
  BoxScene scene;
  // Shadows, post-processing and bloom are switched on so that their passes also have to run in
  // this context, not just the plain scene pass.
  scene.list.environment.sun.castShadows = true;
  scene.list.post.enabled = true;
  scene.list.post.bloomIntensity = 0.5f;
  const Pixel centre = RenderImage(ctx, scene.list).At(32, 32);
  EXPECT_TRUE(IsRed(centre));
}

}  // namespace
}  // namespace engine
