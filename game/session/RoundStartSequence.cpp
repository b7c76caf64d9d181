/*
 * Runs a timed list of animations as a coroutine on this component, without waiting for one to
 * finish. The entry's wait alone decides when the next starts, so a short wait makes them overlap.
 */
#include "game/session/RoundStartSequence.h"

#include "engine/core/TypeRegistry.h"

void RoundStartSequence::OnStart() { StartRoutine(Sequence()); }

engine::Routine RoundStartSequence::Sequence() {
  co_await engine::EndOfFrame{};
  co_await engine::WaitSeconds{0.2};
  for (std::size_t i = 0; i < events.size(); ++i) {
    const AnimationEvent& entry = events[i];
    if (RoundStartAnimation* animation = entry.eventAnimation.get()) StartRoutine(animation->RoundAnimation());
    // Raised even if the last entry has no animation, since listeners wait for it to start play.
    if (i + 1 == events.size()) OnPlay();
    co_await engine::WaitSeconds{entry.waitTime};
  }
}

void RoundStartSequence::Register(engine::TypeRegistry& registry) {
  registry.Record<AnimationEvent>("RoundStartSequence.AnimationEvent")
      .Field("eventAnimation", &AnimationEvent::eventAnimation)
      .Field("waitTime", &AnimationEvent::waitTime);
  registry.Component<RoundStartSequence>("RoundStartSequence").Field("events", &RoundStartSequence::events);
}
