// The glyph atlas: the raster sizes it keeps, the regions of its texture each new glyph marks
// changed, scaling text that rasterises nothing new after its first pass, and the bound on its
// size (full: emptied in the next frame; a glyph larger than the atlas is never drawn).
#include "UiFixture.h"

#include "engine/ui/Font.h"
#include "engine/ui/FontLocator.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/GlyphQuads.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine::testing {
namespace {

// A private font per test: an atlas of its own that starts empty.
std::shared_ptr<Font> FreshFont() {
  std::optional<std::string> path = FindSystemFontPath();
  if (!path) return nullptr;
  return Font::Load(*path).font;
}

// Where an entry's bitmap lies in the atlas texture, in pixels.
PixelRect TexelsOf(const GlyphAtlas& atlas, const GlyphAtlas::Entry& entry) {
  const Vec2 extent(static_cast<float>(atlas.texture().width()), static_cast<float>(atlas.texture().height()));
  const Vec2 topLeft = glm::round(entry.uvTopLeft * extent);
  return PixelRect{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(entry.size.x),
                   static_cast<int>(entry.size.y)};
}

TEST(GlyphAtlas, SmallSizesAreRasterisedAsAskedAndLargerOnesOnAFixedLadderAtOrAboveThem) {
  const struct {
    int asked;
    int raster;
  } cases[] = {{-3, 1},  {0, 1},   {1, 1},    {13, 13},   {47, 47},   {48, 48},   {49, 57},  {57, 57},
               {58, 68}, {96, 96}, {97, 114}, {134, 136}, {500, 512}, {512, 512}, {900, 512}};
  for (const auto& c : cases) EXPECT_EQ(GlyphAtlas::RasterSize(c.asked), c.raster) << c.asked;
  for (int size = GlyphAtlas::kExactSizes + 1; size <= GlyphAtlas::kMaxPixelSize; ++size) {
    const int raster = GlyphAtlas::RasterSize(size);
    ASSERT_GE(raster, size);
    ASSERT_LE(raster, size * 1.2f) << "drawn at most about 16% below its raster size";
    ASSERT_EQ(GlyphAtlas::RasterSize(raster), raster);
  }
}

TEST(GlyphAtlas, EachNewGlyphMarksOnlyItsOwnRegionChangedAndACachedOneNothing) {
  std::shared_ptr<Font> font = FreshFont();
  ASSERT_TRUE(font);
  GlyphAtlas& atlas = font->atlas();
  const UiTexture& texture = atlas.texture();
  std::uint32_t seen = texture.version();
  PixelRect together;
  for (char32_t c : {U'R', U'o', U'u'}) {
    const std::uint32_t before = texture.version();
    const GlyphAtlas::Entry entry = atlas.Get(c, 70);
    ASSERT_GT(entry.size.x, 0.0f);
    EXPECT_EQ(entry.rasterSize, 81);
    EXPECT_EQ(texture.ChangedSince(before), TexelsOf(atlas, entry));
    together = together.United(TexelsOf(atlas, entry));
  }
  EXPECT_EQ(texture.ChangedSince(seen), together) << "a copy three glyphs behind copies the three";
  seen = texture.version();
  atlas.Get(U'R', 70);
  atlas.Get(U'R', 80);  // the same raster size
  atlas.Get(U' ', 20);  // nothing to draw
  EXPECT_EQ(texture.version(), seen);
  EXPECT_EQ(texture.ChangedSince(seen), PixelRect{});

  // Regrowing moves every glyph: older copies must take the whole texture.
  for (int size = 100; atlas.generation() == 0 && size < 512; size += 20)
    for (char32_t c = U'A'; c <= U'Z'; ++c) atlas.Get(c, size);
  ASSERT_GE(atlas.generation(), 1u);
  EXPECT_EQ(texture.ChangedSince(seen), std::nullopt);
}

TEST_F(UiTest, AScalingCaptionRasterisesAndChangesNothingOnceItsSizesHaveBeenSeen) {
  std::shared_ptr<Font> font = FreshFont();
  ASSERT_TRUE(font);
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& box = MakeBox("caption", canvas.gameObject(), Vec2(0.0f, 40.0f), Vec2(700.0f, 140.0f));
  Text& text = box.gameObject().AddComponent<Text>();
  text.SetFont(font);
  text.SetFontSize(96.0f);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetHorizontalOverflow(HorizontalOverflow::Overflow);
  text.SetText("Round 1");
  auto pass = [&] {
    for (float scale = 1.4f; scale > 0.6f; scale -= 0.01f) {
      box.transform().SetLocalScale(Vec3(scale));
      Frames();
    }
  };
  pass();
  const int glyphs = font->atlas().glyphCount();
  const std::uint32_t version = font->atlas().texture().version();
  EXPECT_LE(glyphs, 7 * 5) << "seven glyphs (a space too) at each raster size from 58 to 134 pixels";
  pass();
  EXPECT_EQ(font->atlas().glyphCount(), glyphs);
  EXPECT_EQ(font->atlas().texture().version(), version);
}

// A caption prepared for the scales it will pass through has every glyph made at its first
// drawing: scaling it within that range afterwards rasterises and changes nothing, also under a
// canvas that is itself scaled.
TEST_F(UiTest, ACaptionPreparedForItsScalesRasterisesNothingWhileItScales) {
  for (float parentScale : {1.0f, 0.75f}) {
    SCOPED_TRACE(parentScale);
    std::shared_ptr<Font> font = FreshFont();
    ASSERT_TRUE(font);
    Canvas& canvas = MakeCanvas("canvas");
    RectTransform& holder = MakeBox("holder", canvas.gameObject(), Vec2(0.0f), Vec2(900.0f, 300.0f));
    holder.transform().SetLocalScale(Vec3(parentScale));
    RectTransform& box = MakeBox("caption", holder.gameObject(), Vec2(0.0f, 40.0f), Vec2(700.0f, 140.0f));
    Text& text = box.gameObject().AddComponent<Text>();
    text.SetFont(font);
    text.SetFontSize(96.0f);
    text.SetAlignment(TextAnchor::MiddleCenter);
    text.SetHorizontalOverflow(HorizontalOverflow::Overflow);
    text.SetText("Round 12");
    box.transform().SetLocalScale(Vec3(1.4f));
    text.PrepareScales(0.6f, 1.4f);
    Frames();
    const int glyphs = font->atlas().glyphCount();
    const std::uint32_t version = font->atlas().texture().version();
    for (float scale = 1.4f; scale >= 0.6f; scale -= 0.005f) {
      box.transform().SetLocalScale(Vec3(scale));
      Frames();
    }
    EXPECT_EQ(font->atlas().glyphCount(), glyphs);
    EXPECT_EQ(font->atlas().texture().version(), version);
    world.Destroy(&canvas.gameObject());
    Frames();
  }
}

// The raster sizes made for a range of pixel sizes: each the atlas keeps between the two ends,
// the ends in either order, and nothing outside.
TEST(GlyphAtlas, PreparingASizeRangeMakesEachRasterSizeInItOnce) {
  std::shared_ptr<Font> font = FreshFont();
  ASSERT_TRUE(font);
  TextLayout layout;
  TextStyle style;
  style.fontSize = 20.0f;
  style.horizontalOverflow = HorizontalOverflow::Overflow;
  layout.Build(*font, "ab", style, Vec2(400.0f, 100.0f));
  ASSERT_EQ(layout.glyphs().size(), 2u);
  const struct {
    float from, to;
    int rasterSizes;
  } cases[] = {{100.0f, 50.0f, 5}, {50.0f, 100.0f, 5}, {40.0f, 48.0f, 9},
               {96.0f, 96.0f, 1},  {-5.0f, 1.0f, 1},   {600.0f, 9000.0f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << ".." << c.to);
    std::shared_ptr<Font> fresh = FreshFont();
    PrepareGlyphSizes(*fresh, layout, c.from, c.to);
    EXPECT_EQ(fresh->atlas().glyphCount(), 2 * c.rasterSizes);
  }
}

TEST(GlyphAtlas, AFullAtlasNeverGrowsPastItsBoundAndIsEmptiedInTheNextFrame) {
  std::shared_ptr<Font> font = FreshFont();
  ASSERT_TRUE(font);
  Quiet quiet;
  GlyphAtlas atlas(*font, 64, 128);
  GlyphAtlas::NewFrame();
  int drawn = 0;
  char32_t missed = 0;
  for (char32_t c = U'A'; c <= U'Z' && !missed; ++c) {
    if (atlas.Get(c, 40).size.x > 0.0f) ++drawn;
    else missed = c;
  }
  ASSERT_NE(missed, 0u) << "26 capitals at 40 px cannot fit in 128 x 128";
  EXPECT_EQ(atlas.texture().width(), 128) << "grown from 64 to its bound, no further";
  EXPECT_GT(drawn, 4);
  // Until the frame ends, what is cached stays drawn where it is and the missed glyph is not.
  const GlyphAtlas::Entry first = atlas.Get(U'A', 40);
  const Vec2 white = atlas.whiteUv();
  EXPECT_EQ(atlas.Get(missed, 40).size, Vec2(0.0f));
  EXPECT_EQ(atlas.Get(U'A', 40).uvTopLeft, first.uvTopLeft);
  EXPECT_EQ(atlas.resets(), 0);

  GlyphAtlas::NewFrame();
  const GlyphAtlas::Entry again = atlas.Get(missed, 40);
  EXPECT_GT(again.size.x, 0.0f);
  EXPECT_EQ(atlas.resets(), 1);
  EXPECT_EQ(atlas.glyphCount(), 1) << "every older glyph was forgotten";
  EXPECT_EQ(atlas.texture().width(), 128);
  EXPECT_EQ(atlas.whiteUv(), white);
  EXPECT_EQ(atlas.texture().ChangedSince(atlas.texture().version() - 1), TexelsOf(atlas, again));
}

TEST(GlyphAtlas, AGlyphLargerThanTheWholeAtlasIsNeverDrawnAndEmptiesNothing) {
  std::shared_ptr<Font> font = FreshFont();
  ASSERT_TRUE(font);
  Quiet quiet;
  GlyphAtlas atlas(*font, 64, 64);
  atlas.Get(U'a', 20);
  EXPECT_EQ(atlas.Get(U'W', 300).size, Vec2(0.0f));
  GlyphAtlas::NewFrame();
  EXPECT_EQ(atlas.Get(U'W', 300).size, Vec2(0.0f));
  EXPECT_GT(atlas.Get(U'a', 20).size.x, 0.0f);
  EXPECT_EQ(atlas.resets(), 0);
}

}  // namespace
}  // namespace engine::testing
