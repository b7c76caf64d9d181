/*
 * Plays the star screen as one timed routine. Initiate shrinks the elements to zero scale and
 * starts Sequence, which grows them back one after another, slides the panel away and announces
 * the end. References that are not set are skipped while their waits still run, so the timing
 * stays the same.
 */
#include "game/economy/AnimatedEnd.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "game/economy/PostGameRankCalculator.h"
#include "game/session/SessionManager.h"

namespace {

// Grows the target from its present scale to full size, so the pop shows only because Initiate set
// the scale to zero.
void PopIn(engine::GameObject& target, float seconds) {
  engine::TweenScale(target, engine::Vec3(1.0f), seconds).SetEase(engine::Ease::ElasticOut);
}

const char* RankCaption(PlayerRanks rank) {
  switch (rank) {
    case PlayerRanks::Top100: return "You are Top 100 Globally";
    case PlayerRanks::Top50: return "You are Top 50 Globally";
    case PlayerRanks::Top10: return "You are Top 10 Globally";
    case PlayerRanks::Top3: return "You are Top 3 Globally";
    case PlayerRanks::None: break;
  }
  return "";
}

}  // namespace

void AnimatedEnd::Initiate(int round) {
  for (auto& star : stars)
    if (star) star->transform().SetLocalScale(engine::Vec3(0.0f));
  if (roundText) roundText->transform().SetLocalScale(engine::Vec3(0.0f));
  if (roundNumber) {
    roundNumber->transform().SetLocalScale(engine::Vec3(0.0f));
    roundNumber->SetText(std::to_string(round));
  }
  if (rankImage) rankImage->transform().SetLocalScale(engine::Vec3(0.0f));
  if (rankText) rankText->transform().SetLocalScale(engine::Vec3(0.0f));
  StartRoutine(Sequence(round));
}

engine::Routine AnimatedEnd::Sequence(int round) {
  co_await engine::WaitSeconds{0.4f};
  if (roundText) PopIn(*roundText, 0.5f);
  co_await engine::WaitSeconds{0.5f};
  if (roundNumber) PopIn(roundNumber->gameObject(), 0.6f);
  const int rating = SessionManager::CalculateNumberOfStars(round);
  co_await engine::WaitSeconds{1.0f};
  // Bounded by the list as well as the rating; an empty slot still takes its 0.4 s.
  for (int i = 0; i < rating && i < static_cast<int>(stars.size()); ++i) {
    if (const auto& star = stars[static_cast<std::size_t>(i)]) {
      star->SetActive(true);
      PopIn(*star, 0.5f);
    }
    co_await engine::WaitSeconds{0.4f};
  }
  co_await engine::WaitSeconds{0.4f};
  // The rank step: only when the run earned a standing on its leaderboard.
  if (PostGameRankCalculator::gameRank != PlayerRanks::None) {
    if (rankImage) {
      // Without a current rank sprite the image keeps the one it already has.
      if (SessionManager::currentRank) rankImage->SetSprite(SessionManager::currentRank);
      rankImage->gameObject().SetActive(true);
      PopIn(rankImage->gameObject(), 0.5f);
    }
    co_await engine::WaitSeconds{0.5f};
    if (rankText) {
      rankText->SetText(RankCaption(PostGameRankCalculator::gameRank));
      rankText->gameObject().SetActive(true);
      PopIn(rankText->gameObject(), 0.6f);
    }
    // The rank step adds 0.5 s and 3 s, so with five stars the screen lasts 2.8 + 2.0 + 3.5 = 8.3
    // s.
    co_await engine::WaitSeconds{3.0f};
  }
  if (starRoot) engine::TweenLocalHeight(*starRoot, -500.0f, 0.5f).SetEase(engine::Ease::BackIn);
  co_await engine::WaitSeconds{0.5f};
  // Listeners run synchronously, so raising the event before the Destroy call lets them finish
  // while this object still exists.
  OnEndFinished();
  world().Destroy(&gameObject());
}

void AnimatedEnd::Register(engine::TypeRegistry& registry) {
  registry.Component<AnimatedEnd>("AnimatedEnd")
      .Field("stars", &AnimatedEnd::stars)
      .Field("starRoot", &AnimatedEnd::starRoot)
      .Field("roundNumber", &AnimatedEnd::roundNumber)
      .Field("roundText", &AnimatedEnd::roundText)
      .Field("rankImage", &AnimatedEnd::rankImage)
      .Field("rankText", &AnimatedEnd::rankText)
      .Method("Initiate", &AnimatedEnd::Initiate);
}
