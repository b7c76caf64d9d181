#pragma once
// Forcefield: a shield that rises out of the ground and sinks back, by its local y scale.
// Rising grows the scale at 2 units per second up to the height it had when the rise began;
// falling shrinks it at 4 per second down to 0, after which the object is destroyed when
// destroyOnFall is set. The Health among its children (found when it starts) makes it fall when
// it dies.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class TypeRegistry;
}

class Health;

class Forcefield : public engine::Component {
 public:
  static constexpr int kStill = 0;
  static constexpr int kRising = 1;
  static constexpr int kFalling = -2;
  static constexpr float kRiseRate = 2.0f;  // scale units per second per state step

  // ---- Settings ----
  bool riseOnStart = false;
  bool destroyOnFall = false;

  // ---- State ----
  int state = kStill;
  float regularHeight = 1.0f;  // full local y scale, taken when a rise begins
  engine::Ref<Health> hp;      // the Health among the children, taken at start

  Forcefield() = default;
  // Copies the settings; the copy listens to its own health.
  Forcefield(const Forcefield& other);

  // Remembers the present local y scale as the full height, flattens the field and rises.
  void InitiateRise();
  void InitiateFall();

  void OnStart() override;
  void OnUpdate() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  engine::Connection died_;
};
