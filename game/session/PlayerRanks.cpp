/*
 * Registers the rank enum with the type registry, pairing each enumerator with a text name, so a
 * new rank needs its own entry here.
 */
#include "game/session/PlayerRanks.h"

#include "engine/core/TypeRegistry.h"

void RegisterPlayerRanks(engine::TypeRegistry& registry) {
  registry.Enum<PlayerRanks>("PlayerRanks", {{"None", PlayerRanks::None},
                                             {"Top100", PlayerRanks::Top100},
                                             {"Top50", PlayerRanks::Top50},
                                             {"Top10", PlayerRanks::Top10},
                                             {"Top3", PlayerRanks::Top3}});
}
