#include "engine/services/screens/TextFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiNode.h"

namespace engine {

void TextFitter::Add(Text& text, float minScale) {
  labels_.push_back(Label{Ref<Text>(&text), text.fontSize(), std::clamp(minScale, 0.05f, 1.0f)});
}

void TextFitter::Update() {
  for (Label& label : labels_) {
    Text* text = label.text.get();
    if (!text || !text->gameObject().activeInHierarchy()) continue;
    const float width = UiNode::Of(text->gameObject()).rect.width();
    if (width == label.width && text->text() == label.fitted) continue;
    label.width = width;
    label.fitted = text->text();
    text->SetFontSize(label.size);
    // Sizes scale a line's width in proportion (kerning included), so one measure suffices;
    // 2% spare keeps rounding from wrapping the last letter.
    const float wanted = text->preferredSize().x;
    float size = label.size;
    if (wanted > 0.0f && wanted > width * 0.98f)
      size = std::max(label.size * label.minScale, label.size * width * 0.98f / wanted);
    if (size != label.size) text->SetFontSize(size);
  }
}

}  // namespace engine
