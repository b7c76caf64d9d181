/*
 * Decides on a press of play whether the tutorial replaces the menu's world choice. Route checks
 * the stored key first, then has IsNewPlayer search the preferences for a trace of any world, and
 * only after both writes the key and changes the selection.
 */
#include "game/run/TutorialRoute.h"

#include "engine/core/TypeRegistry.h"
#include "game/common/GamePrefs.h"
#include "game/run/InstanceSessionManager.h"
#include "game/session/SessionManager.h"

bool TutorialRoute::IsNewPlayer() const {
  const InstanceSessionManager* selection = worlds.get();
  // Without a selection nobody counts as new. Route relies on this: it dereferences worlds only
  // after this method has returned true.
  if (!selection) return false;
  const engine::PrefStore& prefs = GamePrefs();
  for (const auto* session : {&selection->simulationSessionManager, &selection->facilitySessionManager,
                              &selection->surfaceSessionManager, &selection->spaceSessionManager,
                              &selection->ruinSessionManager}) {
    const SessionManager* sessionTemplate = session->get();
    // A missing template or an empty worldName says nothing about play and is skipped; a single
    // stored key is enough to end the search.
    if (sessionTemplate && !sessionTemplate->worldName.empty() && prefs.HasKey(sessionTemplate->worldName))
      return false;
  }
  return true;
}

void TutorialRoute::Route() {
  engine::PrefStore& prefs = GamePrefs();
  // An empty seenKey switches the redirect off, as there would be no key to record it under.
  if (seenKey.empty() || prefs.HasKey(seenKey) || !IsNewPlayer()) return;
  // Stored before the tutorial loads, so quitting half-way through does not bring it back.
  prefs.SetInt(seenKey, 1);
  worlds->intendedSessionManager = tutorialWorld;
}

void TutorialRoute::Register(engine::TypeRegistry& registry) {
  registry.Component<TutorialRoute>("TutorialRoute")
      .Field("worlds", &TutorialRoute::worlds)
      .Field("tutorialWorld", &TutorialRoute::tutorialWorld)
      .Field("seenKey", &TutorialRoute::seenKey)
      .Method("Route", &TutorialRoute::Route);
}
