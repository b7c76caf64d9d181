/*
 * Runs the in-game HUD: health bar and blood overlay, cash counters, ammo and health-pack numbers,
 * grenade arrow and pause menu. OnStart finds the player and hooks the heal, level-clear and
 * continue events; OnUpdate then polls health and cash, while the events set the levelClear and
 * continuing flags that UpdateCash reads. GrenadeHUDTracker calls ActivateGrenade every frame in
 * range, and OnUpdate hides the icon some time after those calls stop. OnGui turns the Pause input
 * into SetPause, which also drives the world's time scale.
 */
#include "game/ui/HudManager.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/EventRouter.h"
#include "game/common/GameMath.h"
#include "game/economy/CashManager.h"
#include "game/economy/PowerupManager.h"
#include "game/session/ContinueMenu.h"
#include "game/session/SessionLinks.h"
#include "game/session/SessionManager.h"
#include "game/ui/HudLinks.h"

namespace {
// Writes `prefix` and `count` in decimal without allocating (the HUD changes with every reload).
void ShowNumber(engine::Text& text, int count, std::string_view prefix = {}) {
  // The prefix is cut to 8 characters and a 32-bit int needs at most 11 with its sign, so no more
  // than 19 of the 24 are used and to_chars cannot run out of room.
  char buffer[24];
  const std::size_t start = std::min(prefix.size(), std::size_t{8});
  std::copy_n(prefix.data(), start, buffer);
  const auto result = std::to_chars(buffer + start, buffer + sizeof buffer, count);
  text.SetText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// Blood overlay: the alpha each state fades to and over how many seconds.
struct BloodFade {
  float alpha;
  float seconds;
};
// Indexed by the blood state value, so the rows must keep the order of the kBlood state constants.
constexpr BloodFade kBloodFades[] = {{0.0f, 0.8f}, {1.0f, 0.4f}, {0.5f, 0.4f}};

constexpr float kHealFlashSeconds = 0.12f;
constexpr float kHealFadeSeconds = 0.4f;
constexpr float kHealthBarRate = 10.0f;      // Lerp factor per second of the health bar
constexpr float kSecondaryCashRate = 12.0f;  // Lerp factor per second of the secondary counter
constexpr int kSecondaryCashSnap = 3;        // the counter jumps to its target from this close
constexpr float kGrenadeTurnRate = 8.0f;     // fraction per second the arrow turns toward the grenade
constexpr float kGrenadeArrowPitch = -50.0f;  // the indicator lies tilted back on the screen
}  // namespace

void HudManager::OnCreate() {
  // GrenadeHUDTracker copies HUD in its OnStart, so it has to be set by then.
  HUD = this;
  canvas = gameObject().GetComponent<engine::Canvas>();
}

void HudManager::OnStart() {
  if (!raycaster) raycaster = gameObject().GetComponent<engine::PointerHitTester>();
  if (raycaster) raycaster->SetEnabled(false);
  eventSystem = world().FindByName("EventSystem");
  player = world().FindWithTag("Player");
  // The player must be looked up first; with none found, no heal listener is connected.
  if (engine::GameObject* found = player.get()) healListener_ = HudLinks::Current().ListenHeal(*found, [this] { Heal(); });
  levelClearListener_ = SessionLinks::Current().ListenLevelClear([this] { LevelClear(); });
  continueListener_ = ContinueMenu::Continue.Connect([this] { continuing = true; });
  // Zero-second fades make both overlays start transparent, whatever alpha they were set up with.
  if (healEffect) healEffect->FadeAlpha(0.0f, 0.0f, true);
  if (bloodEffect) bloodEffect->FadeAlpha(0.0f, 0.0f, true);
  if (const engine::GameObject* button = touchPauseButton.get()) world().Spawn(*button);
}

void HudManager::OnUpdate() {
  const float frameDelta = world().time().deltaTime();
  UpdateHealth(frameDelta);
  if (engine::GameObject* icon = grenadeIcon.get())
    if (world().time().time > grenadeSwitchOff && icon->activeSelf()) icon->SetActive(false);
  UpdateCash(frameDelta);
}

void HudManager::UpdateHealth(float frameDelta) {
  engine::GameObject* body = player.get();
  if (!healthBar || !body) return;
  const std::optional<float> fraction = HudLinks::Current().HealthFraction(*body);
  // No fraction means the player carries no health or no real links are installed; bar and overlay
  // then keep their last look.
  if (!fraction) return;
  const float r = *fraction;
  // At 60 frames a second the factor is 10 / 60, about 0.17, so a bar at 1.0 with health at 0.4
  // drops to 0.9 in the first frame.
  healthBar->SetValueWithoutNotify(engine::Lerp(healthBar->value(), r, kHealthBarRate * frameDelta));
  // kWeakBelow is tested first, so a fraction under both limits counts as weak.
  const int state = r < kWeakBelow ? kBloodWeak : r < kStrongBelow ? kBloodStrong : kBloodNone;
  if (state == bloodStatus) return;
  bloodStatus = state;
  if (bloodEffect) bloodEffect->FadeAlpha(kBloodFades[state].alpha, kBloodFades[state].seconds, true);
}

void HudManager::UpdateCash(float frameDelta) {
  if (!levelClear) {
    if (cashText) ShowNumber(*cashText, CashManager::Cash(), "$");
    return;
  }
  // After continuing the cash manager already holds the next round's starting cash.
  const int kept = PowerupManager::GetPowerupStatus(Powerups::Investment) ? CashManager::Cash() : 0;
  const int target = continuing ? kept : CashManager::Cash();
  // With a factor of 0.2 (60 frames a second), 100 heading for 200 becomes 120, then 136.
  curSecondaryCash = gamemath::Round(engine::Lerp(static_cast<float>(curSecondaryCash), static_cast<float>(target),
                                                  kSecondaryCashRate * frameDelta));
  // Rounding to whole numbers can swallow the last small steps: at a factor of 0.2 a gap of 2
  // moves only 0.4. The snap closes such gaps.
  if (std::abs(curSecondaryCash - target) <= kSecondaryCashSnap) curSecondaryCash = target;
  if (secondaryCashText) ShowNumber(*secondaryCashText, curSecondaryCash, "$");
}

void HudManager::Heal() {
  if (!healEffect) return;
  healEffect->FadeAlpha(1.0f, kHealFlashSeconds, true);
  // A second heal during the flash drops the pending FinishHeal, so the fade-out is timed from the
  // latest heal.
  CancelInvoke("FinishHeal");
  Invoke("FinishHeal", kHealFlashSeconds);
}

void HudManager::FinishHeal() {
  if (healEffect) healEffect->FadeAlpha(0.0f, kHealFadeSeconds, true);
}

void HudManager::LevelClear() {
  if (hudPanel) hudPanel->SetActive(false);
  // From here on UpdateCash leaves cashText alone and animates the secondary counter.
  levelClear = true;
  if (secondaryCashText) secondaryCashText->gameObject().SetActive(true);
}

void HudManager::ActivateGrenade(engine::Vec3 grenadePosition) {
  engine::GameObject* body = player.get();
  if (!body) return;
  const engine::Transform& seen = body->transform();
  // Measured from the player's facing to the grenade, so the arrow shows a direction relative to
  // where the player looks, not a fixed world direction.
  const float a = gamemath::SignedAngleAboutUp(seen.forward(), grenadePosition - seen.position());
  if (engine::GameObject* arrow = grenadeIconRotation.get()) {
    const engine::Quat toward = engine::EulerToQuat(engine::Vec3(kGrenadeArrowPitch, 0.0f, -a));
    // Capped at 1 so a long frame cannot overshoot: 0.2 s gives 1.6, used as 1; at 60 frames a
    // second the step is about 0.13.
    const float step = std::min(kGrenadeTurnRate * world().time().deltaTime(), 1.0f);
    arrow->transform().SetLocalRotation(engine::Slerp(arrow->transform().localRotation(), toward, step));
  }
  if (engine::GameObject* icon = grenadeIcon.get())
    if (!icon->activeSelf()) icon->SetActive(true);
  grenadeSwitchOff = world().time().time + kGrenadeHoldSeconds;
}

void HudManager::OnGui() {
  engine::InputService* input = engine::InputService::Current();
  if (!input) return;
  const engine::InputPlayer* mapped = input->Player(0);
  // Unscaled time is needed because SetPause(true) sets the time scale to 0; on scaled time the
  // one-second lockout could not expire while paused.
  const double now = world().time().unscaledTime;
  if (!mapped || !mapped->Reads("Pause", engine::InputLoop::Frame).released || now <= nextPause) return;
  nextPause = now + 1.0;
  SetPause(!currentlyPaused);
}

void HudManager::SetPause(bool p) {
  if (raycaster) raycaster->SetEnabled(p);
  if (engine::GameObject* router = eventSystem.get()) router->SetActive(!p);
  if (moneyFX) moneyFX->FadeAlpha(0.0f, 0.0f, true);
  engine::InputService* input = engine::InputService::Current();
  if (input) {
    engine::Screen& screen = input->screen();
    // Must run before currentlyPaused is overwritten and the pointer unlocked: only the change
    // from playing to paused sees the lock state to restore. A repeated SetPause(true) skips it.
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
  if (radar) radar->ResetEdgeWarnings();
}

void HudManager::QuitGame() {
  if (SessionManager* session = SessionManager::SessionInstance.get()) {
    session->GameOver();
    session->LoadMenu();
  }
  // Quitting from the pause menu happens with the scale at 0, so it is put back here, even without
  // a session, or game time would stay stopped.
  world().time().timeScale = 1.0f;
}

void HudManager::SetAmmoCount(int count) {
  if (ammoCounter) ShowNumber(*ammoCounter, count);
  // Only a count of exactly 0 gets the empty colour; DisableAmmoCount goes back to the normal one,
  // as no number is shown then.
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

// FinishHeal is registered under the exact name that Heal passes to Invoke and CancelInvoke; keep
// the three in step when renaming.
void HudManager::Register(engine::TypeRegistry& registry) {
  registry.Component<HudManager>("HudManager")
      .Field("ammoCounter", &HudManager::ammoCounter)
      .Field("ammoIcons", &HudManager::ammoIcons)
      .Field("genericUIColour", &HudManager::genericUIColour)
      .Field("noAmmoColour", &HudManager::noAmmoColour)
      .Field("healthPackCount", &HudManager::healthPackCount)
      .Field("healthIcon", &HudManager::healthIcon)
      .Field("hasHealthColour", &HudManager::hasHealthColour)
      .Field("healthBar", &HudManager::healthBar)
      .Field("bloodEffect", &HudManager::bloodEffect)
      .Field("healEffect", &HudManager::healEffect)
      .Field("grenadeIcon", &HudManager::grenadeIcon)
      .Field("grenadeIconRotation", &HudManager::grenadeIconRotation)
      .Field("cashText", &HudManager::cashText)
      .Field("secondaryCashText", &HudManager::secondaryCashText)
      .Field("moneyFX", &HudManager::moneyFX)
      .Field("radar", &HudManager::radar)
      .Field("raycaster", &HudManager::raycaster)
      .Field("pauseMenu", &HudManager::pauseMenu)
      .Field("hudPanel", &HudManager::hudPanel)
      .Field("play", &HudManager::play)
      .Field("touchPauseButton", &HudManager::touchPauseButton)
      .Method("SetPause", &HudManager::SetPause)
      .Method("QuitGame", &HudManager::QuitGame)
      .Method("FinishHeal", &HudManager::FinishHeal)
      .Method("SetAmmoCount", &HudManager::SetAmmoCount)
      .Method("DisableAmmoCount", &HudManager::DisableAmmoCount)
      .Method("SetHealthPackCount", &HudManager::SetHealthPackCount);
}
