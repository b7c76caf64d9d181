// The run's challenge trackers over the level loads of a run: each restriction kept to its
// target round submits its achievement once, at the first load at or past the target; breaking
// it before that load submits nothing; the post-game load counts with the round of death.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "SessionFixture.h"
#include "engine/services/LocalGameServices.h"
#include "game/economy/PowerupManager.h"
#include "game/player/HealingGun.h"
#include "game/player/PlayerWeaponManager.h"
#include "game/run/ChallengeTracker.h"
#include "game/run/DontDropPistol.h"
#include "game/run/Max2Weapons.h"
#include "game/run/NoHealing.h"
#include "game/run/NoPerks.h"
#include "game/run/OneThirdHealth.h"
#include "game/run/PistolOnly.h"
#include "game/session/ServiceCatalog.h"
#include "game/session/SessionManager.h"

namespace run_testing {
namespace {

class ChallengeTrackerTest : public SessionTest {
 protected:
  ChallengeTrackerTest() {
    // The game's whole catalog, so every achievement can be unlocked.
    hub.reset();
    hub = std::make_unique<engine::ServiceHub>(world, dataDir, GameServiceSettings());
  }
  ~ChallengeTrackerTest() override {
    other.reset();
    std::filesystem::remove_all(otherDir);
  }

  // A persistent object carrying one tracker of each kind named in `kinds`, started, at `target`.
  engine::GameObject& Trackers(const std::vector<std::string>& kinds, int target) {
    engine::GameObject& object = world.CreateObject("Session");
    world.MarkPersistent(object);
    for (const std::string& kind : kinds) {
      ChallengeTracker* tracker = nullptr;
      if (kind == "NoHealing") tracker = &object.AddComponent<NoHealing>();
      if (kind == "OneThirdHealth") tracker = &object.AddComponent<OneThirdHealth>();
      if (kind == "NoPerks") tracker = &object.AddComponent<NoPerks>();
      if (kind == "PistolOnly") tracker = &object.AddComponent<PistolOnly>();
      if (kind == "Max2Weapons") tracker = &object.AddComponent<Max2Weapons>();
      if (kind == "DontDropPistol") tracker = &object.AddComponent<DontDropPistol>();
      EXPECT_NE(tracker, nullptr) << kind;
      if (tracker) tracker->target = target;
    }
    Frames(1);
    return object;
  }
  // What the player does in a round: 'B' buys a perk, 'W' picks up a weapon, 'D' swaps the
  // pistol away (a drop, then its pickup); a heal begun at 0.3 ('a'), 0.34 ('b'), exactly 0.333
  // ('c') or 0.9 ('H') of the maximum health.
  static void Play(const std::string& round) {
    for (char action : round) {
      if (action == 'B') PowerupManager::OnBuyPerk();
      if (action == 'a') HealingGun::OnHeal(0.3f);
      if (action == 'b') HealingGun::OnHeal(0.34f);
      if (action == 'c') HealingGun::OnHeal(0.333f);
      if (action == 'H') HealingGun::OnHeal(0.9f);
      if (action == 'W') PlayerWeaponManager::OnPickedUpWeapon();
      if (action == 'D') {
        PlayerWeaponManager::OnDroppedPistol();
        PlayerWeaponManager::OnPickedUpWeapon();
      }
    }
  }
  // The level load of round `round` (an arena, or the post-game scene).
  void LoadLevel(int round, const char* scene = "World0_2") {
    SessionManager::currentRound = round;
    engine::ContentErrors errors;
    ASSERT_TRUE(scenes->LoadSceneNow(scene, engine::LoadSceneMode::Single, errors)) << errors.ToString();
    Frames(1);
  }
  static bool Unlocked(engine::ServiceHub& services, AchievementNames achievement) {
    std::vector<engine::LocalGameServices::AchievementRow> rows;
    services.games().AchievementRows(rows);
    for (const auto& row : rows)
      if (row.id == AchievementId(achievement)) return row.unlocked;
    return false;
  }
  int UnlockedCount() const {
    std::vector<engine::LocalGameServices::AchievementRow> rows;
    hub->games().AchievementRows(rows);
    int count = 0;
    for (const auto& row : rows) count += row.unlocked ? 1 : 0;
    return count;
  }

  std::filesystem::path otherDir = dataDir.string() + "-other";
  std::unique_ptr<engine::ServiceHub> other;
};

struct RunCase {
  std::string name;
  std::vector<std::string> trackers;
  int target;
  std::vector<std::string> rounds;  // what the player does in rounds 1, 2, ... (each round's load first)
  bool diesInLastRound;             // the post-game scene loads with the last round's number
  AchievementNames achievement;
  int unlockedAtLoadOf;  // the round whose load first shows it unlocked; 0: never
};

TEST_F(ChallengeTrackerTest, EachRestrictionKeptToItsTargetSubmitsAtThatRoundsLoad) {
  using A = AchievementNames;
  const RunCase cases[] = {
      {"no heal in rounds 1 to 4", {"NoHealing"}, 5, {"", "", "", "", ""}, false, A::NoHeal, 5},
      {"any heal breaks no healing", {"NoHealing"}, 5, {"", "", "a", "", ""}, false, A::NoHeal, 0},
      {"healing at 0.3 keeps a third", {"OneThirdHealth"}, 3, {"a", "a", ""}, false, A::ThirdHealth, 3},
      {"healing at exactly 0.333 keeps a third", {"OneThirdHealth"}, 3, {"c", "", ""}, false, A::ThirdHealth, 3},
      {"healing at 0.34 breaks a third", {"OneThirdHealth"}, 3, {"a", "b", ""}, false, A::ThirdHealth, 0},
      {"healing at 0.9 breaks a third", {"OneThirdHealth"}, 3, {"H", "", ""}, false, A::ThirdHealth, 0},
      {"no perk to round 3", {"NoPerks"}, 3, {"", "", "", ""}, false, A::NoPerks, 3},
      {"a perk after round 2 breaks it before round 3", {"NoPerks"}, 3, {"", "B", "", ""}, false, A::NoPerks, 0},
      {"a perk in round 3 comes too late to matter", {"NoPerks"}, 3, {"", "", "B", ""}, false, A::NoPerks, 3},
      {"no pickup to round 2", {"PistolOnly"}, 2, {"", ""}, false, A::PistolOnly, 2},
      {"one pickup breaks pistol only", {"PistolOnly"}, 2, {"W", ""}, false, A::PistolOnly, 0},
      {"one pickup keeps two weapons", {"Max2Weapons"}, 3, {"W", "", ""}, false, A::StickToGuns, 3},
      {"a second pickup breaks two weapons", {"Max2Weapons"}, 3, {"W", "W", ""}, false, A::StickToGuns, 0},
      {"the pistol dropped breaks keeping it", {"DontDropPistol"}, 3, {"D", "", ""}, false, A::StickToGuns, 0},
      // Two pickups break Max2Weapons, but the pistol was never given away: the same
      // achievement comes from the other tracker on its own.
      {"keeping the pistol earns it alone", {"Max2Weapons", "DontDropPistol"}, 3, {"W", "W", ""}, false,
       A::StickToGuns, 3},
      {"a run ending before the target submits nothing", {"NoPerks", "PistolOnly"}, 5, {"", "", ""}, true, A::NoPerks,
       0},
      {"dying in the target round: its load already counted", {"NoPerks"}, 3, {"", "", ""}, true, A::NoPerks, 3},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    hub.reset();
    std::filesystem::remove_all(dataDir);
    hub = std::make_unique<engine::ServiceHub>(world, dataDir, GameServiceSettings());
    engine::GameObject& session = Trackers(c.trackers, c.target);
    int unlockedAt = 0;
    for (std::size_t i = 0; i < c.rounds.size(); ++i) {
      const int round = static_cast<int>(i) + 1;
      LoadLevel(round);
      if (!unlockedAt && Unlocked(*hub, c.achievement)) unlockedAt = round;
      Play(c.rounds[i]);
    }
    if (c.diesInLastRound) {
      LoadLevel(static_cast<int>(c.rounds.size()), "PostGame");
      if (!unlockedAt && Unlocked(*hub, c.achievement)) unlockedAt = static_cast<int>(c.rounds.size());
    }
    EXPECT_EQ(unlockedAt, c.unlockedAtLoadOf);
    EXPECT_EQ(UnlockedCount(), unlockedAt ? 1 : 0) << "no other achievement";
    world.Destroy(&session);
    Frames(1);
  }
}

TEST_F(ChallengeTrackerTest, NoHealingIsSubmittedOnceAtRoundFiveAndAHealThenChangesNothing) {
  engine::GameObject& session = Trackers({"NoHealing"}, 5);
  NoHealing* tracker = session.GetComponent<NoHealing>();
  ASSERT_NE(tracker, nullptr);
  for (int round = 1; round <= 4; ++round) {
    LoadLevel(round);
    EXPECT_FALSE(tracker->completed);
  }
  LoadLevel(5);
  EXPECT_TRUE(tracker->completed);
  EXPECT_TRUE(Unlocked(*hub, AchievementNames::NoHeal));
  // A fresh service becomes the current one: a second submission would show there.
  std::filesystem::remove_all(otherDir);
  other = std::make_unique<engine::ServiceHub>(world, otherDir, GameServiceSettings());
  Play("H");
  EXPECT_TRUE(tracker->healed);
  EXPECT_TRUE(tracker->completed) << "completed stays";
  LoadLevel(6);
  LoadLevel(6, "PostGame");
  EXPECT_FALSE(Unlocked(*other, AchievementNames::NoHeal)) << "submitted once per run";
}

}  // namespace
}  // namespace run_testing
