#pragma once
// BodyColour: one colour region's row of colour buttons on the character screen; each button's
// normal colour is the colour it applies.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class TypeRegistry;
}

struct BodyColour {
  std::string Name;  // a label for the content
  std::vector<engine::Ref<engine::Button>> Colours;

  static void Register(engine::TypeRegistry& registry);
};
