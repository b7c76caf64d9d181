#pragma once
// A player of the action map: evaluates every action once per update of each loop and answers
// the reads. Only player 0 exists.
//
// Read kinds, per action and per loop (fixed step or frame):
// - AxisRaw: the binding value of largest magnitude after invert and dead zone; no curve or
//   sensitivity. Relative mouse axes give the motion since the loop's last evaluation.
// - Axis: the same after each binding's curve and sensitivity (largest magnitude wins).
// - Held: some binding is held (digital elements, or |raw| >= the binding's threshold). A
//   digital element that went down and up between two evaluations is held for one of them.
// - Pressed / Released: Held became true / false in this evaluation of the loop.
// - ShortPressReleased: released in this evaluation after a press that lasted at most the
//   action's shortPressTime and never became a long press.
// - LongPressBegan: this is the first evaluation in which the press has lasted at least the
//   action's longPressTime.
// Each loop keeps its own edges: a press is seen by exactly one fixed step (the first after it)
// and by exactly one frame, however many steps a frame runs (0, 1 or more).
#include "engine/input/ActionMap.h"
#include "engine/input/InputDevices.h"
#include "engine/input/InputTypes.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The reads of one action for one loop, as of that loop's last evaluation.
struct ActionReads {
  float raw = 0.0f;
  float processed = 0.0f;
  bool held = false;
  bool pressed = false;
  bool released = false;
  bool shortPressReleased = false;
  bool longPressBegan = false;
};

class InputPlayer {
 public:
  // `map`, `devices` and `controllers` must outlive the player.
  InputPlayer(int id, const ActionMap& map, const InputDevices& devices, std::span<const CustomController> controllers);

  int Id() const { return id_; }

  // Evaluates every action for `loop` at `time` (seconds on that loop's clock,
  // non-decreasing) and makes `loop` the current loop of the reads below.
  void Evaluate(InputLoop loop, double time);
  InputLoop CurrentLoop() const { return current_; }

  // Reads for the current loop. An unknown action name logs one error (once per name) and reads
  // 0 / false.
  float AxisRaw(std::string_view action) const { return Reads(action).raw; }
  float Axis(std::string_view action) const { return Reads(action).processed; }
  bool Held(std::string_view action) const { return Reads(action).held; }
  bool Pressed(std::string_view action) const { return Reads(action).pressed; }
  bool Released(std::string_view action) const { return Reads(action).released; }
  bool ShortPressReleased(std::string_view action) const { return Reads(action).shortPressReleased; }
  bool LongPressBegan(std::string_view action) const { return Reads(action).longPressBegan; }

  // All reads of one action for the current loop / for a given loop.
  const ActionReads& Reads(std::string_view action) const;
  const ActionReads& Reads(std::string_view action, InputLoop loop) const;
  // By index (ActionMap::FindAction); out-of-range indices read neutral.
  const ActionReads& Reads(int action, InputLoop loop) const;

  // The controller that most recently left its rest value (any device the player uses).
  ControllerId LastActiveController() const { return devices_->LastActive(); }

 private:
  // What one binding saw at its loop's previous evaluation.
  struct Seen {
    std::uint32_t down = 0;
    std::uint32_t negativeDown = 0;
    double total = 0.0;
  };
  struct Value {
    float raw = 0.0f;
    float processed = 0.0f;
    bool held = false;
  };
  struct LoopState {
    std::vector<ActionReads> reads;  // per action
    std::vector<double> pressStart;  // per action: loop time of the press
    std::vector<bool> longFired;     // per action: the current press became long
    std::vector<Seen> seen;          // per binding, all actions flattened
  };

  Value ReadBinding(const InputBinding& binding, Seen& seen) const;
  bool Digital(const ButtonState& state, std::uint32_t& seenDown) const;
  int ActionIndex(std::string_view action) const;

  int id_ = 0;
  const ActionMap* map_ = nullptr;
  const InputDevices* devices_ = nullptr;
  std::span<const CustomController> controllers_;
  std::vector<int> firstBinding_;  // per action: index of its first binding in Seen arrays
  std::array<LoopState, kInputLoopCount> loops_;
  InputLoop current_ = InputLoop::Frame;
  mutable std::vector<std::string> unknownLogged_;
};

}  // namespace engine
