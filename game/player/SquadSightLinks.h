#pragma once
// SquadSightLinks: what the player hub's sight pass reads of the squad roster. The roster sits
// above the player in the game's layers, so the AI module installs the real links when it
// registers its types; until then (and in a level without a squad manager) the squad is empty.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SquadSightLinks {
 public:
  virtual ~SquadSightLinks() = default;

  // Appends the scene object of every enemy of the level's squad list, in squad order, to `out`.
  // Entries of destroyed enemies may be appended; they read as empty. Appends nothing without a
  // squad manager.
  virtual void CopySquad(std::vector<engine::Ref<engine::GameObject>>& out);

  // The installed links; a set without a squad until Install.
  static SquadSightLinks& Current();
  // Makes `links` current for the rest of the process; it must outlive every world.
  static void Install(SquadSightLinks& links);
};
