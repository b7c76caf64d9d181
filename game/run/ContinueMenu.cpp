/*
 * Handles the continue menu's input focus and its one outgoing callback. Starting switches off the
 * object named EventSystem, ContinuePressed invokes Continue if something is attached to it, and
 * OnBuy moves the router's selection to continueButton when that is set.
 */
#include "game/run/ContinueMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/EventRouter.h"

void ContinueMenu::OnStart() {
  if (engine::GameObject* router = world().FindByName("EventSystem")) router->SetActive(false);
}

void ContinueMenu::ContinuePressed() {
  if (!Continue.empty()) Continue();
}

void ContinueMenu::OnBuy() {
  if (!continueButton) return;
  if (engine::EventRouter* router = engine::EventRouter::Current(world())) router->SetSelected(continueButton.get());
}

void ContinueMenu::Register(engine::TypeRegistry& registry) {
  registry.Component<ContinueMenu>("ContinueMenu")
      .Field("continueButton", &ContinueMenu::continueButton)
      .Method("ContinuePressed", &ContinueMenu::ContinuePressed)
      .Method("OnBuy", &ContinueMenu::OnBuy);
}
