/*
 * Holds the device state and the action map that player 0 is evaluated from. Apply changes the
 * devices, and Update evaluates the player for one loop. The player is built from the map, the
 * devices and a span over the controllers, which fixes the order in which SetActionMap tears down
 * and rebuilds them.
 */
#include "engine/input/InputSystem.h"

namespace engine {

InputSystem::InputSystem() { SetActionMap(ActionMap{}); }

void InputSystem::SetActionMap(ActionMap map) {
  player_.reset();
  map_ = std::move(map);
  controllers_.clear();
  controllers_.reserve(map_.Controllers().size());
  for (const CustomControllerDef& def : map_.Controllers()) {
    // The index is the vector's size before the add, so the first definition gets 0 and the next
    // 1.
    controllers_.emplace_back(def.tag, static_cast<int>(controllers_.size()), def.elements, &devices_);
  }
  // Made last, because the span points into the controllers' storage, which must be filled and no
  // longer move.
  player_ = std::make_unique<InputPlayer>(0, map_, devices_, std::span<const CustomController>(controllers_));
}

ContentErrors InputSystem::LoadActionMap(const std::string& path) {
  ActionMapLoad load = ActionMap::Load(path);
  if (load.map) SetActionMap(std::move(*load.map));
  return std::move(load.errors);
}

CustomController* InputSystem::FindCustomController(std::string_view tag) {
  for (CustomController& c : controllers_) {
    if (c.Tag() == tag) return &c;
  }
  return nullptr;
}

void InputSystem::BeginFrame(double time) { devices_.BeginFrame(time); }

void InputSystem::Apply(const InputEvent& event) {
  if (observer_) observer_(event);
  devices_.Apply(event);
}

void InputSystem::ReleaseKeysAndMouse() {
  for (int key = 0; key < InputDevices::kKeyCount; ++key)
    if (devices_.Key(key).down) Apply(InputEvent::KeyEvent(key, false));
  for (int button = 0; button < kMouseButtonCount; ++button)
    if (devices_.MouseButton(button).down) Apply(InputEvent::MouseButtonEvent(button, false));
  for (const auto& [finger, position] : devices_.Touches().DownFingers())
    Apply(InputEvent::TouchEvent(InputEvent::Kind::TouchCancel, finger, position.x, position.y));
}

void InputSystem::EndFrame() { devices_.EndFrame(); }

void InputSystem::Update(InputLoop loop, double time) {
  // Set before the listeners run, so CurrentLoop() already answers for this loop inside them.
  current_ = loop;
  sourceUpdate_.Invoke(loop);
  player_->Evaluate(loop, time);
}

}  // namespace engine
