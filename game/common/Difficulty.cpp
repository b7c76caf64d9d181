/*
 * Binds each difficulty tier to the name content uses for it; all four enum values have an entry.
 */
#include "game/common/Difficulty.h"

#include "engine/core/TypeRegistry.h"

void RegisterDifficulty(engine::TypeRegistry& registry) {
  registry.Enum<Difficulty>("Difficulty", {{"Easy", Difficulty::Easy},
                                           {"Medium", Difficulty::Medium},
                                           {"Hard", Difficulty::Hard},
                                           {"Elite", Difficulty::Elite}});
}
