#pragma once
// ZoneRating: a world's tile in the menu shows the world's best round and its stars.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

class ZoneRating : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> stars;
  engine::Ref<engine::Text> highestRoundText;
  std::string worldName;  // the world's key (its best round is stored under it)

  void OnStart() override;
  static void Register(engine::TypeRegistry& registry);
};
