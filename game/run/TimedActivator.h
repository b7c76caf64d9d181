#pragma once
// TimedActivator: after a delay, switches a target object on or off and can pass the trigger on
// to the next activator of a chain (by the message "TriggerActivation").
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class TimedActivator : public engine::Component {
 public:
  bool activeState = true;                 // the state given to the target
  float waitTime = 0.0f;                   // seconds between the trigger and the activation
  engine::Ref<engine::GameObject> target;  // optional
  bool startAutomatically = false;
  engine::Ref<engine::GameObject> next;  // optional: the next activator of the chain
  bool broadcast = false;                // trigger next and all its descendants

  void OnStart() override;
  // Starts the delay; also the receiver of "TriggerActivation".
  void TriggerActivation();
  // Reached as a delayed call after waitTime.
  void Activate();

  static void Register(engine::TypeRegistry& registry);
};
