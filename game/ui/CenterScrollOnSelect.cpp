/*
 * Scrolls a list to the entry just selected, judging its place by its index among its siblings.
 */
#include "game/ui/CenterScrollOnSelect.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/InputService.h"

void CenterScrollOnSelect::OnSelected() {
  engine::InputService* input = engine::InputService::Current();
  engine::InputPlayer* player = input ? input->Player(0) : nullptr;
  if (!scroll || !player) return;
  const engine::ControllerType type = player->LastActiveController().type;
  // Selections made with other controllers, such as a mouse, leave the scroll position alone.
  if (type != engine::ControllerType::Gamepad && type != engine::ControllerType::Keyboard) return;
  engine::GameObject* parent = gameObject().parent();
  const float siblings = parent ? static_cast<float>(parent->children().size()) : 1.0f;
  // Of five siblings, index 0 gives 1.0 and index 4 gives 0.2. Without a parent the divisor is 1.
  scroll->SetVerticalNormalizedPosition(1.0f - static_cast<float>(transform().siblingIndex()) / siblings);
}

void CenterScrollOnSelect::Register(engine::TypeRegistry& registry) {
  registry.Component<CenterScrollOnSelect>("CenterScrollOnSelect").Field("scroll", &CenterScrollOnSelect::scroll);
}
