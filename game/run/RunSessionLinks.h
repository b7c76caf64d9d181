#pragma once
// RunSessionLinks: the session's links to the modules above it (see SessionLinks), each a plain
// call of the operation it names. RegisterRunTypes installs the one instance.
#include "game/session/SessionLinks.h"

class RunSessionLinks final : public SessionLinks {
 public:
  engine::Connection ListenLevelClear(std::function<void()> listener) override;
  void ChooseConfiguration(engine::World& world, Difficulty tier) override;
  void PlayMap(engine::World& world) override;
  void ResetCash() override;
  void ResetPowerups() override;
  void CalculatePostGameRank(std::string_view leaderboardID) override;
  void PlayMusic() override;
  void FadeHighpass() override;
  void FadeToNormal() override;
  void FadeLowpass() override;
  void Fadeout() override;
};
