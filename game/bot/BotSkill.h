#pragma once
// BotSkill: what a bot's skill setting (0 a new player, 1 a strong one) means for its play, in
// figures a person would recognise: how long it takes to react to an enemy it has just seen,
// how far its aim strays, how wide a cone it fires in, how hard it turns and when it heals.
namespace InputSystem {

struct BotSkill {
  float reactionSeconds = 0.3f;  // from first seeing an enemy to the first shot
  float aimErrorDegrees = 1.0f;  // largest stray of the aim point, redrawn every half second
  float fireConeDegrees = 3.0f;  // the bot fires while the aim point lies within this of forward
  float turnGain = 0.35f;        // share of the remaining angle asked for per physics step
  float maxTurnDegrees = 12.0f;  // largest turn asked for per physics step
  float healBelow = 0.5f;        // asks for a heal below this share of full health
  float preferredRange = 12.0f;  // distance it keeps from a visible enemy

  // The figures of `skill`, clamped to 0..1, linear between a new player's and a strong one's.
  static BotSkill From(float skill);
};

}  // namespace InputSystem
