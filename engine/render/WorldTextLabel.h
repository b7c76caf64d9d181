#pragma once
// Text shown in the world at its object's position (a magazine counter on a gun): the render
// pass hands it to the UI toolkit's LabelSink, which draws the glyphs. Without a sink nothing
// is drawn but the text is kept.
#include "engine/core/Component.h"
#include "engine/core/Settings.h"

#include <string>

namespace engine {

class TypeRegistry;

class WorldTextLabel : public Component {
 public:
  static void Register(TypeRegistry& registry);

  std::string text;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float height = 0.1f;  // world units of one line

  void SetText(std::string value) { text = std::move(value); }

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
