/*
 * Turns a trigger into a delayed state change on the target, then triggers the next activator by
 * message, so a chain runs without its links knowing each other's type.
 */
#include "game/run/TimedActivator.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void TimedActivator::OnStart() {
  if (startAutomatically) TriggerActivation();
}

void TimedActivator::TriggerActivation() { Invoke("Activate", waitTime); }

void TimedActivator::Activate() {
  if (target) target->SetActive(activeState);
  // The next link starts its own wait here, so delays add up: links of 2 s and 3 s finish 5 s
  // after the first trigger.
  if (!next) return;
  if (broadcast) world().BroadcastMessage(*next, "TriggerActivation");
  else world().SendMessage(*next, "TriggerActivation");
}

void TimedActivator::Register(engine::TypeRegistry& registry) {
  registry.Component<TimedActivator>("TimedActivator")
      .Field("activeState", &TimedActivator::activeState)
      .Field("waitTime", &TimedActivator::waitTime)
      .Field("target", &TimedActivator::target)
      .Field("startAutomatically", &TimedActivator::startAutomatically)
      .Field("next", &TimedActivator::next)
      .Field("broadcast", &TimedActivator::broadcast)
      .Method("TriggerActivation", &TimedActivator::TriggerActivation)
      .Method("Activate", &TimedActivator::Activate);
}
