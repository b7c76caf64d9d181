#pragma once
// CashText: a label that shows the round's cash ("$" and CashManager::Cash(), 0 without a cash
// manager). It follows the cash every frame and rewrites the text only when the amount changes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class TypeRegistry;
}

class CashText : public engine::Component {
 public:
  engine::Ref<engine::Text> text;  // empty: the Text on this object
  std::string prefix = "$";        // written before the amount

  // Takes the Text of this object when none is set, and shows the cash at once.
  void OnStart() override;
  // Shows the cash when it differs from the amount shown.
  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  void Show(int cash);
  int shown_ = 0;
  bool showing_ = false;
};
