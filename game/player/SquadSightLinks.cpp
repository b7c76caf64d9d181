/*
 * Keeps one process-wide pointer to the current links, starting at a do-nothing default, so
 * Current can always return a reference.
 */
#include "game/player/SquadSightLinks.h"

namespace {

SquadSightLinks*& Installed() {
  static SquadSightLinks none;
  static SquadSightLinks* current = &none;
  return current;
}

}  // namespace

void SquadSightLinks::CopySquad(std::vector<engine::Ref<engine::GameObject>>&) {}

SquadSightLinks& SquadSightLinks::Current() { return *Installed(); }

void SquadSightLinks::Install(SquadSightLinks& links) { Installed() = &links; }
