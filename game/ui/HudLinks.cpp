/*
 * Holds the process-wide current links behind a pointer that starts at a do-nothing default, so
 * Current works before Install, and Install merely repoints it.
 */
#include "game/ui/HudLinks.h"

namespace {

HudLinks*& Installed() {
  static HudLinks none;
  static HudLinks* current = &none;
  return current;
}

}  // namespace

std::optional<float> HudLinks::HealthFraction(const engine::GameObject&) { return std::nullopt; }
engine::Connection HudLinks::ListenHeal(engine::GameObject&, std::function<void()>) { return {}; }

HudLinks& HudLinks::Current() { return *Installed(); }

void HudLinks::Install(HudLinks& links) { Installed() = &links; }
