/*
 * Checks how a bot's skill value shapes its behaviour: reaction time, aim error and fire cone
 * shrink as skill grows, while turn gain rises.
 */
#include "game/bot/BotSkill.h"

#include <gtest/gtest.h>

namespace InputSystem {
namespace {

TEST(BotSkillTest, AStrongerBotReactsFasterAimsTighterAndSkillIsClampedToZeroToOne) {
  const BotSkill weak = BotSkill::From(0.0f), middle = BotSkill::From(0.5f), strong = BotSkill::From(1.0f);
  EXPECT_GT(weak.reactionSeconds, middle.reactionSeconds);
  EXPECT_GT(middle.reactionSeconds, strong.reactionSeconds);
  EXPECT_GT(weak.aimErrorDegrees, strong.aimErrorDegrees);
  EXPECT_GT(weak.fireConeDegrees, strong.fireConeDegrees);
  EXPECT_LT(weak.turnGain, strong.turnGain);
  // Values outside the range match its nearest end: -3 behaves as 0, and 7 as 1.
  EXPECT_EQ(BotSkill::From(-3.0f).reactionSeconds, weak.reactionSeconds);
  EXPECT_EQ(BotSkill::From(7.0f).aimErrorDegrees, strong.aimErrorDegrees);
}

}  // namespace
}  // namespace InputSystem
