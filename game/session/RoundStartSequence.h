#pragma once
// RoundStartSequence: the spawned round-start screen. When it starts it plays its animations one
// after another and raises OnPlay at the moment the last one begins (not when it ends).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/common/Delegates.h"
#include "game/session/RoundStartAnimation.h"

namespace engine {
class TypeRegistry;
}

class RoundStartSequence : public engine::Component {
 public:
  struct AnimationEvent {
    engine::Ref<RoundStartAnimation> eventAnimation;  // the element to play
    float waitTime = 0.0f;                            // seconds before the next element starts
  };

  // Raised once per screen, when its last animation begins. Listener: the run session.
  inline static ActionDelegate OnPlay;

  std::vector<AnimationEvent> events;  // in play order; at least one (content)

  void OnStart() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  // End of frame, 0.2 s, then each element in turn with its wait.
  engine::Routine Sequence();
};
