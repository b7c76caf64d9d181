#pragma once
// The scene's post-processing volume: while enabled on an active object its effects apply to
// the whole frame (the first such volume wins); disabled, the frame is shown unprocessed.
// Each effect can be absent from the profile (`active` false): its accessor returns null and
// the frame is drawn as if it had neutral values.
#include "engine/core/Component.h"
#include "engine/render/PostProcessSettings.h"

namespace engine {

class TypeRegistry;

struct BloomEffect {
  bool active = true;
  float intensity = 0.0f;  // >= 0
  float threshold = 1.0f;  // linear brightness above which light blooms
};

struct ColourAdjustmentsEffect {
  bool active = true;
  float postExposure = 0.0f;  // stops
  float saturation = 0.0f;    // [-100, 100]; -100 is grey
  float contrast = 0.0f;      // [-100, 100]
};

class PostProcessVolume : public Component {
 public:
  static void Register(TypeRegistry& registry);

  BloomEffect bloom;
  ColourAdjustmentsEffect colourAdjustments;

  BloomEffect* bloomEffect() { return bloom.active ? &bloom : nullptr; }
  ColourAdjustmentsEffect* colourAdjustmentsEffect() { return colourAdjustments.active ? &colourAdjustments : nullptr; }
  // What the renderer applies while this volume is the frame's.
  PostProcessSettings Settings() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
