#include "engine/render/GlRenderer.h"

#include "tests/engine/render/GlTestContext.h"
#include "tests/engine/render/TestScenes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

using test::BoxScene;
using test::GlTestContext;

Image RenderImage(GlTestContext& ctx, const RenderList& list, glm::ivec2 size = {64, 64}) {
  ctx.renderer->Render(list, size);
  std::optional<Image> image = ctx.renderer->ReadPixels();
  EXPECT_TRUE(image.has_value());
  if (const char* dir = std::getenv("SF_RENDER_TEST_PNG_DIR")) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string error;
    image->WritePng(std::string(dir) + "/" + info->name() + ".png", &error);
  }
  return image.value_or(Image(1, 1));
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
  const Pixel corner = image.At(1, 1);
  EXPECT_EQ(corner.b, 255) << "the camera's clear colour shows around the box";
}

}  // namespace
}  // namespace engine
