#include "game/ui/HudManager.h"

#include <charconv>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/EventRouter.h"

namespace {
// Writes `count` in decimal without allocating (the HUD changes with every reload).
void ShowNumber(engine::Text& text, int count) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, count);
  text.SetText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}
}  // namespace

void HudManager::OnCreate() {
  HUD = this;
  canvas = gameObject().GetComponent<engine::Canvas>();
}

void HudManager::OnStart() { eventSystem = world().FindByName("EventSystem"); }

void HudManager::OnGui() {
  engine::InputService* input = engine::InputService::Current();
  if (!input) return;
  const engine::InputPlayer* player = input->Player(0);
  const double now = world().time().unscaledTime;
  if (!player || !player->Reads("Pause", engine::InputLoop::Frame).released || now <= nextPause) return;
  nextPause = now + 1.0;
  SetPause(!currentlyPaused);
}

void HudManager::SetPause(bool p) {
  if (raycaster) raycaster->SetEnabled(p);
  if (engine::GameObject* router = eventSystem.get()) router->SetActive(!p);
  engine::InputService* input = engine::InputService::Current();
  if (input) {
    engine::Screen& screen = input->screen();
    if (!currentlyPaused && p && screen.PointerLocked()) lockCursorAfterPause = true;
    if (p) {
      screen.SetPointerLocked(false);
      screen.SetPointerVisible(true);
    } else if (lockCursorAfterPause) {
      screen.SetPointerLocked(true);
      screen.SetPointerVisible(false);
    }
  }
  currentlyPaused = p;
  if (pauseMenu) pauseMenu->SetActive(p);
  if (hudPanel) hudPanel->SetActive(!p);
  if (canvas) canvas->SetSortingOrder(p ? 99 : 0);
  if (p && play)
    if (engine::EventRouter* router = engine::EventRouter::Current(world())) router->SetSelected(play.get());
  world().time().timeScale = p ? 0.0f : 1.0f;
}

void HudManager::SetAmmoCount(int count) {
  if (ammoCounter) ShowNumber(*ammoCounter, count);
  ColourAmmoIcons(count != 0 ? genericUIColour : noAmmoColour);
}

void HudManager::DisableAmmoCount() {
  if (ammoCounter) ammoCounter->SetText("");
  ColourAmmoIcons(genericUIColour);
}

void HudManager::SetHealthPackCount(int count) {
  if (healthPackCount) ShowNumber(*healthPackCount, count);
  if (healthIcon) healthIcon->SetColor(count != 0 ? hasHealthColour : genericUIColour);
}

void HudManager::ColourAmmoIcons(const engine::Color& colour) {
  for (const engine::Ref<engine::UiImage>& icon : ammoIcons)
    if (icon) icon->SetColor(colour);
}

void HudManager::Register(engine::TypeRegistry& registry) {
  registry.Component<HudManager>("HudManager")
      .Field("ammoCounter", &HudManager::ammoCounter)
      .Field("ammoIcons", &HudManager::ammoIcons)
      .Field("genericUIColour", &HudManager::genericUIColour)
      .Field("noAmmoColour", &HudManager::noAmmoColour)
      .Field("healthPackCount", &HudManager::healthPackCount)
      .Field("healthIcon", &HudManager::healthIcon)
      .Field("hasHealthColour", &HudManager::hasHealthColour)
      .Field("raycaster", &HudManager::raycaster)
      .Field("pauseMenu", &HudManager::pauseMenu)
      .Field("hudPanel", &HudManager::hudPanel)
      .Field("play", &HudManager::play)
      .Method("SetPause", &HudManager::SetPause)
      .Method("SetAmmoCount", &HudManager::SetAmmoCount)
      .Method("DisableAmmoCount", &HudManager::DisableAmmoCount)
      .Method("SetHealthPackCount", &HudManager::SetHealthPackCount);
}
