/*
 * Supplies do-nothing defaults for the session's outward calls and holds the pointer to the set in
 * use. Callers fetch it through Current, so an Install takes effect from the next fetch.
 */
#include "game/session/SessionLinks.h"

namespace {

// Function-local statics are built on first use, so the fallback set exists however early a caller
// asks.
SessionLinks*& Installed() {
  static SessionLinks none;
  static SessionLinks* current = &none;
  return current;
}

}  // namespace

engine::Connection SessionLinks::ListenLevelClear(std::function<void()>) { return {}; }
void SessionLinks::ChooseConfiguration(engine::World&, Difficulty) {}
void SessionLinks::PlayMap(engine::World&) {}
void SessionLinks::ResetCash() {}
void SessionLinks::ResetPowerups() {}
void SessionLinks::CalculatePostGameRank(std::string_view) {}
void SessionLinks::PlayMusic() {}
void SessionLinks::FadeHighpass() {}
void SessionLinks::FadeToNormal() {}
void SessionLinks::FadeLowpass() {}
void SessionLinks::Fadeout() {}

SessionLinks& SessionLinks::Current() { return *Installed(); }

void SessionLinks::Install(SessionLinks& links) { Installed() = &links; }
