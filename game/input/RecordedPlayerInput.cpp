/*
 * Converts between the input record and the recorder's samples, in both directions. RecordStep
 * packs a record with SampleOf and files it under the current physics step number. OnFixedStep
 * looks a sample up by that same count, unpacks it and goes through the inherited Write
 * operations. The order of the values and the flag bits must agree on both sides.
 */
#include "game/input/RecordedPlayerInput.h"

#include "engine/core/TypeRegistry.h"
#include "engine/input/InputService.h"

namespace InputSystem {

engine::InputSample RecordedPlayerInput::SampleOf(const PlayerInputClass& record) {
  engine::InputSample sample;
  sample.values = {record.MoveInput().x, record.MoveInput().y, record.CameraX()};
  // Shooting while healing packs to 1 | 16 = 17, from which OnFixedStep reads both bits back.
  sample.flags = (record.Shoot() ? kShoot : 0u) | (record.Reload() ? kReload : 0u) |
                 (record.Switch() ? kSwitch : 0u) | (record.Swap() ? kSwap : 0u) | (record.Heal() ? kHeal : 0u);
  return sample;
}

void RecordedPlayerInput::RecordStep(const PlayerInputClass& record) {
  engine::InputService* service = engine::InputService::Current();
  if (!service || !service->Recorder()) return;
  service->Recorder()->RecordSample(service->FixedStepCount(), SampleOf(record));
}

void RecordedPlayerInput::OnFixedStep() {
  if (!inputObject_) return;
  const engine::InputService* service = engine::InputService::Current();
  const engine::InputReplay* replay = service ? service->Replay() : nullptr;
  const engine::InputSample* found = replay ? replay->SampleFor(service->FixedStepCount()) : nullptr;
  if (!found) ++missingSteps_;
  // An empty sample stands in for a missing one and is still written, so movement and fire from
  // the step before do not carry on.
  const engine::InputSample sample = found ? *found : engine::InputSample{};
  const auto has = [&sample](Flag flag) { return (sample.flags & flag) != 0u; };
  WriteMovement(engine::Vec2(sample.values[0], sample.values[1]), sample.values[2]);
  WriteWeapons(has(kShoot), has(kReload), has(kSwitch), has(kSwap));
  WriteInteraction(has(kHeal), false);
}

void RecordedPlayerInput::Register(engine::TypeRegistry& registry) {
  registry.Component<RecordedPlayerInput, InputMethod>("RecordedPlayerInput");
}

}  // namespace InputSystem
