#pragma once
// HudManager: the in-level HUD on its canvas, reached through the static HUD.
// - Health: the bar follows the player's health fraction smoothly; a blood overlay shows below
//   40 % (strongest between 20 % and 40 %, half as strong below 20 %); a heal flashes the heal
//   overlay. The overlays fade on real time, so they keep going while the game is paused.
// - Ammunition and packs: other parts call SetAmmoCount, DisableAmmoCount, SetHealthPackCount.
// - Cash: "$" and the round's cash during play; after the level is clear the panel hides and a
//   second counter counts toward the cash, and once the player continues toward the cash
//   carried into the next round.
// - Grenade warning: ActivateGrenade (from the trackers of live grenades near the player) shows
//   an arrow turned toward the grenade, hidden 0.1 s of game time after the last call.
// - Pause: the mapped action "Pause" or the on-screen button pauses (time scale 0, the pointer
//   released, the pause menu over the hidden panel); the menu resumes or quits to the menu.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerHitTester.h"
#include "engine/ui/Radar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
class TypeRegistry;
}

class HudManager : public engine::Component {
 public:
  inline static engine::Ref<HudManager> HUD;  // the current instance, set at its creation

  // Blood overlay states (bloodStatus) and the health fractions below which they hold.
  static constexpr int kBloodNone = 0;
  static constexpr int kBloodStrong = 1;  // below kStrongBelow
  static constexpr int kBloodWeak = 2;    // below kWeakBelow
  static constexpr float kStrongBelow = 0.4f;
  static constexpr float kWeakBelow = 0.2f;
  static constexpr float kGrenadeHoldSeconds = 0.1f;  // the indicator hides this long after the last call

  // ---- Settings (content) ----
  engine::Ref<engine::Text> ammoCounter;                  // rounds left in the held weapon's reserve
  std::vector<engine::Ref<engine::UiImage>> ammoIcons;    // coloured by whether rounds are left
  engine::Color genericUIColour{1.0f, 1.0f, 1.0f, 1.0f};  // normal icon colour
  engine::Color noAmmoColour{0.9f, 0.2f, 0.15f, 1.0f};    // ammunition icon colour when empty
  engine::Ref<engine::Text> healthPackCount;              // number of health packs
  engine::Ref<engine::UiImage> healthIcon;                // health-pack icon
  engine::Color hasHealthColour{0.3f, 1.0f, 0.4f, 1.0f};  // health-pack icon colour while packs are left
  engine::Ref<engine::Slider> healthBar;                  // health bar, value 0..1 (optional)
  engine::Ref<engine::UiImage> bloodEffect;               // low-health overlay (optional)
  engine::Ref<engine::UiImage> healEffect;                // heal flash overlay (optional)
  engine::Ref<engine::GameObject> grenadeIcon;            // grenade warning indicator (optional)
  engine::Ref<engine::GameObject> grenadeIconRotation;    // its turning part (optional)
  engine::Ref<engine::Text> cashText;                     // cash during play (optional)
  engine::Ref<engine::Text> secondaryCashText;            // cash counter after level clear (optional)
  engine::Ref<engine::Text> moneyFX;                      // the cash pop-up, made transparent on pausing (optional)
  engine::Ref<engine::Radar> radar;                       // edge warnings reset on pausing (optional)
  engine::Ref<engine::PointerHitTester> raycaster;  // the canvas's hit tester (else the canvas's own); enabled only while paused
  engine::Ref<engine::GameObject> pauseMenu;        // shown while paused (optional)
  engine::Ref<engine::GameObject> hudPanel;         // the in-play panel, hidden while paused and after level clear (optional)
  engine::Ref<engine::Button> play;  // the pause menu's resume button, focused when pausing (optional)
  engine::Ref<engine::GameObject> touchPauseButton;  // template of the on-screen pause button, spawned when starting (optional)

  // ---- State ----
  engine::Ref<engine::Canvas> canvas;           // the HUD canvas (same object), taken at creation
  engine::Ref<engine::GameObject> eventSystem;  // the object named "EventSystem", found when starting
  engine::Ref<engine::GameObject> player;       // the object tagged "Player", found when starting
  int bloodStatus = kBloodNone;                 // the blood overlay's state
  double grenadeSwitchOff = 0.0;                // game time after which the grenade indicator hides
  bool currentlyPaused = false;
  bool lockCursorAfterPause = false;  // the pointer was locked before a pause; it is locked again after
  double nextPause = 0.0;             // unscaled seconds before which the pause action is ignored
  bool levelClear = false;            // the level is clear
  int curSecondaryCash = 0;           // value shown by the secondary cash counter
  bool continuing = false;            // the player pressed continue after level clear

  // Shows `count` in the ammunition counter; the icons take genericUIColour, or noAmmoColour at 0.
  void SetAmmoCount(int count);
  // Empties the ammunition counter (a weapon whose reserve is not shown); icons take genericUIColour.
  void DisableAmmoCount();
  // Shows `count` in the health-pack counter; the icon takes hasHealthColour, or genericUIColour at 0.
  void SetHealthPackCount(int count);
  // Shows the grenade indicator (until kGrenadeHoldSeconds after the last call) and turns its
  // arrow a step (8 x frame time of the way) toward the grenade at `grenadePosition` (world),
  // seen from the player's facing. Nothing without a player.
  void ActivateGrenade(engine::Vec3 grenadePosition);

  // Pauses (p) or resumes: the hit tester and the "EventSystem" follow, the cash pop-up goes
  // transparent, the pointer is released (and locked again on resume if it was locked before),
  // the pause menu shows and the panel hides, the canvas draws on top (99, else 0), the resume
  // button takes the focus, the time scale becomes 0 (else 1) and the radar's edge warnings go
  // out. By name: "SetPause".
  void SetPause(bool p);
  // Ends the run from the pause menu: the run session's GameOver, then its LoadMenu, then time
  // scale 1 (only the time scale without a session). By name: "QuitGame".
  void QuitGame();
  // The heal flash fading out (0.4 s, real time); by name, called 0.12 s after a heal.
  void FinishHeal();

  // Becomes HUD; takes the canvas.
  void OnCreate() override;
  // Finds the hit tester, the "EventSystem" and the player; listens to the player's heal, the
  // level clear and the continue; makes both overlays transparent at once; spawns the
  // on-screen pause button (a root of its own, see PauseButton).
  void OnStart() override;
  // Health bar and blood overlay, the grenade indicator's switch-off, the cash displays.
  void OnUpdate() override;
  // The pause action: "Pause" released in this frame toggles the pause, at most once a second
  // of unscaled time (the GUI pass runs several times per frame).
  void OnGui() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  void ColourAmmoIcons(const engine::Color& colour);
  void UpdateHealth(float frameDelta);
  void UpdateCash(float frameDelta);
  void Heal();
  void LevelClear();

  engine::Connection healListener_;
  engine::Connection levelClearListener_;
  engine::Connection continueListener_;
};
