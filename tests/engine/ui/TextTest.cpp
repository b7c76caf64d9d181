// Text: the system font, wrapping, alignment and truncation metrics, UTF-8, the glyph atlas
// cache and its regrowth, and font loading errors.
#include "UiFixture.h"

#include <fstream>

#include "engine/ui/Font.h"
#include "engine/ui/FontLocator.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace engine::testing {
namespace {

// Lays strings out with the installed system font and compares the result with widths and metrics
// measured from that same font, so few expectations rest on fixed pixel sizes. The fixture's tests
// share `font`, taken from Font::Default(), and use Width to size a box that is just wide enough
// or too narrow for a given line. Glyph caching is checked on a separately loaded font and load
// errors on file paths alone. The last test goes through a Text component on a canvas instead of
// calling TextLayout directly.
class TextTest : public ::testing::Test {
 protected:
  TextTest() : font(Font::Default()) {}
  // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can dereference
  // `font` without checking it again.
  void SetUp() override { ASSERT_TRUE(font) << "no system font (fonts-dejavu-core)"; }
  // Width of `text` on one line.
  float Width(const std::string& text, float size = 20.0f) {
    TextLayout measure;
    TextStyle style;
    style.fontSize = size;
    // Both overflow modes are needed: the box below has zero size, and with them the line is
    // neither wrapped nor dropped, so size().x is its natural width.
    style.horizontalOverflow = HorizontalOverflow::Overflow;
    style.verticalOverflow = VerticalOverflow::Overflow;
    measure.Build(*font, text, style, Vec2(0.0f));
    return measure.size().x;
  }
  std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines;
    for (int i = 0; i < static_cast<int>(layout.lines().size()); ++i) lines.push_back(layout.LineText(i));
    return lines;
  }
  std::shared_ptr<Font> font;
};

TEST_F(TextTest, TheSystemFontIsFoundAndHasSaneMetrics) {
  std::optional<std::string> path = FindSystemFontPath();
  ASSERT_TRUE(path);
  EXPECT_NE(path->find("DejaVuSans"), std::string::npos);
  EXPECT_GT(font->Ascent(20.0f), 10.0f);
  EXPECT_LT(font->Descent(20.0f), 0.0f);
  // Descent is negative, so subtracting it adds the part below the baseline. The 2 px tolerance
  // leaves room for a small gap between lines.
  EXPECT_NEAR(font->LineHeight(20.0f), font->Ascent(20.0f) - font->Descent(20.0f), 2.0f);
  EXPECT_NEAR(font->LineHeight(40.0f), 2.0f * font->LineHeight(20.0f), 1e-4f);
  EXPECT_GT(font->Advance(U'W', 20.0f), font->Advance(U'i', 20.0f));
  EXPECT_TRUE(font->HasGlyph(U'é'));
}

TEST_F(TextTest, WrappingBreaksAtSpacesAndInsideWordsTooLongForALine) {
  TextStyle style;
  style.fontSize = 20.0f;
  style.verticalOverflow = VerticalOverflow::Overflow;
  TextLayout layout;
  // Wide enough for either expected line with 1 px to spare; the assertion after it makes sure a
  // third word would not fit on the first line.
  const float fits = std::max(Width("the quick"), Width("brown fox")) + 1.0f;
  ASSERT_LT(fits, Width("the quick brown"));
  layout.Build(*font, "the quick brown fox", style, Vec2(fits, 100.0f));
  EXPECT_THAT(Lines(layout), ::testing::ElementsAre("the quick", "brown fox"));
  EXPECT_NEAR(layout.lines()[0].width, Width("the quick"), 1e-3f);  // the space it broke at does not count

  // Half a pixel of slack lets four letters fit but not a fifth, so a word without spaces is cut
  // wherever the box ends.
  layout.Build(*font, "abcdefghij", style, Vec2(Width("abcd") + 0.5f, 100.0f));
  EXPECT_THAT(Lines(layout), ::testing::ElementsAre("abcd", "efgh", "ij"));

  // The empty line between two newlines must survive as a line of its own, and trailing spaces
  // stay in the line's text though not in its width.
  layout.Build(*font, "one\n\nthree   ", style, Vec2(1000.0f, 100.0f));
  EXPECT_THAT(Lines(layout), ::testing::ElementsAre("one", "", "three   "));
  EXPECT_NEAR(layout.lines()[2].width, Width("three"), 1e-3f);  // trailing spaces do not count

  style.horizontalOverflow = HorizontalOverflow::Overflow;
  layout.Build(*font, "the quick brown fox", style, Vec2(fits, 100.0f));
  EXPECT_EQ(layout.lines().size(), 1u);
}

// One anchor with the indices of its expected position: `column` picks from the test's `left`
// array and `row` from its `top` array.
struct AlignCase {
  TextAnchor anchor;
  int column;  // 0 left, 1 centre, 2 right
  int row;     // 0 upper, 1 middle, 2 lower
};

TEST_F(TextTest, AlignmentPlacesTheLineBlockInTheRectangle) {
  const Vec2 rect(300.0f, 200.0f);
  const float size = 20.0f;
  const float width = Width("Hi", size);
  const float ascent = font->Ascent(size);
  const float height = ascent - font->Descent(size);
  const AlignCase cases[] = {
      {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
      {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
      {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2},
  };
  for (const AlignCase& c : cases) {
    TextStyle style;
    style.fontSize = size;
    style.alignment = c.anchor;
    TextLayout layout;
    layout.Build(*font, "Hi", style, rect);
    ASSERT_EQ(layout.lines().size(), 1u);
    // The spare width goes wholly to the right, half to each side, or wholly to the left of the
    // line.
    const float left[] = {0.0f, (rect.x - width) * 0.5f, rect.x - width};
    // Y runs upwards from the rectangle's bottom, and these are heights of the block's top. For a
    // block 24 high in the 200 high box, the middle row gives (200 + 24) / 2 = 112, leaving 88
    // above and below.
    const float top[] = {rect.y, (rect.y + height) * 0.5f, height};
    EXPECT_NEAR(layout.lines()[0].left, left[c.column], 1e-3f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(layout.lines()[0].baseline, top[c.row] - ascent, 1e-3f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(layout.glyphs()[0].pen.x, left[c.column], 1e-3f);
  }
}

TEST_F(TextTest, TruncationDropsLinesThatDoNotFitAndLineSpacingScalesTheirDistance) {
  TextStyle style;
  style.fontSize = 20.0f;
  const float line = font->LineHeight(20.0f);
  // Two lines take one full ascent-to-descent height plus one line advance; the third would need
  // another advance, more than the 1 px spare given below.
  const float block2 = font->Ascent(20.0f) - font->Descent(20.0f) + line;
  TextLayout layout;
  layout.Build(*font, "a\nb\nc", style, Vec2(100.0f, block2 + 1.0f));
  EXPECT_THAT(Lines(layout), ::testing::ElementsAre("a", "b"));
  EXPECT_NEAR(layout.size().y, block2, 1e-3f);
  style.verticalOverflow = VerticalOverflow::Overflow;
  style.lineSpacing = 1.5f;
  layout.Build(*font, "a\nb\nc", style, Vec2(100.0f, block2 + 1.0f));
  ASSERT_EQ(layout.lines().size(), 3u);
  EXPECT_NEAR(layout.lines()[0].baseline - layout.lines()[1].baseline, 1.5f * line, 1e-3f);
}

TEST_F(TextTest, Utf8IsDecodedAndBrokenBytesShowAsReplacementCharacters) {
  TextStyle style;
  TextLayout layout;
  // Decodes to seven glyphs, the space included: c, a, f, é, space, replacement, exclamation mark.
  // LineText encodes the decoded characters again, so the bad byte comes back as the three bytes
  // of U+FFFD.
  layout.Build(*font, "caf\xC3\xA9 \xFF!", style, Vec2(500.0f, 100.0f));
  ASSERT_EQ(layout.glyphs().size(), 7u);
  EXPECT_EQ(layout.glyphs()[3].codepoint, U'é');
  EXPECT_EQ(layout.glyphs()[5].codepoint, U'\xFFFD');
  EXPECT_EQ(layout.LineText(0), "caf\xC3\xA9 \xEF\xBF\xBD!");
  // The lead byte announces three bytes but only two are there. Each of the two becomes its own
  // replacement character, which makes three glyphs with the x.
  layout.Build(*font, "x\xE2\x82", style, Vec2(500.0f, 100.0f));  // cut short
  ASSERT_EQ(layout.glyphs().size(), 3u);
  EXPECT_EQ(layout.glyphs()[1].codepoint, U'\xFFFD');
}

TEST_F(TextTest, KerningPullsKernedPairsTogether) {
  EXPECT_LT(font->Kerning(U'A', U'V', 40.0f), 0.0f);
  // Shows that the layout applies the kerning itself, not just that the font reports it.
  EXPECT_LT(Width("AV", 40.0f), font->Advance(U'A', 40.0f) + font->Advance(U'V', 40.0f));
}

TEST_F(TextTest, TheAtlasCachesGlyphsPerSizeAndKeepsThemIntactWhenItRegrows) {
  auto loaded = Font::Load(*FindSystemFontPath());  // a private font: a fresh atlas
  ASSERT_TRUE(loaded.font);
  GlyphAtlas& atlas = loaded.font->atlas();
  const GlyphAtlas::Entry a = atlas.Get(U'A', 32);
  EXPECT_GT(a.size.x, 0.0f);
  EXPECT_EQ(atlas.Get(U'A', 32).uvTopLeft, a.uvTopLeft);
  EXPECT_EQ(atlas.glyphCount(), 1);
  // The pixel size is part of the cache key, so the same letter one pixel larger is a second
  // glyph.
  atlas.Get(U'A', 33);
  EXPECT_EQ(atlas.glyphCount(), 2);
  EXPECT_EQ(atlas.Get(U' ', 32).size, Vec2(0.0f));  // nothing to draw

  // The coverage the atlas holds for 'A' at 32 px, before and after regrowing.
  auto coverage = [&](const GlyphAtlas::Entry& e) {
    // Texture coordinates are fractions of the current texture size, so they are scaled back to
    // texels here; the fourth byte of each pixel holds the coverage.
    const UiTexture& t = atlas.texture();
    const int x0 = static_cast<int>(std::lround(e.uvTopLeft.x * t.width()));
    const int y0 = static_cast<int>(std::lround(e.uvTopLeft.y * t.height()));
    std::vector<int> values;
    for (int y = 0; y < static_cast<int>(e.size.y); ++y)
      for (int x = 0; x < static_cast<int>(e.size.x); ++x)
        values.push_back(t.pixels()[(static_cast<std::size_t>(y0 + y) * t.width() + (x0 + x)) * 4 + 3]);
    return values;
  };
  const std::vector<int> before = coverage(a);
  const int startSize = atlas.texture().width();
  // Fills the atlas with ever larger alphabets until it regrows. The generation is checked between
  // sizes, so the alphabet under way is always finished first.
  for (int size = 40; size < 200 && atlas.generation() == 0; size += 4)
    for (char32_t c = U'a'; c <= U'z'; ++c) atlas.Get(c, size);
  EXPECT_GE(atlas.generation(), 1u);
  EXPECT_EQ(atlas.texture().width(), 2 * startSize);
  // The entry is fetched again because `a` holds fractions of the old size: texel 64 is at 0.125
  // in a width of 512 but at 0.0625 in 1024.
  EXPECT_EQ(coverage(atlas.Get(U'A', 32)), before);
}

TEST(Font, LoadingReportsMissingAndMalformedFilesWithTheirPath) {
  FontLoadResult missing = Font::Load("/nonexistent/font.ttf");
  EXPECT_FALSE(missing.font);
  EXPECT_EQ(missing.error, "/nonexistent/font.ttf: the font file does not exist");
  const std::string path = ::testing::TempDir() + "garbage.ttf";
  // The stream is a temporary, destroyed at the end of this statement, so the file is written out
  // and closed before Load opens it.
  std::ofstream(path) << "this is not a font at all, not even close";
  FontLoadResult garbage = Font::Load(path);
  EXPECT_FALSE(garbage.font);
  EXPECT_THAT(garbage.error, ::testing::StartsWith(path + ": not a TrueType font"));
}

TEST_F(UiTest, ATextLaysItselfOutInItsRectangleAndOnlyAgainWhenSomethingChanges) {
  Canvas& canvas = MakeCanvas("canvas");
  RectTransform& box = MakeBox("label", canvas.gameObject(), Vec2(0.0f), Vec2(120.0f, 200.0f));
  Text& text = box.gameObject().AddComponent<Text>();
  text.SetFontSize(20.0f);
  text.SetText("Round one begins now");
  const std::size_t lines = text.layout().lines().size();
  EXPECT_GE(lines, 2u);
  const TextLayout* cached = &text.layout();
  EXPECT_EQ(cached->lines().size(), lines);
  // No frame is run after the resize, so the layout() call itself has to notice the new width and
  // lay out again.
  box.SetSizeDelta(Vec2(1000.0f, 200.0f));
  EXPECT_EQ(text.layout().lines().size(), 1u);
  EXPECT_GT(text.preferredSize().x, 120.0f);
  EXPECT_NEAR(text.preferredSize().x, text.layout().size().x, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
