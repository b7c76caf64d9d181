#pragma once
// Small scenes shared by the renderer tests: one camera looking along +z at the origin.
#include "engine/render/Primitives.h"
#include "engine/render/RenderList.h"

#include <glm/gtc/matrix_transform.hpp>

#include <memory>

namespace engine::test {

struct BoxScene {
  MeshPtr box = std::make_shared<Mesh>("box", Primitives::Box(glm::vec3(1.0f)));
  MaterialPtr red = std::make_shared<Material>("red", Colour(1.0f, 0.0f, 0.0f, 1.0f));
  RenderList list;

  // A unit box at (0, 0, distance) seen by a camera at the origin looking along +z, lit
  // head-on by the sun with no ambient light and no shadows, post-processing off.
  explicit BoxScene(float distance = 3.0f) {
    CameraView camera;
    camera.fieldOfView = 60.0f;
    camera.clear = CameraClear::SolidColour;
    camera.clearColour = Colour(0.0f, 0.0f, 1.0f, 1.0f);
    list.cameras.push_back(camera);
    list.environment.sun.direction = glm::vec3(0.0f, 0.0f, 1.0f);
    list.environment.sun.colour = Colour(1.0f);
    list.environment.sun.intensity = 1.0f;
    list.environment.sun.castShadows = false;
    list.environment.ambient = Colour(0.0f, 0.0f, 0.0f, 1.0f);
    list.post.enabled = false;
    AddBox(glm::vec3(0.0f, 0.0f, distance));
  }

  void AddBox(const glm::vec3& at, const Material* material = nullptr, float scale = 1.0f) {
    DrawItem item;
    item.mesh = box.get();
    item.material = material ? material : red.get();
    item.world = glm::scale(glm::translate(glm::mat4(1.0f), at), glm::vec3(scale));
    list.items.push_back(item);
  }
};

}  // namespace engine::test
