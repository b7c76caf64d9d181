#pragma once
// TimedDestructor: removes its object after a timeout (back to the object pool when it came from
// there), optionally leaving a death template in its place. The timeout starts at every start,
// so a reused pooled copy times out again.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class TimedDestructor : public engine::Component {
 public:
  float timeout = 1.0f;                           // seconds
  engine::Ref<engine::GameObject> deathTemplate;  // optional
  bool resetRotation = false;                     // the death template spawns unrotated
  bool pooled = false;                            // this object came from the object pool
  bool deathTemplatePooled = false;               // spawn the death template through the pool

  void OnStart() override;
  // Reached as a delayed call after timeout.
  void Timeout();

  static void Register(engine::TypeRegistry& registry);
};
