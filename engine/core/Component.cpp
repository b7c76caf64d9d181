/*
 * Forwards a component's requests to the world that holds its object: enabling to Reconcile,
 * routines to the routine store, named calls to the delayed-call queue. The component keeps no
 * list of its routines or calls; it passes itself as their owner. The world is reached through
 * object_, so the forwarding methods test that pointer first.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

// Both need an attached component: object_ is dereferenced without a test.
Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

std::string_view Component::typeName() const { return type_ ? std::string_view(type_->name) : "(unregistered)"; }

bool Component::isActiveAndEnabled() const { return enabled_ && object_ && object_->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored first because Reconcile receives only the component, not the new value.
  // Before creation just the flag changes.
  if (object_ && created_) world().Reconcile(*this);
}

bool Component::CanStartRoutines() const { return object_ && object_->activeInHierarchy() && !destroyPending_; }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!CanStartRoutines()) {
    LogError(fmt::format("cannot start a routine on '{}': the object is inactive or being destroyed",
                         object_ ? object_->name() : std::string("?")));
    return {};
  }
  return world().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (object_) world().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (object_) world().routines().StopAll(*this);
}

void Component::Invoke(std::string_view method, float delaySeconds) { InvokeRepeating(method, delaySeconds, 0.0f); }

void Component::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
  if (!object_ || destroyPending_) return;
  // A null info is still scheduled, so an unknown name is reported when the call comes due.
  const MethodInfo* info = type_ ? type_->FindMethod(method) : nullptr;
  World& w = world();
  // At time 12, a delay of 0.5 gives 12.5 and a delay of -1 gives 12. A negative repeat becomes 0,
  // which means once.
  double delay = delaySeconds > 0.0f ? delaySeconds : 0.0;
  w.delayedCalls().Schedule(*this, method, info, w.time().time + delay, repeatSeconds > 0.0f ? repeatSeconds : 0.0);
}

void Component::CancelInvoke(std::string_view method) {
  if (object_) world().delayedCalls().Cancel(*this, method);
}

bool Component::IsInvoking(std::string_view method) const {
  return object_ && world().delayedCalls().IsPending(*this, method);
}

}  // namespace engine
