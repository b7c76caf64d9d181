#pragma once
// RecordedPlayerInput: the input source that writes again what an earlier run's source wrote.
// Each physics step it takes the input replay's sample for the step (engine/input/InputSample.h)
// and writes it through the three Write operations, so the input freeze applies as it did when
// recorded. A step without a sample (the run has gone past or away from its recording) writes
// no movement, no look and no flag, and is counted in MissingSteps().
// RecordStep is the other side: a source that decides by itself (the autoplay bot) calls it after
// writing, and the record's sample goes into the input service's recording.
#include <cstdint>

#include "engine/input/InputSample.h"
#include "game/input/InputMethod.h"

namespace engine {
class TypeRegistry;
}

namespace InputSystem {

class RecordedPlayerInput : public InputMethod {
 public:
  // The sample's values are the movement's x and y and the look; its flags these bits.
  enum Flag : std::uint32_t { kShoot = 1u, kReload = 2u, kSwitch = 4u, kSwap = 8u, kHeal = 16u };

  static engine::InputSample SampleOf(const PlayerInputClass& record);
  // Records `record`'s sample for the present physics step when the current input service is
  // recording; otherwise nothing.
  static void RecordStep(const PlayerInputClass& record);

  // Steps that found no sample in the replay (or found no replay).
  std::int64_t MissingSteps() const { return missingSteps_; }

  // Writes the sample of the present physics step.
  void OnFixedStep() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  std::int64_t missingSteps_ = 0;
};

}  // namespace InputSystem
