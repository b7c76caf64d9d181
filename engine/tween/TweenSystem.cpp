/*
 * Advances tweens once per frame from a hook in the Tweens phase. Starting one appends an entry
 * and returns a handle holding the system and an id; the handle looks the entry up again on each
 * call, so it goes inert when the tween ends or the system is destroyed. Cancelling only marks an
 * entry dead, and Update removes dead entries after its loop, which lets callbacks start and
 * cancel tweens while it runs. A list of live systems links worlds to their systems for the free
 * functions.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A tween within a microsecond of its end has ended (frame deltas do not sum exactly).
constexpr double kEndSlack = 1e-6;

// In order of construction, so Find returns the earliest system still alive for a world.
std::vector<TweenSystem*>& LiveSystems() {
  static std::vector<TweenSystem*> systems;
  return systems;
}

TweenSystem* SystemFor(const GameObject& object) {
  TweenSystem* system = TweenSystem::Find(object.world());
  if (!system) LogError(fmt::format("cannot tween '{}': its world has no TweenSystem", object.name()));
  return system;
}

}  // namespace

// ---------------------------------------------------------------- handle

TweenHandle& TweenHandle::SetEase(Ease ease) {
  // Liveness is tested before the system is touched, because a handle may outlive it. The other
  // handle methods follow the same pattern, and a setter on an ended tween does nothing but still
  // chains.
  if (TweenSystem::IsLive(system_))
    if (auto* t = system_->Get(id_)) t->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::PingPong(int cycles) {
  // Any negative count means forever, and 0 becomes 1.
  if (TweenSystem::IsLive(system_))
    if (auto* t = system_->Get(id_)) t->cycles = cycles < 0 ? kForever : std::max(cycles, 1);
  return *this;
}

TweenHandle& TweenHandle::IgnoreTimeScale(bool ignore) {
  if (TweenSystem::IsLive(system_))
    if (auto* t = system_->Get(id_)) t->unscaled = ignore;
  return *this;
}

TweenHandle& TweenHandle::Delay(float seconds) {
  // Sets the time still to wait. On a tween already under way it acts as a pause, after which the
  // tween goes on from its elapsed time.
  if (TweenSystem::IsLive(system_))
    if (auto* t = system_->Get(id_)) t->delay = std::max(seconds, 0.0f);
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  if (TweenSystem::IsLive(system_))
    if (auto* t = system_->Get(id_)) t->onComplete = std::move(callback);
  return *this;
}

void TweenHandle::Cancel() {
  // No final value is written and onComplete is not called.
  if (TweenSystem::IsLive(system_))
    if (auto* t = system_->Get(id_)) t->dead = true;
}

bool TweenHandle::active() const { return TweenSystem::IsLive(system_) && system_->Get(id_) != nullptr; }

// ---------------------------------------------------------------- system

TweenSystem::TweenSystem(World& world) : world_(world) {
  // Tested before this system joins the list, or it would find itself. The second system still
  // runs the tweens started on it directly.
  if (Find(world)) LogError("a second TweenSystem was made for one world; shorthands will use the first");
  LiveSystems().push_back(this);
  hook_ = world.AddPhaseHook(FramePhase::Tweens, [this] { Update(); });
}

TweenSystem::~TweenSystem() {
  // The hook captures `this`, so it must go before the system does.
  world_.RemovePhaseHook(hook_);
  auto& live = LiveSystems();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

TweenSystem* TweenSystem::Find(const World& world) {
  for (TweenSystem* system : LiveSystems())
    if (&system->world_ == &world) return system;
  return nullptr;
}

bool TweenSystem::IsLive(const TweenSystem* system) {
  if (!system) return false;
  const auto& live = LiveSystems();
  // Compares addresses only and never dereferences `system`, which may point to a destroyed one.
  return std::find(live.begin(), live.end(), system) != live.end();
}

TweenSystem::Tween* TweenSystem::Get(TweenId id) {
  // A dead entry can stay in the queue for a while, so it is reported as absent.
  for (Tween& t : tweens_)
    if (t.id == id) return t.dead ? nullptr : &t;
  return nullptr;
}

TweenHandle TweenSystem::Start(Kind kind, GameObject& owner, Vec3 to, float seconds) {
  Tween& t = tweens_.emplace_back();
  t.id = nextId_++;
  t.kind = kind;
  t.owner.Reset(&owner);
  t.to = to;
  t.duration = std::max(seconds, 0.0f);
  return TweenHandle(this, t.id);
}

TweenHandle TweenSystem::Scale(GameObject& target, Vec3 to, float seconds) {
  return Start(Kind::Scale, target, to, seconds);
}

TweenHandle TweenSystem::LocalPosition(GameObject& target, Vec3 to, float seconds) {
  return Start(Kind::LocalPosition, target, to, seconds);
}

TweenHandle TweenSystem::LocalHeight(GameObject& target, float to, float seconds) {
  return Start(Kind::LocalHeight, target, Vec3(to, 0.0f, 0.0f), seconds);
}

TweenHandle TweenSystem::TextAlpha(Text& text, float to, float seconds) {
  TweenHandle handle = Start(Kind::TextAlpha, text.gameObject(), Vec3(to, 0.0f, 0.0f), seconds);
  // Start has just appended the entry, so it is the last one.
  tweens_.back().text.Reset(&text);
  return handle;
}

TweenHandle TweenSystem::Value(GameObject& owner, float from, float to, float seconds,
                               std::function<void(float)> onStep) {
  TweenHandle handle = Start(Kind::Value, owner, Vec3(to, 0.0f, 0.0f), seconds);
  Tween& t = tweens_.back();
  t.from = Vec3(from, 0.0f, 0.0f);
  // A value tween has no object property to read, so its start is fixed here instead of at the
  // first advance.
  t.fromKnown = true;
  t.onStep = std::move(onStep);
  return handle;
}

void TweenSystem::CancelAll(GameObject& target) {
  for (Tween& t : tweens_)
    if (t.owner.raw() == &target) t.dead = true;
}

int TweenSystem::CountOf(const GameObject& target) const {
  int n = 0;
  for (const Tween& t : tweens_) n += !t.dead && t.owner.get() == &target ? 1 : 0;
  return n;
}

int TweenSystem::activeCount() const {
  int n = 0;
  for (const Tween& t : tweens_) n += t.dead ? 0 : 1;
  return n;
}

// One-number kinds travel in x, with y and z at zero, so Update can interpolate every kind as a
// Vec3.
Vec3 TweenSystem::Read(const Tween& t) const {
  const Transform& transform = t.owner->transform();
  switch (t.kind) {
    case Kind::Scale: return transform.localScale();
    case Kind::LocalPosition: return transform.localPosition();
    case Kind::LocalHeight: return Vec3(transform.localPosition().y, 0.0f, 0.0f);
    case Kind::TextAlpha: return Vec3(t.text->color().a, 0.0f, 0.0f);
    case Kind::Value: return t.from;
  }
  return t.from;
}

void TweenSystem::Write(Tween& t, const Vec3& value) {
  Transform& transform = t.owner->transform();
  switch (t.kind) {
    case Kind::Scale: transform.SetLocalScale(value); return;
    case Kind::LocalPosition: transform.SetLocalPosition(value); return;
    case Kind::LocalHeight: {
      // The position is read afresh at each step, so x and z keep whatever else has moved them in
      // the meantime.
      Vec3 p = transform.localPosition();
      p.y = value.x;
      transform.SetLocalPosition(p);
      return;
    }
    case Kind::TextAlpha: {
      Color c = t.text->color();
      c.a = value.x;
      t.text->SetColor(c);
      return;
    }
    case Kind::Value:
      if (t.onStep) t.onStep(value.x);
      return;
  }
}

// Progress within a ping-pong leg runs forwards on even legs and backwards on odd ones, so the
// way back retraces the eased way there. Endless tweens keep their clock within one cycle.
void TweenSystem::Update() {
  const Time& time = world_.time();
  // Tweens started by callbacks during this loop lie beyond `count` and first advance in the next
  // update.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Tween& t = tweens_[i];
    if (t.dead) continue;
    // Read and Write use the owner and text without testing them, so this check has to come first.
    if (!t.owner || (t.kind == Kind::TextAlpha && !t.text)) {
      t.dead = true;  // the object is gone: the tween ends silently
      continue;
    }
    float dt = t.unscaled ? time.unscaledDelta : time.frameDelta;
    if (t.delay > 0.0f) {
      t.delay -= dt;
      if (t.delay > 0.0f) continue;
      // The frame time left after the delay goes into the tween: with 0.1 s to wait and a 0.3 s
      // frame, it advances by 0.2 s.
      dt = -t.delay;
      t.delay = 0.0f;
    }
    if (!t.fromKnown) {
      // Read after the delay, so the tween starts from where the object stands by then.
      t.from = Read(t);
      t.fromKnown = true;
    }
    t.elapsed += dt;
    float fraction = 1.0f;
    bool finished = false;
    // Three cycles make six legs, there and back each time; 0 stands for endless.
    const int legs = t.cycles == 0 ? 1 : t.cycles == TweenHandle::kForever ? 0 : 2 * t.cycles;
    const double leg = t.duration;
    // Testing for a zero duration first also keeps the divisions below away from zero.
    if (t.duration <= 0.0f || (legs > 0 && t.elapsed + kEndSlack >= leg * legs)) {
      finished = true;
      // A ping-pong ends where it began, a plain tween at its target.
      fraction = t.cycles == 0 ? 1.0f : 0.0f;
    } else {
      if (legs == 0) t.elapsed = std::fmod(t.elapsed, 2.0 * leg);
      const double legsDone = std::floor(t.elapsed / leg);
      const auto within = static_cast<float>((t.elapsed - legsDone * leg) / leg);
      // With 2 s legs and 3.5 s elapsed, one leg is done and 0.75 of the next, so the fraction is
      // 0.25 on the way back.
      fraction = static_cast<long long>(legsDone) % 2 == 0 ? within : 1.0f - within;
    }
    const float eased = EvaluateEase(t.ease, fraction);
    // Not clamped, so an eased value of 1.1 takes a tween from 10 to 20 up to 21.
    const Vec3 value = t.from + (t.to - t.from) * eased;
    Write(t, value);
    Tween& after = tweens_[i];  // still the same element: the deque only grew at its back
    // A step callback may have cancelled this very tween, in which case completion is skipped.
    if (after.dead || !finished) continue;
    after.dead = true;
    if (after.onComplete) {
      // The entry is already dead and its callback moved out, so the callback sees the tween as
      // inactive and may start a new one.
      std::function<void()> complete = std::move(after.onComplete);
      complete();
    }
  }
  // Compact from the front while finished tweens lead, and entirely when nothing is live, so a
  // steady frame with running tweens neither allocates nor moves them.
  while (!tweens_.empty() && tweens_.front().dead) tweens_.pop_front();
  // Dead entries stuck behind a long-running tween are swept only past a threshold: with 10 live,
  // once the queue holds more than 52.
  if (activeCount() == 0) tweens_.clear();
  else if (tweens_.size() > 2 * static_cast<std::size_t>(activeCount()) + 32)
    std::erase_if(tweens_, [](const Tween& t) { return t.dead; });
}

// ---------------------------------------------------------------- shorthands

TweenHandle TweenScale(GameObject& target, Vec3 to, float seconds) {
  TweenSystem* s = SystemFor(target);
  // Without a system the caller gets an empty handle, on which chained settings have no effect.
  return s ? s->Scale(target, to, seconds) : TweenHandle{};
}

TweenHandle TweenLocalPosition(GameObject& target, Vec3 to, float seconds) {
  TweenSystem* s = SystemFor(target);
  return s ? s->LocalPosition(target, to, seconds) : TweenHandle{};
}

TweenHandle TweenLocalHeight(GameObject& target, float to, float seconds) {
  TweenSystem* s = SystemFor(target);
  return s ? s->LocalHeight(target, to, seconds) : TweenHandle{};
}

TweenHandle TweenTextAlpha(Text& text, float to, float seconds) {
  TweenSystem* s = SystemFor(text.gameObject());
  return s ? s->TextAlpha(text, to, seconds) : TweenHandle{};
}

TweenHandle TweenValue(GameObject& owner, float from, float to, float seconds, std::function<void(float)> onStep) {
  TweenSystem* s = SystemFor(owner);
  return s ? s->Value(owner, from, to, seconds, std::move(onStep)) : TweenHandle{};
}

void CancelTweens(GameObject& target) {
  // Uses Find directly, so a world without a system is passed over without an error line.
  if (TweenSystem* s = TweenSystem::Find(target.world())) s->CancelAll(target);
}

}  // namespace engine
