#include "engine/ui/ScreenText.h"

#include "engine/ui/Font.h"
#include "engine/ui/GlyphQuads.h"
#include "engine/ui/UiNode.h"

namespace engine {

void ScreenText::Append(const Font& font, std::string_view text, Vec2 anchor, float lineHeight, Color colour,
                        UiDrawList& out) {
  const float unitLine = font.LineHeight(1.0f);
  if (text.empty() || !(lineHeight > 0.0f) || !(unitLine > 0.0f)) return;
  TextStyle style;
  style.fontSize = lineHeight / unitLine;
  style.alignment = TextAnchor::MiddleCenter;
  style.horizontalOverflow = HorizontalOverflow::Overflow;
  style.verticalOverflow = VerticalOverflow::Overflow;
  // A zero-sized rectangle at the anchor: the centred block lands on it.
  layout_.Build(font, text, style, Vec2(0.0f));
  UiNode pixels;  // identity: node units are pixels
  AppendGlyphQuads(font, layout_, style.fontSize, pixels, anchor, colour, nullptr, out);
}

}  // namespace engine
