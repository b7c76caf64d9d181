// The screens on the program's renderer: each screen drawn by offscreen OpenGL matches what the
// UI's draw data gives through the CPU rasteriser, pixel for pixel up to filtering. Skipped
// where no GL context can be made. SF_SCREENS_SCREENSHOT_DIR=DIR writes the GL frames as PNGs.
#include <cstdlib>

#include "ScreensFixture.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRenderBridge.h"
#include "tests/engine/render/DriverLeakScope.h"
#include "tests/engine/ui/SoftwareRaster.h"

namespace engine::testing {
namespace {

class ScreenRenderTest : public ScreensTest {
 protected:
  ScreenRenderTest() { RegisterRenderTypes(registry); }
  ~ScreenRenderTest() override {
    bridge.reset();
    render.reset();
  }
  bool UseOffscreen(glm::ivec2 size) {
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = size.x;
    settings.height = size.y;
    RenderSystem::Created created = RenderSystem::CreateWindowed(world, settings);
    error = created.error;
    render = std::move(created.system);
    if (!render) return false;
    world.SetHeadless(false);
    bridge = std::make_unique<UiRenderBridge>(ui, *render);
    return true;
  }
  // The share of pixels where the GL frame and the CPU picture of the draw data agree.
  double Agreement() {
    std::optional<Image> image = render->renderer().ReadPixels();
    EXPECT_TRUE(image);
    if (!image) return 0.0;
    Picture picture(image->Width(), image->Height());
    Rasterize(ui.drawList(), picture);
    int same = 0;
    for (int y = 0; y < image->Height(); ++y)
      for (int x = 0; x < image->Width(); ++x) {
        const Pixel gl = image->At(x, image->Height() - 1 - y);
        const Color cpu = picture.At(x, y);
        auto close = [](std::uint8_t a, float b) { return std::abs(a - b * 255.0f) <= 24.0f; };
        same += close(gl.r, cpu.r) && close(gl.g, cpu.g) && close(gl.b, cpu.b) ? 1 : 0;
      }
    return static_cast<double>(same) / (image->Width() * image->Height());
  }
  void Save(const std::string& name) {
    if (const char* dirName = std::getenv("SF_SCREENS_SCREENSHOT_DIR")) {
      EXPECT_EQ(render->WriteScreenshot(std::string(dirName) + "/" + name), std::nullopt);
    }
  }

  engine::test::DriverLeakScope leaks;
  std::unique_ptr<RenderSystem> render;
  std::unique_ptr<UiRenderBridge> bridge;
  std::string error;
};

TEST_F(ScreenRenderTest, each_screen_drawn_offscreen_matches_its_draw_data) {
  if (!UseOffscreen({1280, 720})) GTEST_SKIP() << "no GL context can be made: " << error;
  hub->games().SubmitScore("Facility", 12, {});
  hub->games().UnlockAchievement("MasterSimulation");
  auto check = [this](const char* name) {
    Frames(2);
    EXPECT_GT(Agreement(), 0.97) << name;
    Save(std::string("gl_") + name + ".png");
  };

  hub->games().ShowLeaderboards();
  check("leaderboards");
  hub->games().ShowAchievements();
  check("achievements");
  screens->Back();
  OpenReview();
  screens->review().Rate(3);
  check("review");
  screens->Back();
  ReadyAdverts(true);
  hub->ads().Show();
  check("advert");
}

}  // namespace
}  // namespace engine::testing
