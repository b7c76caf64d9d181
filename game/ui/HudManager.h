#pragma once
// HudManager: the in-level HUD on its canvas, reached through the static HUD. It shows the
// rounds in reserve of the held weapon (with the ammunition icons coloured by whether any are
// left) and the player's health packs. The HUD's other displays come with the rest of the HUD.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
class TypeRegistry;
}

class HudManager : public engine::Component {
 public:
  inline static engine::Ref<HudManager> HUD;  // the current instance, set at its creation

  engine::Ref<engine::Text> ammoCounter;                 // rounds left in the held weapon's reserve
  std::vector<engine::Ref<engine::UiImage>> ammoIcons;   // coloured by whether rounds are left
  engine::Color genericUIColour{1.0f, 1.0f, 1.0f, 1.0f}; // normal icon colour
  engine::Color noAmmoColour{0.9f, 0.2f, 0.15f, 1.0f};   // ammunition icon colour when empty
  engine::Ref<engine::Text> healthPackCount;             // number of health packs
  engine::Ref<engine::UiImage> healthIcon;               // health-pack icon
  engine::Color hasHealthColour{0.3f, 1.0f, 0.4f, 1.0f}; // health-pack icon colour while packs are left

  // Shows `count` in the ammunition counter; the icons take genericUIColour, or noAmmoColour at 0.
  void SetAmmoCount(int count);
  // Empties the ammunition counter (a weapon whose reserve is not shown); icons take genericUIColour.
  void DisableAmmoCount();
  // Shows `count` in the health-pack counter; the icon takes hasHealthColour, or genericUIColour at 0.
  void SetHealthPackCount(int count);

  // Becomes HUD.
  void OnCreate() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  void ColourAmmoIcons(const engine::Color& colour);
};
