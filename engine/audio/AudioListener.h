#pragma once
// The ears of the scene, usually on the camera: the most recently enabled active listener gives
// the listener's position and orientation at the end of every frame. With none, the listener
// stays where it was last.
#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

class AudioListener : public Component {
 public:
  float volume = 1.0f;  // master volume while this listener is the current one, 0..1

  static void Register(TypeRegistry& registry);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
