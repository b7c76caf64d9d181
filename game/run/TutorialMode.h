#pragma once
// TutorialMode: ends the tutorial level once the player has healed. It watches the health of the
// scene object tagged "Player"; the first frame that health is within kHealedMargin of the
// maximum it shows endScreen, and kEndScreenSeconds later puts up the loading overlay and, a
// frame after, loads the first scene. The level starts the player below that mark.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class TypeRegistry;
}

class PlayerHealth;

class TutorialMode : public engine::Component {
 public:
  static constexpr float kHealedMargin = 5.0f;    // healed: currentHealth > maxHealth - this
  static constexpr double kEndScreenSeconds = 3.0;  // end screen shown before the load

  engine::Ref<engine::GameObject> endScreen;  // optional: shown at the end
  engine::Ref<PlayerHealth> hp;               // the player's health, taken when the level starts
  bool tutorialFinished = false;

  void OnStart() override;
  // Starts the end once, on the first frame the player counts as healed.
  void OnUpdate() override;
  // End screen, kEndScreenSeconds, loading overlay, one frame, then the first scene.
  engine::Routine EndTutorial();

  static void Register(engine::TypeRegistry& registry);
};
