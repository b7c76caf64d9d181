/*
 * Stores the state of a code-written controller in slots indexed by element id. Writes pass
 * through Writable, which checks the id and kind and logs misuse, and then update the slot; reads
 * check with HasElement and fall back to 0 or released. Changes that count as user activity are
 * passed to InputDevices, when one was given, so that this controller becomes the last active one.
 */
#include "engine/input/CustomController.h"

#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// Gives Button something to return by reference when the element does not exist.
const ButtonState kReleased{};
const char* KindName(CustomElementKind kind) { return kind == CustomElementKind::Axis ? "axis" : "button"; }
}  // namespace

CustomController::CustomController(std::string tag, int index, const std::vector<CustomElementDef>& elements,
                                   InputDevices* activity)
    : tag_(std::move(tag)), index_(index), activity_(activity) {
  // Starting at -1 gives no slots for an empty list. Ids 2 and 5 give six slots, of which only
  // those two are declared; the gaps reject access.
  int maxId = -1;
  for (const CustomElementDef& e : elements) maxId = std::max(maxId, e.id);
  slots_.resize(static_cast<size_t>(maxId + 1));
  for (const CustomElementDef& e : elements) {
    if (e.id < 0 || e.id > kMaxElementId) continue;
    slots_[e.id].declared = true;
    slots_[e.id].kind = e.kind;
  }
}

CustomController::Slot* CustomController::Writable(int id, CustomElementKind kind) {
  if (id >= 0 && id < static_cast<int>(slots_.size()) && slots_[id].declared && slots_[id].kind == kind) {
    return &slots_[id];
  }
  // Misuse is reported once per element so a per-step writer does not flood the log.
  bool& logged = id >= 0 && id < static_cast<int>(slots_.size()) ? slots_[id].misuseLogged : outOfRangeLogged_;
  if (logged) return nullptr;
  logged = true;
  LogError(fmt::format("custom controller \"{}\" has no {} element {}", tag_, KindName(kind), id));
  return nullptr;
}

bool CustomController::SetAxis(int id, float value) {
  Slot* slot = Writable(id, CustomElementKind::Axis);
  if (!slot) return false;
  // Clamped before the comparison, so writing 3 to an axis already at 1 is no change and marks no
  // activity. Returning to 0 does not either.
  const float v = std::clamp(value, -1.0f, 1.0f);
  if (v != slot->axis && v != 0.0f && activity_) activity_->MarkActive({ControllerType::Custom, index_});
  slot->axis = v;
  return true;
}

bool CustomController::SetButton(int id, bool down) {
  Slot* slot = Writable(id, CustomElementKind::Button);
  if (!slot) return false;
  // Only the change from up to down counts as activity, so writing true each step does not keep
  // taking over as the last active controller.
  if (down && !slot->button.down && activity_) activity_->MarkActive({ControllerType::Custom, index_});
  slot->button.Set(down);
  return true;
}

float CustomController::Axis(int id) const {
  if (!HasElement(id, CustomElementKind::Axis)) return 0.0f;
  return slots_[id].axis;
}

const ButtonState& CustomController::Button(int id) const {
  if (!HasElement(id, CustomElementKind::Button)) return kReleased;
  return slots_[id].button;
}

bool CustomController::HasElement(int id, CustomElementKind kind) const {
  return id >= 0 && id < static_cast<int>(slots_.size()) && slots_[id].declared && slots_[id].kind == kind;
}

}  // namespace engine
