#pragma once
// TextFitter: keeps one-line labels whole on narrow screens. A label given to it is shown at
// its own font size when that fits its rectangle's width, else at the size that just fits,
// but not below `minScale` of its own size (then it wraps as usual). It measures a label again
// only when its text or its width changed, so a steady frame measures nothing.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {

class TextFitter {
 public:
  // Fits `text` from now on; its current font size is the size it prefers. [Limit: minScale in (0, 1]]
  void Add(Text& text, float minScale = 0.7f);
  // Refits the labels whose text or width changed since they were last fitted.
  void Update();

 private:
  struct Label {
    Ref<Text> text;
    float size = 0.0f;  // the preferred font size
    float minScale = 0.7f;
    float width = -1.0f;  // the width it was fitted to, canvas units
    std::string fitted;   // the text it was fitted for
  };
  std::vector<Label> labels_;
};

}  // namespace engine
