/*
 * Plays a tween described by component fields: Play turns them into a TweenSystem tween and keeps
 * its handle, through which Stop cancels it. The fields are read when Play runs, so later edits to
 * the target, duration or curve wait for the next Play, while the binding lists are read as the
 * callbacks fire. Registration exposes the fields and both methods by name.
 */
#include "engine/tween/TweenPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace engine {

// The handle is left out on purpose: with a copied one, stopping the copy would cancel the
// original's tween. A new setting must be added both here and in Register.
TweenPlayer::TweenPlayer(const TweenPlayer& other)
    : Component(other),
      property(other.property),
      to(other.to),
      from(other.from),
      duration(other.duration),
      ease(other.ease),
      pingPong(other.pingPong),
      ignoreTimeScale(other.ignoreTimeScale),
      delay(other.delay),
      playOnStart(other.playOnStart),
      onStep(other.onStep),
      onComplete(other.onComplete) {}

void TweenPlayer::Register(TypeRegistry& registry) {
  registry.Component<TweenPlayer>("TweenPlayer")
      .Field("property", &TweenPlayer::property)
      .Field("to", &TweenPlayer::to)
      .Field("from", &TweenPlayer::from)
      .Field("duration", &TweenPlayer::duration)
      .Field("ease", &TweenPlayer::ease)
      .Field("pingPong", &TweenPlayer::pingPong)
      .Field("ignoreTimeScale", &TweenPlayer::ignoreTimeScale)
      .Field("delay", &TweenPlayer::delay)
      .Field("playOnStart", &TweenPlayer::playOnStart)
      .Field("onStep", &TweenPlayer::onStep)
      .Field("onComplete", &TweenPlayer::onComplete)
      .Method("Play", &TweenPlayer::Play)
      .Method("Stop", &TweenPlayer::Stop);
}

void TweenPlayer::Play() {
  // Comes before the checks below, so a Play that fails still ends the earlier tween.
  Stop();
  TweenSystem* tweens = TweenSystem::Find(world());
  if (!tweens) {
    LogError(fmt::format("TweenPlayer on '{}': this world has no tween system", gameObject().name()));
    return;
  }
  GameObject& object = gameObject();
  const float seconds = std::max(duration, 0.0f);
  switch (property) {
    case TweenProperty::Scale: handle_ = tweens->Scale(object, to, seconds); break;
    case TweenProperty::LocalPosition: handle_ = tweens->LocalPosition(object, to, seconds); break;
    case TweenProperty::LocalHeight: handle_ = tweens->LocalHeight(object, to.x, seconds); break;
    case TweenProperty::TextAlpha: {
      Text* text = object.GetComponent<Text>();
      if (!text) {
        LogError(fmt::format("TweenPlayer on '{}': no Text for a text-alpha tween", object.name()));
        return;
      }
      handle_ = tweens->TextAlpha(*text, to.x, seconds);
      break;
    }
    case TweenProperty::Value: {
      // Bindings are read when called: a spawned copy's bindings point into the copy.
      Ref<TweenPlayer> self(this);
      // Only this property uses `from`; the others read their start value from the object. The
      // callback holds a ref instead of `this`, so a step does nothing once the player is gone.
      handle_ = tweens->Value(object, from, to.x, seconds, [self](float value) {
        if (const TweenPlayer* player = self.get())
          InvokeBindings(player->onStep, MethodArg(value), player->gameObject(), "onStep");
      });
      break;
    }
  }
  // The tween first advances in a later system update, so settings made after its creation still
  // cover its whole run.
  handle_.SetEase(ease).IgnoreTimeScale(ignoreTimeScale).Delay(std::max(delay, 0.0f));
  // Zero must skip the call, since TweenHandle::PingPong raises 0 to one full cycle.
  if (pingPong != 0) handle_.PingPong(pingPong < 0 ? TweenHandle::kForever : pingPong);
  // Decided once per Play: if the list is empty now, bindings added during the run are not called
  // for it.
  if (!onComplete.empty()) {
    Ref<TweenPlayer> self(this);
    handle_.OnComplete([self] {
      if (const TweenPlayer* player = self.get())
        InvokeBindings(player->onComplete, MethodArg{}, player->gameObject(), "onComplete");
    });
  }
}

void TweenPlayer::Stop() {
  handle_.Cancel();
  handle_ = TweenHandle();
}

void TweenPlayer::OnStart() {
  if (playOnStart) Play();
}

// The tween is tied to the GameObject, not to this player, so it has to be cancelled here in case
// the object lives on.
void TweenPlayer::OnDestroyed() { Stop(); }

void RegisterTweenTypes(TypeRegistry& registry) {
  registry.Enum<Ease>("Ease", {{"Linear", Ease::Linear},
                               {"ElasticIn", Ease::ElasticIn},
                               {"ElasticOut", Ease::ElasticOut},
                               {"ElasticInOut", Ease::ElasticInOut},
                               {"BackIn", Ease::BackIn},
                               {"BackOut", Ease::BackOut},
                               {"BackInOut", Ease::BackInOut},
                               {"CircularIn", Ease::CircularIn},
                               {"CircularOut", Ease::CircularOut},
                               {"CircularInOut", Ease::CircularInOut}});
  registry.Enum<TweenProperty>("TweenProperty", {{"Scale", TweenProperty::Scale},
                                                 {"LocalPosition", TweenProperty::LocalPosition},
                                                 {"LocalHeight", TweenProperty::LocalHeight},
                                                 {"TextAlpha", TweenProperty::TextAlpha},
                                                 {"Value", TweenProperty::Value}});
  TweenPlayer::Register(registry);
}

}  // namespace engine
