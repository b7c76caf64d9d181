/*
 * Collects the axis values that the touch pads push in through the setters and copies them to the
 * custom controller each time the input service updates its sources. OnCreate publishes the
 * instance that the look and move pads pick up in their own OnStart, and OnStart connects the two
 * events that drive WriteController and LevelClear. LevelClear sets levelDone, which both OnUpdate
 * and WriteController test, so pad values that arrive later have no effect on the controller.
 */
#include "game/input/TouchControlsManager.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "game/ai/EnemySpawner.h"
#include "game/input/TouchInputDisabler.h"
#include "game/player/PlayerManager.h"

namespace InputSystem {

namespace {
// With no input service this is false, so OnStart then hides the controls.
bool TouchInUse() {
  engine::InputService* input = engine::InputService::Current();
  return input && input->input().Devices().TouchInUse();
}
}  // namespace

engine::UiRect TouchControlsManager::RectTransformToScreenSpace(const engine::RectTransform& element) {
  std::array<engine::Vec3, 4> corners{};
  element.GetWorldCorners(corners);
  // Starts from a real corner, since a start at zero would stretch the rectangle to the screen
  // origin.
  engine::UiRect r{engine::Vec2(corners[0]), engine::Vec2(corners[0])};
  for (const engine::Vec3& c : corners) {
    r.min = glm::min(r.min, engine::Vec2(c));
    r.max = glm::max(r.max, engine::Vec2(c));
  }
  return r;
}

void TouchControlsManager::FindPlayer() {
  // A failed search leaves both references as they were, so OnStart can simply try again.
  if (engine::GameObject* found = world().FindWithTag("Player")) {
    player = found;
    playerManager = found->GetComponent<PlayerManager>();
  }
}

void TouchControlsManager::OnCreate() {
  touchControls = this;
  FindPlayer();
}

void TouchControlsManager::OnStart() {
  // A player made in the same scene load after the HUD is found now.
  if (!playerManager) FindPlayer();
  if (engine::InputService* input = engine::InputService::Current()) {
    controller_ = input->input().FindCustomController(kControllerTag);
    sourceUpdate_ = input->input().OnInputSourceUpdate().Connect([this](engine::InputLoop) { WriteController(); });
  }
  levelClear_ = SquadAI::EnemySpawner::OnLevelClear.Connect([this] { LevelClear(); });
  // OnUpdate switches the object back on at the first touch use.
  if (engine::GameObject* controls = ControlsObject(); controls && !TouchInUse()) controls->SetActive(false);
}

engine::GameObject* TouchControlsManager::ControlsObject() const {
  // OnUpdate looks for this object while it is switched off, so the search has to reach inactive
  // children too.
  TouchInputDisabler* disabler = gameObject().GetComponentInChildren<TouchInputDisabler>(true);
  return disabler ? &disabler->gameObject() : nullptr;
}

void TouchControlsManager::OnUpdate() {
  // Without the levelDone test the next frame of touch play would bring back the controls that
  // LevelClear switched off.
  if (!levelDone && TouchInUse())
    if (engine::GameObject* controls = ControlsObject(); controls && !controls->activeSelf()) controls->SetActive(true);
  const bool atPickup = playerManager && playerManager->GetPickup() != nullptr;
  for (const engine::Ref<engine::GameObject>& button : swapButtons) {
    if (!button) continue;
    if (atPickup && !button->activeSelf()) button->SetActive(true);
    else if (!atPickup && button->activeSelf()) button->SetActive(false);
  }
}

void TouchControlsManager::WriteController() {
  if (!controller_) return;
  if (levelDone) {
    // During play this method leaves the fire button alone; it is written here so that a press
    // held at level clear does not stay on.
    controller_->SetButton(kFireButton, false);
    controller_->SetAxis(kLookAxis, 0.0f);
    controller_->SetAxis(kMoveXAxis, 0.0f);
    controller_->SetAxis(kMoveYAxis, 0.0f);
    return;
  }
  controller_->SetAxis(kLookAxis, lookInput + gyroInput);
  controller_->SetAxis(kMoveXAxis, moveX);
  controller_->SetAxis(kMoveYAxis, moveY);
}

void TouchControlsManager::LevelClear() {
  if (engine::GameObject* controls = ControlsObject()) controls->SetActive(false);
  lookInput = gyroInput = moveX = moveY = 0.0f;
  levelDone = true;
}

void TouchControlsManager::OnDestroyed() {
  // If a newer instance has already taken the pointer, the old one's end must not clear it.
  if (touchControls == this) touchControls = nullptr;
}

void TouchControlsManager::Register(engine::TypeRegistry& registry) {
  registry.Component<TouchControlsManager>("TouchControlsManager")
      .Field("lookRectTransform", &TouchControlsManager::lookRectTransform)
      .Field("swapButtons", &TouchControlsManager::swapButtons)
      .Field("lookInput", &TouchControlsManager::lookInput)
      .Field("moveX", &TouchControlsManager::moveX)
      .Field("moveY", &TouchControlsManager::moveY)
      .Field("levelDone", &TouchControlsManager::levelDone)
      .Method("LevelClear", &TouchControlsManager::LevelClear);
}

}  // namespace InputSystem
