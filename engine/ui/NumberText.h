#pragma once
// NumberText: shows a number in a Text as `prefix`, the value × `scale` with `decimals`
// decimal places (rounded half to even), then `suffix` — "Volume 70%" from a slider's 0.7 with
// scale 100. Content binds a widget's value-changed event to its "SetValue".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Text;
class TypeRegistry;

class NumberText : public Component {
 public:
  static void Register(TypeRegistry& registry);

  Ref<Text> text;  // empty: the first Text on this object
  std::string prefix;
  std::string suffix;
  float scale = 1.0f;
  int decimals = 0;  // [Limit: 0..6]

  // Writes the text for `value`. By name: "SetValue".
  void SetValue(float value);
  // The text shown for `value`.
  std::string Format(float value) const;
};

}  // namespace engine
