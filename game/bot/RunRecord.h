#pragma once
// RunRecord: what one autoplay run did, as the report gives it: its rounds, the enemies' deaths
// and the bot's kills, shooting, cash, perks, stars and experience, and what the squads did.
// Plain data; maps are ordered so that every writing of a record is the same text.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"

namespace InputSystem {

struct RoundRecord {
  int round = 0;
  std::string level;
  double seconds = 0.0;  // game time from the round's start to its end screen or the death
  int kills = 0;         // enemies that died in the round
  int cashEarned = 0;
  bool cleared = false;  // the round-end screen came
};

// Game time enemies of one kind spent alive, and how much of it in each activity.
struct EnemyTime {
  double alive = 0.0;
  double inCover = 0.0;   // standing at the cover point it holds
  double atAttack = 0.0;  // standing at the attack position it holds
  double moving = 0.0;    // its body moving faster than a slow walk
  double shooting = 0.0;  // its trigger held
};

struct StuckEnemy {
  std::string kind;
  int round = 0;
  engine::Vec3 where{0.0f};
};

struct SquadFigures {
  std::map<std::string, EnemyTime> timeByKind;
  int flankSearches = 0;      // flank searches started
  int flankRoutes = 0;        // flank searches that delivered a route
  int flankRoutesWalked = 0;  // delivered routes whose walker reached the route's end
  int grenadesThrown = 0;     // enemy grenades that flew
  int grenadeHits = 0;        // explosions that hurt the bot
  int shieldsRaised = 0;      // force fields raised by the squad
  int pushes = 0;             // last survivors turned into pushers when a wave came
  std::vector<StuckEnemy> stuck;  // no progress for 10 s while travelling, once per enemy
};

struct RunRecord {
  std::string world;
  std::uint64_t seed = 0;
  float skill = 1.0f;
  int roundsReached = 0;  // the round the run ended in
  std::vector<RoundRecord> rounds;
  std::map<std::string, int> enemyDeathsByKind;
  std::map<std::string, int> killsByWeapon;  // deaths of enemies by the bot's weapon in hand
  std::string killedByKind;    // the enemy kind that fired last before the bot died
  std::string killedByWeapon;  // the kind its gun declares, or "Explosion" for a grenade's blow
  int shotsFired = 0;
  int shotsHit = 0;  // shots that struck an enemy
  int cashEarned = 0;
  int cashSpent = 0;
  int heals = 0;  // health packs the bot used
  std::vector<std::string> perksBought;
  int stars = 0;
  int experience = 0;   // earned in the run
  bool stuckRound = false;  // a round with no kill and no damage for 120 s of game time
  double gameSeconds = 0.0;  // game time of the whole run, menu to menu
  SquadFigures squads;

  int Kills() const;
  double Accuracy() const { return shotsFired > 0 ? static_cast<double>(shotsHit) / shotsFired : 0.0; }
};

}  // namespace InputSystem
