/*
 * Polls the player's health every frame and runs a closing sequence once it is high enough.
 * OnStart takes the health reference, OnUpdate tests it and sets tutorialFinished, and EndTutorial
 * spreads the end screen, the overlay and the scene load over time as a routine.
 */
#include "game/run/TutorialMode.h"

#include "engine/content/BuildSettings.h"
#include "engine/content/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/player/PlayerHealth.h"
#include "game/session/LoadingScreen.h"

void TutorialMode::OnStart() {
  if (engine::GameObject* player = world().FindWithTag("Player")) hp = player->GetComponent<PlayerHealth>();
}

void TutorialMode::OnUpdate() {
  if (tutorialFinished) return;
  const PlayerHealth* health = hp.get();
  // With a maximum of 100 and the margin of 5 the mark is 95: a health of 95 still returns, 96
  // goes on.
  if (!health || health->currentHealth <= health->maxHealth - kHealedMargin) return;
  // Set before the routine starts, so the next frame's update cannot start a second one.
  tutorialFinished = true;
  StartRoutine(EndTutorial());
}

engine::Routine TutorialMode::EndTutorial() {
  if (endScreen) endScreen->SetActive(true);
  co_await engine::WaitSeconds{kEndScreenSeconds};
  // Spawned before the load begins, because the overlay records the scene active at that moment
  // and waits for a different one.
  LoadingScreen::SpawnLoadingScreen();
  co_await engine::NextFrame{};
  if (engine::SceneManager* scenes = engine::SceneManager::Current())
    scenes->LoadSceneAsync(engine::BuildSettings::kFirstScene);
}

void TutorialMode::Register(engine::TypeRegistry& registry) {
  registry.Component<TutorialMode>("TutorialMode")
      .Field("endScreen", &TutorialMode::endScreen)
      .Field("hp", &TutorialMode::hp)
      .Field("tutorialFinished", &TutorialMode::tutorialFinished);
}
