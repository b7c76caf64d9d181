// What a player sees of each screen at a desktop, a landscape phone and a narrow window, drawn
// by the UI tests' CPU rasteriser: the panel inside the screen, every picture inside its element,
// every glyph in the font, no text cut off or lying on another, every text readable against what
// is behind it, and the backdrop's and panel's colours on screen.
// SF_SCREENS_SCREENSHOT_DIR=DIR writes each frame as a PNG for looking at.
#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "ScreensFixture.h"
#include "engine/services/screens/ScreenStyle.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/SoftwareRaster.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace engine::testing {
namespace {

// Opens each service screen at several screen sizes and judges the result by geometry and colour.
// The test walks the images and texts under the screen's root, and Measure turns each text into
// the box it covers on screen. The boxes are compared pair by pair, then ColourAt samples the draw
// list behind each text for a contrast check. Last, the whole draw list is rasterised to look at
// the backdrop and the panel. The checks share the UI's draw list, which has to be rebuilt
// whenever a text is switched off or on.
enum class Kind { Leaderboards, Achievements, Advert, Review };

struct Case {
  Kind kind;
  Vec2 screen;
  // Serves as the test's name and as the PNG's file name, so it must be unique and made of
  // letters, digits and underscores, as GoogleTest requires.
  const char* name;
};

// The colour the draw list gives pixel centre `p` (the rasteriser's rules, at one point).
Color ColourAt(const UiDrawList& list, Vec2 p) {
  // Starts from opaque black and blends the quads in list order, so a later quad lies over an
  // earlier one.
  Color dst{0.0f, 0.0f, 0.0f, 1.0f};
  for (const UiQuad& q : list.quads()) {
    // Each quad is two triangles that share the diagonal from corner 0 to corner 2.
    for (const auto& tri : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
      const Vec2 a = q.position[static_cast<std::size_t>(tri[0])], b = q.position[static_cast<std::size_t>(tri[1])],
                 c = q.position[static_cast<std::size_t>(tri[2])];
      const float area = detail::Edge(a, b, c);
      // A triangle without area covers nothing, and dividing by its area would spoil the weights.
      if (std::abs(area) < 1e-6f) continue;
      // Dividing by the signed area makes the three weights positive inside the triangle for
      // either winding. They add up to 1 and also interpolate the texture coordinates.
      const float w0 = detail::Edge(b, c, p) / area, w1 = detail::Edge(c, a, p) / area,
                  w2 = detail::Edge(a, b, p) / area;
      if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
      const Vec2 uv = q.uv[static_cast<std::size_t>(tri[0])] * w0 + q.uv[static_cast<std::size_t>(tri[1])] * w1 +
                      q.uv[static_cast<std::size_t>(tri[2])] * w2;
      const Color t = detail::Sample(*q.texture, uv);
      const float alpha = q.blend == UiBlend::Opaque ? 1.0f : t.a * q.colour.a;
      dst = Color{t.r * q.colour.r * alpha + dst.r * (1.0f - alpha), t.g * q.colour.g * alpha + dst.g * (1.0f - alpha),
                  t.b * q.colour.b * alpha + dst.b * (1.0f - alpha), 1.0f};
      // A point on the shared diagonal belongs to both triangles. Stopping at the first keeps a
      // translucent quad from being blended twice.
      break;
    }
  }
  return dst;
}

// Relative luminance as WCAG defines it: each sRGB channel is made linear and then weighted. White
// gives 1, black 0, and a grey of 0.5 about 0.214.
float Luminance(Color c) {
  auto lin = [](float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
  };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black and white (1.05 / 0.05). The
// order of the arguments does not matter.
float Contrast(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Compares red, green and blue one by one and ignores alpha. The default tolerance is a little
// under 8 steps of 255.
bool Near(Color a, Color b, float tolerance = 0.03f) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

// The search begins at the object itself, so an object with that name counts as under it.
bool Under(const GameObject& object, std::string_view name) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (o->name() == name) return true;
  return false;
}

// A text as drawn: its glyph block on screen (cut to its masks), and whether all of it fits.
struct DrawnText {
  // Not owned; the contrast check uses it to switch the text off and on.
  Text* text = nullptr;
  UiRect box;    // pixels, cut to the enclosing masks; empty when masked out
  bool clipped;  // a mask cuts it
};

DrawnText Measure(Text& text) {
  DrawnText out{&text, {}, false};
  const UiNode node = UiNode::Of(text.gameObject());
  const TextLayout& layout = text.layout();
  const Font& font = *text.font();
  const float ascent = font.Ascent(text.fontSize()), descent = font.Descent(text.fontSize());
  // Starts inside out, so the first line's corners replace both values. A text without lines would
  // keep these extremes; the test leaves out empty texts before measuring.
  UiRect local{Vec2(1e9f), Vec2(-1e9f)};
  for (const TextLine& line : layout.lines()) {
    local.min = glm::min(local.min, Vec2(line.left, line.baseline + descent));
    local.max = glm::max(local.max, Vec2(line.left + line.width, line.baseline + ascent));
  }
  // The corners are sorted again after the conversion, since going to screen space may swap which
  // one is smaller.
  const Vec2 a = node.ToScreen(node.rect.min + local.min), b = node.ToScreen(node.rect.min + local.max);
  out.box = UiRect{glm::min(a, b), glm::max(a, b)};
  // Each masked ancestor cuts what the previous one left. A box from x 0 to 100 under a mask from
  // 0 to 60 ends as 0 to 60 with `clipped` set.
  for (const GameObject* o = text.gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<RectMask>()) {
      const UiRect cut = out.box.Intersect(UiNode::Of(*o).ScreenBounds());
      if (cut != out.box) out.clipped = true;
      out.box = cut;
    }
  return out;
}

// Skips UTF-8 continuation bytes (10xxxxxx), so a character of several bytes counts once. "2 of 3"
// gives 4.
int NonSpaceCodepoints(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80 && c != ' ' && c != '\n') ++n;
  return n;
}

// Counts what the laid-out lines really hold. If the layout dropped characters, this falls below
// NonSpaceCodepoints for the same text.
int NonSpaceGlyphs(const TextLayout& layout) {
  int n = 0;
  for (const TextLine& line : layout.lines())
    for (int i = line.firstGlyph; i < line.firstGlyph + line.glyphCount; ++i)
      if (layout.glyphs()[static_cast<std::size_t>(i)].codepoint != U' ') ++n;
  return n;
}

// Expects valid, complete UTF-8, because the lead byte alone decides how many bytes are read.
std::vector<char32_t> Codepoints(const std::string& utf8) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    const int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // Keeps the payload bits of the lead byte: five for a two-byte character, four for three,
    // three for four. For C3 A9 that is 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
    char32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(len);
  }
  return out;
}

class ScreenPixelsTest : public ScreensTest, public ::testing::WithParamInterface<Case> {
 protected:
  // Opens the screen of the case with typical contents; returns its frame.
  ScreenFrame& OpenScreen(Kind kind) {
    switch (kind) {
      case Kind::Leaderboards:
        // Two boards get a score and the third stays unplayed, so both kinds of row are drawn and
        // measured.
        hub->games().SubmitScore("Simulation", 23, {});
        hub->games().SubmitScore("Surface", 7, {});
        hub->games().ShowLeaderboards();
        Frames();
        return screens->leaderboards().list().frame();
      case Kind::Achievements:
        hub->games().UnlockAchievement("NoHeal");
        hub->games().ShowAchievements();
        Frames();
        return screens->achievements().list().frame();
      case Kind::Advert:
        // Test mode and the rewarded placement bring up the test mark and the reward hint, so
        // those texts are checked as well.
        ReadyAdverts(true);
        hub->ads().Show(Advertising::kRewardedPlacement);
        Frames();
        return screens->advert().frame();
      case Kind::Review:
        OpenReview();
        screens->review().Rate(4);
        Navigate(NavDirection::Up);  // a star has the focus ring
        return screens->review().frame();
    }
    return screens->advert().frame();
  }

  void WritePicture(const std::string& name) {
    const char* dirName = std::getenv("SF_SCREENS_SCREENSHOT_DIR");
    // Without the variable no picture is written. The directory has to exist already, as nothing
    // here creates it.
    if (!dirName) return;
    const Vec2 size = ui.screenSize();
    Picture picture(static_cast<int>(size.x), static_cast<int>(size.y), Color{0.3f, 0.35f, 0.3f, 1.0f});
    Rasterize(ui.drawList(), picture);
    const std::vector<unsigned char> rgba = picture.Rgba8();
    const std::string path = (std::filesystem::path(dirName) / (name + ".png")).string();
    // stbi_write_png returns 0 on failure, which fails the test with the path. The 4 is the number
    // of channels and width * 4 the bytes per row.
    EXPECT_NE(stbi_write_png(path.c_str(), picture.width(), picture.height(), 4, rgba.data(), picture.width() * 4), 0)
        << path;
  }
};

TEST_P(ScreenPixelsTest, the_screen_fits_with_every_text_whole_apart_and_readable) {
  const Case c = GetParam();
  // Set before the screen opens, so that it is opened at the size under test.
  ui.SetScreenSize(c.screen);
  ScreenFrame& frame = OpenScreen(c.kind);
  ASSERT_TRUE(frame.isOpen());
  Frames();
  ASSERT_NE(Font::Default(), nullptr);

  // The panel lies inside the screen.
  const UiRect panel = frame.panelRect().screenRect();
  EXPECT_GE(panel.min.x, 0.0f);
  EXPECT_GE(panel.min.y, 0.0f);
  EXPECT_LE(panel.max.x, c.screen.x);
  EXPECT_LE(panel.max.y, c.screen.y);

  // Every picture of the screen lies inside the rectangle of the element it belongs to.
  std::vector<UiImage*> images;
  world.FindAll(images);
  for (UiImage* image : images) {
    const GameObject* parent = image->gameObject().parent();
    // FindAll searches the whole world, so images of other screens are left out here, along with
    // disabled ones and those without a parent to compare with.
    if (&image->gameObject().root() != &frame.root() || !image->enabled() || !parent) continue;
    const UiRect own = UiNode::Of(image->gameObject()).ScreenBounds();
    const UiRect outer = UiNode::Of(*parent).ScreenBounds();
    EXPECT_TRUE(own.min.x >= outer.min.x - 0.5f && own.min.y >= outer.min.y - 0.5f && own.max.x <= outer.max.x + 0.5f &&
                own.max.y <= outer.max.y + 0.5f)
        << image->gameObject().name() << " sticks out of " << parent->name();
  }

  std::vector<Text*> texts;
  world.FindAll(texts);
  std::vector<DrawnText> drawn;
  for (Text* text : texts) {
    if (&text->gameObject().root() != &frame.root() || !text->enabled() || text->text().empty()) continue;
    const bool decoration = Under(text->gameObject(), "art");  // the advert's picture
    for (char32_t cp : Codepoints(text->text()))
      EXPECT_TRUE(cp == U' ' || text->font()->HasGlyph(cp))
          << "no glyph U+" << std::hex << static_cast<int>(cp) << " in \"" << text->text() << "\"";
    // The lettering in the advert's picture needs its glyphs but is exempt from the fit, overlap
    // and contrast checks.
    if (decoration) continue;
    EXPECT_EQ(NonSpaceGlyphs(text->layout()), NonSpaceCodepoints(text->text()))
        << "\"" << text->text() << "\" is cut off in " << text->gameObject().parent()->name();
    const UiRect rect = UiNode::Of(text->gameObject()).ScreenBounds();
    DrawnText d = Measure(*text);
    EXPECT_LE(d.box.max.x - rect.max.x, 1.0f) << "\"" << text->text() << "\" runs out of its box";
    EXPECT_GE(d.box.min.x - rect.min.x, -1.0f) << "\"" << text->text() << "\" runs out of its box";
    // Texts scrolled wholly out of a mask have an empty box and take no part in the checks below.
    if (!d.box.Empty()) drawn.push_back(d);
  }
  // Guards against an empty pass: with no texts collected, the loops below would succeed without
  // checking anything.
  ASSERT_GE(drawn.size(), 4u);

  for (std::size_t i = 0; i < drawn.size(); ++i)
    for (std::size_t j = i + 1; j < drawn.size(); ++j)
      EXPECT_TRUE(drawn[i].box.Intersect(drawn[j].box).Empty())
          << "\"" << drawn[i].text->text() << "\" lies on \"" << drawn[j].text->text() << "\"";

  // Readable: what is behind each text (drawn without it) against the text's colour. Large
  // text (24 pixels and up) needs 3:1, smaller text 4.5:1.
  for (const DrawnText& d : drawn) {
    if (d.clipped) continue;
    Text& text = *d.text;
    // With the text off and the list rebuilt, the sample at the centre of its box shows the
    // background and not a glyph.
    text.SetEnabled(false);
    ui.BuildCanvasDrawList();
    const Color behind = ColourAt(ui.drawList(), d.box.center());
    text.SetEnabled(true);
    const Color fg = text.drawColor();
    // A translucent text is seen mixed with what lies behind it, so the mix is what gets compared.
    const Color over{fg.r * fg.a + behind.r * (1 - fg.a), fg.g * fg.a + behind.g * (1 - fg.a),
                     fg.b * fg.a + behind.b * (1 - fg.a), 1.0f};
    // The limit depends on the size on screen: font size 30 at a pixel scale of 0.5 is 15 pixels
    // and needs 4.5:1.
    const float pixels = text.fontSize() * UiNode::Of(text.gameObject()).pixelScale();
    const float needed = pixels >= 24.0f ? 3.0f : 4.5f;
    EXPECT_GE(Contrast(over, behind), needed) << "\"" << text.text() << "\" is hard to read";
  }
  // The last list was built with a text switched off; this rebuild puts it back before the picture
  // is drawn.
  ui.BuildCanvasDrawList();

  // The pixels: the backdrop dims the screen's corner, the panel shows its own colour.
  Picture picture(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y), Color{1.0f, 1.0f, 1.0f, 1.0f});
  Rasterize(ui.drawList(), picture);
  // A black backdrop of alpha a over the white picture leaves 1 - a in each channel, so 0.6 would
  // give 0.4.
  const float dim = 1.0f - screen_style::kBackdrop.a;
  EXPECT_TRUE(Near(picture.At(2, 2), Color{dim, dim, dim, 1.0f}));
  EXPECT_TRUE(
      Near(picture.At(static_cast<int>(panel.min.x) + 3, static_cast<int>(panel.min.y) + 3), screen_style::kPanel));
  // EXPECT failures do not end the test, so a case that failed one of those checks still gets its
  // picture written.
  WritePicture(c.name);
}

// Four screens at three sizes make twelve cases, and the last argument names each test after its
// case.
INSTANTIATE_TEST_SUITE_P(Screens, ScreenPixelsTest,
                         ::testing::Values(Case{Kind::Leaderboards, {1280.0f, 720.0f}, "leaderboards_1280x720"},
                                           Case{Kind::Leaderboards, {844.0f, 390.0f}, "leaderboards_844x390"},
                                           Case{Kind::Achievements, {1280.0f, 720.0f}, "achievements_1280x720"},
                                           Case{Kind::Achievements, {844.0f, 390.0f}, "achievements_844x390"},
                                           Case{Kind::Advert, {1280.0f, 720.0f}, "advert_1280x720"},
                                           Case{Kind::Advert, {844.0f, 390.0f}, "advert_844x390"},
                                           Case{Kind::Review, {1280.0f, 720.0f}, "review_1280x720"},
                                           Case{Kind::Review, {844.0f, 390.0f}, "review_844x390"},
                                           Case{Kind::Leaderboards, {600.0f, 800.0f}, "leaderboards_600x800"},
                                           Case{Kind::Achievements, {600.0f, 800.0f}, "achievements_600x800"},
                                           Case{Kind::Advert, {600.0f, 800.0f}, "advert_600x800"},
                                           Case{Kind::Review, {600.0f, 800.0f}, "review_600x800"}),
                         [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::testing
