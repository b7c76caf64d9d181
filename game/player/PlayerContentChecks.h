#pragma once
// PlayerContentChecks: the damage model's content faults that play would only show as a run that
// never ends or a round that never clears, reported by the content validator:
// - a player (an object tagged "Player" with a CharacterController) without a PlayerHealth, or a
//   scene with a PlayerHealth but no ScreenShake, or a scene's ScreenShake without its camera;
// - an enemy template (a template whose root is tagged "Enemy") without an EnemyHealth on its root;
// - a health that starts dead (currentHealth or maxHealth at or below 0);
// - a dead body without its mainBody, with a mainBody that has no collider, with a random force
//   range whose minimum is above its maximum, or with a collider on a layer that collides with
//   the "Player" or "Enemy" layer (the body would block the living).
namespace engine {
class ContentValidator;
}

class PlayerContentChecks {
 public:
  // Adds the checks to `validator`: one per scene of the build list, one over every template.
  static void Install(engine::ContentValidator& validator);
};
