#pragma once
// ToggleFX: at creation, switches the scene's post-processing volume from the stored "FX" setting
// (1 on, anything else off; absent keeps the content's setting).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/PostProcessVolume.h"

namespace engine {
class TypeRegistry;
}

class ToggleFX : public engine::Component {
 public:
  engine::Ref<engine::PostProcessVolume> postProcess;

  void OnCreate() override;

  static void Register(engine::TypeRegistry& registry);
};
