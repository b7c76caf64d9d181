#pragma once
// Tips: shows one gameplay tip drawn at random when it starts (the loading screen's hint).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

class Tips : public engine::Component {
 public:
  Tips();

  engine::Ref<engine::Text> tipText;
  std::vector<std::string> gameTips;  // filled with the game's tips when constructed

  void OnStart() override;

  static void Register(engine::TypeRegistry& registry);
};
