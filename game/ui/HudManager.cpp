#include "game/ui/HudManager.h"

#include <charconv>
#include <string_view>

#include "engine/core/TypeRegistry.h"

namespace {
// Writes `count` in decimal without allocating (the HUD changes with every reload).
void ShowNumber(engine::Text& text, int count) {
  char buffer[16];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, count);
  text.SetText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}
}  // namespace

void HudManager::OnCreate() { HUD = this; }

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
      .Method("SetAmmoCount", &HudManager::SetAmmoCount)
      .Method("DisableAmmoCount", &HudManager::DisableAmmoCount)
      .Method("SetHealthPackCount", &HudManager::SetHealthPackCount);
}
