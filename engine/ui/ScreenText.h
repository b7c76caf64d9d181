#pragma once
// ScreenText: text placed straight in screen pixels (origin bottom left), outside any canvas:
// in-world labels (a world point the renderer projects) and tools. Lines break at '\n' only;
// the block of lines is centred on the anchor point.
#include <string_view>

#include "engine/core/Settings.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Font;

class ScreenText {
 public:
  // Appends `text` centred on `anchor` with lines `lineHeight` pixels apart. Reuses its layout
  // buffers, so steady use allocates nothing.
  void Append(const Font& font, std::string_view text, Vec2 anchor, float lineHeight, Color colour, UiDrawList& out);

 private:
  TextLayout layout_;
};

}  // namespace engine
