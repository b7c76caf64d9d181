/*
 * Blends each figure on its own: reaction time, aim error and fire cone shrink as skill rises,
 * while the others grow.
 */
#include "game/bot/BotSkill.h"

#include <algorithm>

namespace InputSystem {

namespace {
float Mix(float atZero, float atOne, float t) { return atZero + (atOne - atZero) * t; }
}  // namespace

BotSkill BotSkill::From(float skill) {
  // A skill of 0.5 gives a reaction of 0.575 s.
  const float t = std::clamp(skill, 0.0f, 1.0f);
  BotSkill s;
  s.reactionSeconds = Mix(0.9f, 0.25f, t);
  s.aimErrorDegrees = Mix(7.0f, 1.0f, t);
  s.fireConeDegrees = Mix(8.0f, 3.0f, t);
  s.turnGain = Mix(0.12f, 0.5f, t);
  s.maxTurnDegrees = Mix(5.0f, 12.0f, t);
  s.healBelow = Mix(0.3f, 0.7f, t);
  s.preferredRange = Mix(8.0f, 13.0f, t);
  return s;
}

}  // namespace InputSystem
