#pragma once
// TweenPlayer: a tween (TweenSystem) that content describes, on this player's own object. At
// its start (with playOnStart) or whenever Play runs it starts the tween, cancelling one it
// started before; Stop cancels it where it stands. Properties: local scale and local position
// to `to`, local height to `to.x`, the alpha of the object's first Text to `to.x`, or a value from
// `from` to `to.x` given to the onStep bindings at every advance (the binding's widget value).
// onComplete bindings run when the tween runs out of time (never when cancelled; an endless
// ping-pong never completes). Without a TweenSystem in the world Play logs one line.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiBinding.h"

namespace engine {

class TypeRegistry;

enum class TweenProperty { Scale, LocalPosition, LocalHeight, TextAlpha, Value };

class TweenPlayer : public Component {
 public:
  TweenPlayer() = default;
  // Copies the settings; the copy has no running tween.
  TweenPlayer(const TweenPlayer& other);
  static void Register(TypeRegistry& registry);

  TweenProperty property = TweenProperty::Scale;
  Vec3 to{1.0f};          // the target; one-number properties use x
  float from = 0.0f;      // Value only: the first value
  float duration = 1.0f;  // seconds per leg [Limit: >= 0]
  Ease ease = Ease::Linear;
  int pingPong = 0;  // there-and-back cycles; 0 goes there only, -1 forever
  bool ignoreTimeScale = false;
  float delay = 0.0f;  // seconds before it starts (the start value is read then)
  bool playOnStart = true;
  std::vector<UiBinding> onStep;      // Value: called with the value at every advance
  std::vector<UiBinding> onComplete;  // called once when it ends by running out of time

  // Starts the tween (cancelling the one this player started before). By name: "Play".
  void Play();
  // Cancels this player's running tween where it stands, without callbacks. By name: "Stop".
  void Stop();
  bool isPlaying() const { return handle_.active(); }

  void OnStart() override;
  void OnDestroyed() override;

 private:
  TweenHandle handle_;
};

// Registers TweenPlayer with the Ease and TweenProperty enums.
void RegisterTweenTypes(TypeRegistry& registry);

}  // namespace engine
