// The UI on the program's renderer and devices: overlay quads and in-world labels through a
// render system (headless and offscreen GL pixels), and device input reaching widgets.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "ExactText.h"
#include "UiFixture.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/WorldTextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInputFeed.h"
#include "engine/ui/UiRenderBridge.h"
#include "tests/engine/render/DriverLeakScope.h"

namespace engine::testing {
namespace {

class BridgeTest : public UiTest {
 protected:
  BridgeTest() { RegisterRenderTypes(registry); }
  ~BridgeTest() override {
    bridge.reset();
    render.reset();
    leaks.reset();
  }
  // An offscreen GL render system; false when this machine cannot make a GL context.
  bool UseOffscreen(glm::ivec2 size) {
    leaks = std::make_unique<engine::test::DriverLeakScope>();
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = size.x;
    settings.height = size.y;
    RenderSystem::Created created = RenderSystem::CreateWindowed(world, settings);
    error = created.error;
    render = std::move(created.system);
    if (render) bridge = std::make_unique<UiRenderBridge>(ui, *render);
    return render != nullptr;
  }
  void UseHeadless(glm::ivec2 size) {
    render = RenderSystem::CreateHeadless(world, size);
    bridge = std::make_unique<UiRenderBridge>(ui, *render);
  }
  // A menu: a dark 200 x 120 panel in the middle, a title, and a red badge turned by 45 degrees.
  void BuildMenu() {
    Canvas& canvas = MakeCanvas("canvas");
    UiImage& panel = MakeImage("panel", canvas.gameObject(), Vec2(0.0f), Vec2(200.0f, 120.0f));
    panel.SetColor(Color{0.1f, 0.2f, 0.6f, 1.0f});
    RectTransform& title = MakeBox("title", panel.gameObject(), Vec2(0.0f, 30.0f), Vec2(180.0f, 40.0f));
    Text& text = title.gameObject().AddComponent<Text>();
    text.SetText("Squadfall");
    text.SetFontSize(28.0f);
    text.SetAlignment(TextAnchor::MiddleCenter);
    badge = &MakeImage("badge", panel.gameObject(), Vec2(0.0f, -30.0f), Vec2(40.0f));
    badge->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
    badge->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, 45.0f));
  }
  void Save(const std::string& name) {
    const char* dir = std::getenv("SF_UI_SCREENSHOT_DIR");
    if (dir) {
      EXPECT_EQ(render->WriteScreenshot(std::string(dir) + "/" + name), std::nullopt);
    }
  }

  std::unique_ptr<engine::test::DriverLeakScope> leaks;
  std::unique_ptr<RenderSystem> render;
  std::unique_ptr<UiRenderBridge> bridge;
  std::string error;
  UiImage* badge = nullptr;
};

TEST_F(BridgeTest, TheDrawDataBecomesOverlayQuadsAtTheRenderSize) {
  UseHeadless({320, 200});
  BuildMenu();
  Frames(1);
  EXPECT_EQ(ui.screenSize(), Vec2(320.0f, 200.0f));
  const std::vector<OverlayQuad>& overlay = render->LastFrame().overlay;
  ASSERT_EQ(overlay.size(), ui.drawList().size());
  for (std::size_t i = 0; i < overlay.size(); ++i) {
    EXPECT_TRUE(overlay[i].useCorners);
    EXPECT_EQ(overlay[i].corners[2], ui.drawList().quads()[i].position[2]);
    EXPECT_FLOAT_EQ(overlay[i].cornerUv[1].y, 1.0f - ui.drawList().quads()[i].uv[1].y);
  }
  EXPECT_EQ(bridge->cachedTextureCount(), 1);  // boxes and glyphs share the font's atlas
  EXPECT_EQ(render->Stats().drawCalls >= 1u, true);
  render->SetRenderSize({640, 400});
  Frames(2);
  EXPECT_EQ(ui.screenSize(), Vec2(640.0f, 400.0f));
}

TEST_F(BridgeTest, OffscreenPixelsShowImagesTextRotationAndLabelsUnderTheUi) {
  if (!UseOffscreen({320, 200})) GTEST_SKIP() << "no GL context can be made: " << error;
  BuildMenu();
  GameObject& cameraObject = world.CreateObject("camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.isMain = true;
  camera.clear = CameraClear::SolidColour;
  camera.background = Color{0.0f, 0.0f, 0.0f, 1.0f};
  GameObject& ammo = world.CreateObject("ammo");
  ammo.transform().SetPosition(Vec3(-2.2f, -1.3f, 3.0f));  // bottom-left corner, off the panel
  WorldTextLabel& label = ammo.AddComponent<WorldTextLabel>();
  label.text = "30";
  label.height = 0.4f;
  Frames(2);
  Save("ui_offscreen.png");
  std::optional<engine::Image> image = render->renderer().ReadPixels();
  ASSERT_TRUE(image);
  auto at = [&](int x, int yFromBottom) { return image->At(x, image->Height() - 1 - yFromBottom); };
  EXPECT_NEAR(at(70, 50).b, 153, 6);  // the panel: 0.6 blue
  const engine::Pixel badgeCentre = at(160, 70);
  EXPECT_EQ(badgeCentre.r, 255);
  EXPECT_EQ(badgeCentre.g, 0);
  // The badge is a diamond: its bounding box's corner shows the panel, its tip is red.
  EXPECT_NEAR(at(160 - 18, 70 - 18).b, 153, 6);
  EXPECT_EQ(at(160, 70 + 24).r, 255);
  // White glyph ink in the title's box.
  int ink = 0;
  for (int y = 110; y < 150; ++y)
    for (int x = 70; x < 250; ++x) ink += at(x, y).r > 200 && at(x, y).b > 200 ? 1 : 0;
  EXPECT_GT(ink, 200);
  // The label's white digits sit in the black margin below and left of the panel.
  int labelInk = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) labelInk += at(x, y).r > 200 && at(x, y).g > 200 ? 1 : 0;
  EXPECT_GT(labelInk, 10);
  // A label under the panel is covered by it.
  ammo.transform().SetPosition(Vec3(0.0f, 0.0f, 3.0f));
  label.text = "99";
  Frames(1);
  EXPECT_GT(render->LastFrame().overlay.size(), ui.drawList().size());  // the label is drawn
  image.reset();
  image.emplace(*render->renderer().ReadPixels());
  int covered = 0;
  for (int y = 85; y < 108; ++y)
    for (int x = 120; x < 200; ++x) covered += at(x, y).r > 200 && at(x, y).g > 200 && at(x, y).b > 200 ? 1 : 0;
  EXPECT_EQ(covered, 0) << "the label must not draw over the UI";
}

// Offscreen GL pixels of text at many sizes against the reference drawing (each glyph
// rasterised at exactly its size): the same pixels up to the sizes rasterised as asked, and above
// them (glyphs scaled down from the nearest raster size, filtered) the same ink box to a pixel or
// two, the same amount of ink and little difference pixel by pixel.
TEST_F(BridgeTest, OffscreenTextAtManySizesDrawsAsEachGlyphRasterisedAtItsOwnSize) {
  if (!UseOffscreen({900, 300})) GTEST_SKIP() << "no GL context can be made: " << error;
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& box = MakeBox("caption", canvas.gameObject(), Vec2(0.0f), Vec2(880.0f, 280.0f));
  Text& text = box.gameObject().AddComponent<Text>();
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetHorizontalOverflow(HorizontalOverflow::Overflow);
  text.SetColor(Color{1.0f, 1.0f, 1.0f, 1.0f});
  for (int size : {9, 14, 23, 37, 48, 49, 53, 61, 77, 96, 97, 113, 130, 171}) {
    SCOPED_TRACE(size);
    text.SetText(size < 100 ? "Round 1 FIGHT! gy" : "Round 1");
    text.SetFontSize(static_cast<float>(size));
    Frames(1);
    Save("text_gl_" + std::to_string(size) + ".png");
    std::optional<engine::Image> image = render->renderer().ReadPixels();
    ASSERT_TRUE(image);
    Coverage drawn(900, 300), exact(900, 300);
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 900; ++x) drawn.At(x, y) = image->At(x, image->Height() - 1 - y).r / 255.0f;
    const UiNode node = UiNode::Of(box.gameObject());
    DrawExact(*text.font(), text.layout(), size, node.ToScreen(node.rect.min), exact);
    const Coverage::Box a = drawn.Ink(), b = exact.Ink();
    ASSERT_GT(b.maxX, b.minX);
    if (size <= GlyphAtlas::kExactSizes) {
      EXPECT_LT(MeanDifference(drawn, exact), 0.01f);
      EXPECT_EQ(std::tie(a.minX, a.minY, a.maxX, a.maxY), std::tie(b.minX, b.minY, b.maxX, b.maxY));
      continue;
    }
    EXPECT_NEAR(a.minX, b.minX, 2);
    EXPECT_NEAR(a.maxX, b.maxX, 2);
    EXPECT_NEAR(a.minY, b.minY, 2);
    EXPECT_NEAR(a.maxY, b.maxY, 2);
    EXPECT_NEAR(drawn.Sum() / exact.Sum(), 1.0f, 0.03f);
    EXPECT_LT(MeanDifference(drawn, exact), 0.06f);
  }
}

// A glyph added to the atlas after the first frame is copied into the render texture alone, and
// text that only changes its scale copies nothing once its raster sizes have been seen.
TEST_F(BridgeTest, OnlyNewGlyphsAreCopiedToTheRendererAndScalingTextCopiesNothingMore) {
  if (!UseOffscreen({640, 400})) GTEST_SKIP() << "no GL context can be made: " << error;
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& box = MakeBox("caption", canvas.gameObject(), Vec2(0.0f), Vec2(600.0f, 140.0f));
  Text& text = box.gameObject().AddComponent<Text>();
  text.SetFont(Font::Load(Font::Default()->name()).font);  // an atlas that starts empty
  text.SetFontSize(40.0f);
  text.SetText("Round 1");
  Frames(2);
  const GlyphAtlas& atlas = text.font()->atlas();
  const std::uint64_t whole = static_cast<std::uint64_t>(atlas.texture().width()) * atlas.texture().height() * 4u;
  EXPECT_EQ(bridge->copiedBytes(), whole) << "the first use copies the whole atlas";
  text.SetText("Round 2");
  Frames(1);
  const std::uint64_t glyph = bridge->copiedBytes() - whole;
  EXPECT_GT(glyph, 0u);
  EXPECT_LT(glyph, 40u * 40u * 4u) << "one glyph's region, not the atlas";
  auto pass = [&] {
    for (float scale = 1.4f; scale > 0.6f; scale -= 0.02f) {
      box.transform().SetLocalScale(Vec3(scale));
      Frames(1);
    }
  };
  pass();
  const std::uint64_t afterFirstPass = bridge->copiedBytes();
  pass();
  EXPECT_EQ(bridge->copiedBytes(), afterFirstPass);
}

TEST_F(BridgeTest, HeadlessCopiesNoAtlasPixels) {
  UseHeadless({640, 400});
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& box = MakeBox("caption", canvas.gameObject(), Vec2(0.0f), Vec2(600.0f, 140.0f));
  Text& text = box.gameObject().AddComponent<Text>();
  text.SetFont(Font::Load(Font::Default()->name()).font);
  text.SetFontSize(40.0f);
  text.SetText("Round 1");
  Frames(1);
  EXPECT_GT(ui.drawList().size(), 0u);
  for (float scale = 1.4f; scale > 0.6f; scale -= 0.1f) {
    box.transform().SetLocalScale(Vec3(scale));
    text.SetText("Round " + std::to_string(static_cast<int>(scale * 10.0f)));
    Frames(1);
  }
  EXPECT_EQ(bridge->copiedBytes(), 0u) << "nothing samples a headless texture";
  EXPECT_EQ(bridge->cachedTextureCount(), 1) << "the atlas still has its stand-in";
}

TEST_F(BridgeTest, DeviceInputClicksAndNavigatesWidgets) {
  InputService input(world, nullptr);
  UiInputFeed feed(ui, input);
  MakeRouter();
  Canvas& canvas = MakeCanvas("canvas");
  Button& play = MakeImage("play", canvas.gameObject(), Vec2(0.0f, 50.0f), Vec2(100.0f, 40.0f))
                     .gameObject()
                     .AddComponent<Button>();
  Button& quit = MakeImage("quit", canvas.gameObject(), Vec2(0.0f, -50.0f), Vec2(100.0f, 40.0f))
                     .gameObject()
                     .AddComponent<Button>();
  int plays = 0, quits = 0;
  engine::Connection listening = play.onClick().Connect([&] { ++plays; });
  engine::Connection listening2 = quit.onClick().Connect([&] { ++quits; });

  input.QueueEvent(InputEvent::MouseMotionEvent(400.0f, 350.0f, 0.0f, 0.0f));
  input.QueueEvent(InputEvent::MouseButtonEvent(0, true));
  Frames(1);
  EXPECT_EQ(play.state(), SelectionState::Pressed);
  input.QueueEvent(InputEvent::MouseButtonEvent(0, false));
  Frames(1);
  EXPECT_EQ(plays, 1);
  EXPECT_TRUE(play.isSelected());

  input.QueueEvent(InputEvent::KeyEvent(SDL_SCANCODE_DOWN, true));
  input.QueueEvent(InputEvent::KeyEvent(SDL_SCANCODE_DOWN, false));
  Frames(1);
  EXPECT_TRUE(quit.isSelected());
  input.QueueEvent(InputEvent::GamepadConnectedEvent(0, true));
  input.QueueEvent(InputEvent::GamepadButtonEvent(0, SDL_CONTROLLER_BUTTON_DPAD_UP, true));
  Frames(1);
  EXPECT_TRUE(play.isSelected());
  input.QueueEvent(InputEvent::GamepadButtonEvent(0, SDL_CONTROLLER_BUTTON_A, true));
  Frames(1);
  EXPECT_EQ(plays, 2);
  input.QueueEvent(InputEvent::GamepadAxisEvent(0, SDL_CONTROLLER_AXIS_LEFTY, 0.9f));  // stick down
  Frames(1);
  EXPECT_TRUE(quit.isSelected());
  input.QueueEvent(InputEvent::KeyEvent(SDL_SCANCODE_RETURN, true));
  Frames(1);
  EXPECT_EQ(quits, 1);
  Frames(3);  // nothing held anew: no more clicks
  EXPECT_EQ(plays, 2);
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace engine::testing
