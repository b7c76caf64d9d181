#pragma once
// SliderPrefs: keeps a slider's value in the preference store under `key`. At its start a
// stored value is put on the slider (raising its value-changed notification if that changes
// it); content binds the notification to SliderChanged, which stores the value and saves.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"

namespace engine {
class TypeRegistry;
}

class SliderPrefs : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;  // the slider kept
  std::string key;                     // preference key (content); empty stores nothing

  // A stored value of `key` goes onto the slider; nothing when it is absent.
  void OnStart() override;
  // Stores the slider's value under `key` and saves the store.
  void SliderChanged();

  static void Register(engine::TypeRegistry& registry);
};
