#pragma once
// AnimatedEnd: the post-game star screen. It pops in the round reached and one to five stars,
// shows the run's leaderboard standing when there is one, slides the panel away, raises
// OnEndFinished and destroys itself. It lasts 2.8 s plus 0.4 s per star (plus the rank step).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/common/Delegates.h"

namespace engine {
class TypeRegistry;
}

class AnimatedEnd : public engine::Component {
 public:
  // Raised when the star screen has finished (the end-of-run screen listens).
  inline static ActionDelegate OnEndFinished;

  std::vector<engine::Ref<engine::GameObject>> stars;  // the five stars, in order
  engine::Ref<engine::GameObject> starRoot;            // the panel slid away at the end
  engine::Ref<engine::Text> roundNumber;               // the round reached
  engine::Ref<engine::GameObject> roundText;           // the caption next to the number
  engine::Ref<engine::UiImage> rankImage;              // rank badge
  engine::Ref<engine::Text> rankText;                  // rank caption

  // Starts the screen for the round reached.
  void Initiate(int round);

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Routine Sequence(int round);
};
