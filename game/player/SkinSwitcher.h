#pragma once
// SkinSwitcher: a developer preview tool. Each press of the action "SkinSwitch" (space in the
// shipped action map) gives the renderer the next skin of `skins`, wrapping to the first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
class TypeRegistry;
}

class SkinSwitcher : public engine::Component {
 public:
  static constexpr const char* kSwitchAction = "SkinSwitch";

  std::vector<engine::Asset<engine::Material>> skins;
  int curSkin = 0;
  engine::Ref<engine::MeshRenderer> rend;

  void OnUpdate() override;
  // Shows skins[curSkin] and advances curSkin, wrapping to 0 after the last.
  void Switch();

  static void Register(engine::TypeRegistry& registry);
};
