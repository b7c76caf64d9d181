#pragma once
// RunContentChecks: the content faults the run would otherwise only meet in play, reported by
// the content validator: an empty or unknown level pool entry, an arena without a
// MapConfigurationManager, without a configuration for a tier it is played at or without an
// object tagged "Player", a round-start screen without events, a wave without spawn points or
// with a random part and no random templates, and non-combat scene lists missing the first, post-game or main-menu scene.
namespace engine {
class ContentValidator;
}

class RunContentChecks {
 public:
  // Adds the checks to `validator`. Every template holding a SessionManager is checked, with the
  // arenas of its pools.
  static void Install(engine::ContentValidator& validator);
};
