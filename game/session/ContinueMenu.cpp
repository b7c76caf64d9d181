/*
 * Hands input over to the round-end screen while it is up. At start it switches off an event
 * router object outside its own hierarchy; after that, button clicks arrive through methods bound
 * by name, one raising the static Continue delegate and the other moving the focus.
 */
#include "game/session/ContinueMenu.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/EventRouter.h"

namespace {

// Walks up the parents from the object; the root itself counts as within.
bool IsWithin(const engine::GameObject& object, const engine::GameObject& root) {
  for (const engine::GameObject* at = &object; at; at = at->parent())
    if (at == &root) return true;
  return false;
}

}  // namespace

void ContinueMenu::OnStart() {
  // The screen's own router (if it brings one) is not the one to switch off.
  std::vector<engine::EventRouter*> routers;
  world().FindAll(routers);
  for (engine::EventRouter* router : routers) {
    engine::GameObject& object = router->gameObject();
    // Both tests matter: the name picks out the level's router object, and the ancestry check
    // spares one of the same name under this screen.
    if (object.name() != "EventSystem" || IsWithin(object, gameObject())) continue;
    object.SetActive(false);
    // Stops at the first match, so at most one object is switched off.
    return;
  }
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
