// The UI's content records: sprites painted from shapes (coverage, outlines, order, bad
// records) and fonts found by family and style (installed faces only).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/ui/FontLocator.h"
#include "engine/ui/FontRecord.h"
#include "engine/ui/SpriteRecord.h"

namespace engine::testing {
namespace {

// Builds small records in memory, hands them to MakeSprite or LoadFont, and compares either the
// finished sprite or font or the exact error text with what the record should give. The sprite
// tests read single pixels back from the sprite's texture, choosing points whose colour can be
// worked out by hand. The font tests depend on the fonts of the machine and skip when
// FindSystemFontPath finds none. The last test also changes an environment variable of the whole
// process, so it gathers its results first, restores the variable, and only then compares.
struct Rgba {
  int r, g, b, a;
};

// Pixels lie row after row with four bytes each, so in a texture 16 wide (8, 1) starts at byte (1
// * 16 + 8) * 4 = 96. The position is not checked here; callers must stay inside the texture.
Rgba PixelOf(const Sprite& sprite, int x, int y) {
  const UiTexture& t = sprite.texture();
  const std::uint8_t* p =
      &t.pixels()[(static_cast<std::size_t>(y) * static_cast<std::size_t>(t.width()) + static_cast<std::size_t>(x)) *
                  4];
  return {p[0], p[1], p[2], p[3]};
}

// A thickness of 0 gives a filled shape; a positive one leaves only an outline, as the ellipse
// test relies on.
SpriteShape Shape(SpriteShapeKind kind, Vec2 position, Vec2 size, Color color, float thickness = 0.0f) {
  SpriteShape s;
  s.shape = kind;
  s.position = position;
  s.size = size;
  s.color = color;
  s.thickness = thickness;
  return s;
}

TEST(SpriteRecord, ShapesPaintInOrderOverTheBackgroundWithPartialEdgePixels) {
  SpriteRecord record;
  record.width = 16;
  record.height = 8;
  record.background = Color{0.0f, 0.0f, 1.0f, 1.0f};
  // The red rectangle ends at x = 8.5, so column 8 is half covered and mixes to about 127.5 red
  // and 127.5 blue. The green one covers pixels 2 and 3 both ways, so (2, 2) is fully covered and
  // its 0.5 alpha halves the red below.
  record.shapes = {Shape(SpriteShapeKind::Rect, Vec2(0.0f), Vec2(8.5f, 8.0f), Color{1.0f, 0.0f, 0.0f, 1.0f}),
                   Shape(SpriteShapeKind::Rect, Vec2(2.0f, 2.0f), Vec2(2.0f, 2.0f), Color{0.0f, 1.0f, 0.0f, 0.5f})};
  std::string error;
  const auto sprite = MakeSprite(record, "sprites/Test", &error);
  ASSERT_TRUE(sprite) << error;
  EXPECT_EQ(sprite->name(), "sprites/Test");
  EXPECT_EQ(sprite->pixelSize(), Vec2(16.0f, 8.0f));
  // Row 1 lies above the green rectangle, which starts at row 2, so these three samples see only
  // red and the background.
  const Rgba inside = PixelOf(*sprite, 1, 1), edge = PixelOf(*sprite, 8, 1), outside = PixelOf(*sprite, 12, 1);
  const Rgba over = PixelOf(*sprite, 2, 2);
  EXPECT_EQ(inside.r, 255);
  EXPECT_EQ(outside.b, 255);
  EXPECT_EQ(outside.r, 0);
  EXPECT_NEAR(edge.r, 128, 1) << "half the pixel is covered";
  EXPECT_NEAR(edge.b, 128, 1);
  EXPECT_NEAR(over.r, 128, 1) << "the later half-transparent shape lies over the earlier one";
  EXPECT_NEAR(over.g, 128, 1);
  EXPECT_EQ(over.a, 255);
}

TEST(SpriteRecord, AnOutlinedEllipseIsARingAroundAClearMiddle) {
  SpriteRecord record;
  record.width = record.height = 32;
  // The centre is (16, 16) and the radius 16. Pixel (16, 1) has its middle about 14.5 from the
  // centre, 1.5 inside the edge and so within the 4 pixel outline, while the middle of pixel (0,
  // 0) is about 22 away.
  record.shapes = {Shape(SpriteShapeKind::Ellipse, Vec2(0.0f), Vec2(32.0f), Color{1.0f, 1.0f, 1.0f, 1.0f}, 4.0f)};
  const auto sprite = MakeSprite(record, "ring", nullptr);
  ASSERT_TRUE(sprite);
  EXPECT_EQ(PixelOf(*sprite, 16, 16).a, 0) << "the middle";
  EXPECT_EQ(PixelOf(*sprite, 16, 1).a, 255) << "on the ring at the top";
  EXPECT_EQ(PixelOf(*sprite, 1, 16).a, 255) << "on the ring at the left";
  EXPECT_EQ(PixelOf(*sprite, 0, 0).a, 0) << "the corner outside the ellipse";
  // Only the open range is checked, so the test does not depend on how edge coverage is computed.
  const int rim = PixelOf(*sprite, 16, 0).a;
  EXPECT_GT(rim, 0);
  EXPECT_LT(rim, 255) << "the outer edge is anti-aliased";
}

TEST(SpriteRecord, BadRecordsNameTheirField) {
  struct Case {
    const char* name;
    int width, height;
    Vec2 size;
    float thickness;
    const char* error;
  };
  // Each case breaks one field and keeps the others valid, so the message can only come from that
  // field. The 0 in "shapes/0/size" is the index of the shape in the list.
  for (const Case& c :
       {Case{"zero width", 0, 8, Vec2(1.0f), 0.0f, "width: 0 is not in 1..1024"},
        Case{"too tall", 8, 4096, Vec2(1.0f), 0.0f, "height: 4096 is not in 1..1024"},
        Case{"flat shape", 8, 8, Vec2(4.0f, 0.0f), 0.0f, "shapes/0/size: each side must be above 0"},
        Case{"negative outline", 8, 8, Vec2(4.0f), -1.0f, "shapes/0/thickness: must not be negative"}}) {
    SpriteRecord record;
    record.width = c.width;
    record.height = c.height;
    record.shapes = {Shape(SpriteShapeKind::Rect, Vec2(0.0f), c.size, Color{1.0f, 1.0f, 1.0f, 1.0f}, c.thickness)};
    std::string error;
    EXPECT_EQ(MakeSprite(record, "bad", &error), nullptr) << c.name;
    EXPECT_EQ(error, c.error) << c.name;
  }
}

TEST(FontRecord, AnInstalledFamilyAndStyleLoadAndAnythingElseIsAProblem) {
  if (!FindSystemFontPath()) GTEST_SKIP() << "no system font is installed (fonts-dejavu-core)";
  FontRecord bold;
  bold.style = "bold";  // case does not matter
  const FontLoadResult loaded = LoadFont(bold);
  ASSERT_TRUE(loaded.font) << loaded.error;
  // The record asked for "bold" in lower case; finding "Bold" shows that the face's own name is
  // reported.
  EXPECT_NE(loaded.font->name().find("Bold"), std::string::npos) << loaded.font->name();
  EXPECT_GT(loaded.font->Advance(U'W', 20.0f), 0.0f);

  FontRecord missing;
  missing.family = "No Such Family";
  const FontLoadResult none = LoadFont(missing);
  EXPECT_EQ(none.font, nullptr);
  // rfind with position 0 matches only at the start, so this is a prefix test and the message may
  // go on after it.
  EXPECT_EQ(none.error.rfind("family: no TrueType font 'No Such Family' is installed", 0), 0u) << none.error;

  FontRecord wrongStyle;
  // Only the style is set, so the family is the record's default; the message shows that the
  // family was found and the style alone failed.
  wrongStyle.style = "Shadowed";
  const FontLoadResult unstyled = LoadFont(wrongStyle);
  EXPECT_EQ(unstyled.font, nullptr);
  EXPECT_EQ(unstyled.error, "style: the installed font 'DejaVu Sans' has no TrueType face in style 'Shadowed'");

  FontRecord unnamed;
  // A new record already has a family, so it has to be cleared to reach this check.
  unnamed.family.clear();
  EXPECT_EQ(LoadFont(unnamed).error, "family: a font needs a family name");
}

TEST(FontLocator, WithoutAnyFontOneLineSaysWhatToInstall) {
  if (!FindSystemFontPath()) GTEST_SKIP() << "no system font is installed (fonts-dejavu-core)";
  EXPECT_EQ(MissingFontsProblem(), std::nullopt);
  // fontconfig reads the configuration FONTCONFIG_FILE names; this one knows no font folder.
  const std::filesystem::path config = std::filesystem::path(::testing::TempDir()) / "no-fonts.conf";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // fontconfig reads it.
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig/>\n";
  const char* previous = std::getenv("FONTCONFIG_FILE");
  // The text is copied because setenv may invalidate the pointer getenv returned. An unset
  // variable stays distinct from one set to nothing.
  const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  const std::optional<std::string> problem = MissingFontsProblem();
  FontRecord regular;
  const FontLoadResult loaded = LoadFont(regular);
  // A variable that was unset before must be removed again, not set to an empty value, or later
  // tests in this process would see a different environment.
  if (saved) setenv("FONTCONFIG_FILE", saved->c_str(), 1);
  else unsetenv("FONTCONFIG_FILE");
  std::filesystem::remove(config);

  EXPECT_EQ(problem,
            "fontconfig finds no TrueType font, and the game's text needs one; install a font and fontconfig "
            "(on Debian: apt-get install fonts-dejavu-core fontconfig)");
  EXPECT_EQ(loaded.font, nullptr);  // every content font fails then, which the line stands for
}

}  // namespace
}  // namespace engine::testing
