#pragma once
// HudManager: the in-level HUD on its canvas, reached through the static HUD. It shows the
// rounds in reserve of the held weapon (with the ammunition icons coloured by whether any are
// left) and the player's health packs, and the mapped action "Pause" pauses and resumes the game
// (time scale 0, the pointer released while paused). The HUD's other displays come with the
// rest of the HUD.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHitTester.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
class TypeRegistry;
}

class HudManager : public engine::Component {
 public:
  inline static engine::Ref<HudManager> HUD;  // the current instance, set at its creation

  engine::Ref<engine::Text> ammoCounter;                  // rounds left in the held weapon's reserve
  std::vector<engine::Ref<engine::UiImage>> ammoIcons;    // coloured by whether rounds are left
  engine::Color genericUIColour{1.0f, 1.0f, 1.0f, 1.0f};  // normal icon colour
  engine::Color noAmmoColour{0.9f, 0.2f, 0.15f, 1.0f};    // ammunition icon colour when empty
  engine::Ref<engine::Text> healthPackCount;              // number of health packs
  engine::Ref<engine::UiImage> healthIcon;                // health-pack icon
  engine::Color hasHealthColour{0.3f, 1.0f, 0.4f, 1.0f};  // health-pack icon colour while packs are left
  engine::Ref<engine::PointerHitTester> raycaster;        // the canvas's hit tester; enabled only while paused
  engine::Ref<engine::GameObject> pauseMenu;              // shown while paused (optional)
  engine::Ref<engine::GameObject> hudPanel;               // the in-play panel, hidden while paused (optional)
  engine::Ref<engine::Button> play;  // the pause menu's resume button, focused when pausing (optional)

  // ---- State ----
  engine::Ref<engine::Canvas> canvas;           // the HUD canvas (same object), taken at creation
  engine::Ref<engine::GameObject> eventSystem;  // the object named "EventSystem", found when starting
  bool currentlyPaused = false;
  bool lockCursorAfterPause = false;  // the pointer was locked before a pause; it is locked again after
  double nextPause = 0.0;             // unscaled seconds before which the pause action is ignored

  // Shows `count` in the ammunition counter; the icons take genericUIColour, or noAmmoColour at 0.
  void SetAmmoCount(int count);
  // Empties the ammunition counter (a weapon whose reserve is not shown); icons take genericUIColour.
  void DisableAmmoCount();
  // Shows `count` in the health-pack counter; the icon takes hasHealthColour, or genericUIColour at 0.
  void SetHealthPackCount(int count);

  // Pauses (p) or resumes: the hit tester and the "EventSystem" follow, the pointer is released
  // (and locked again on resume if it was locked before), the pause menu shows and the panel
  // hides, the canvas draws on top (99, else 0), the resume button takes the focus, and the time
  // scale becomes 0 (else 1).
  void SetPause(bool p);

  // Becomes HUD; takes the canvas.
  void OnCreate() override;
  // Finds the "EventSystem".
  void OnStart() override;
  // The pause action: "Pause" released in this frame toggles the pause, at most once a second
  // of unscaled time (the GUI pass runs several times per frame).
  void OnGui() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  void ColourAmmoIcons(const engine::Color& colour);
};
