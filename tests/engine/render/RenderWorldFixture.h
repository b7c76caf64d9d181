#pragma once
// A world with the render types registered and a render system attached (headless unless a
// test makes an offscreen one), plus helpers to build cameras, lights and boxes as objects.
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RegisterRender.h"
#include "engine/render/RenderSystem.h"
#include "tests/engine/render/DriverLeakScope.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::test {

class RenderWorldTest : public ::testing::Test {
 protected:
  RenderWorldTest() {
    RegisterRenderTypes(registry);
    world.CreateScene("Test", 1);
  }
  ~RenderWorldTest() override {
    system.reset();
    leaks.reset();
  }

  void UseHeadless(glm::ivec2 size = {64, 64}) { system = RenderSystem::CreateHeadless(world, size); }
  // An offscreen GL system; false (with the reason in `error`) when no context can be made.
  bool UseOffscreen(glm::ivec2 size = {64, 64}) {
    leaks = std::make_unique<DriverLeakScope>();
    WindowSettings settings;
    settings.offscreen = true;
    settings.width = size.x;
    settings.height = size.y;
    RenderSystem::Created created = RenderSystem::CreateWindowed(world, settings);
    error = created.error;
    system = std::move(created.system);
    return system != nullptr;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }

  Camera& AddCamera(const Vec3& at, bool isMain = true) {
    GameObject& o = world.CreateObject("camera");
    o.transform().SetPosition(at);
    Camera& c = o.AddComponent<Camera>();
    c.isMain = isMain;
    c.clear = CameraClear::SolidColour;
    c.background = Color{0, 0, 1, 1};
    return c;
  }
  Light& AddSun(const Vec3& direction) {
    GameObject& o = world.CreateObject("sun");
    o.transform().SetRotation(LookRotation(direction));
    Light& l = o.AddComponent<Light>();
    l.shadows = false;
    return l;
  }
  MeshRenderer& AddBox(const Vec3& at, Asset<Material> material = nullptr) {
    GameObject& o = world.CreateObject("box");
    o.transform().SetPosition(at);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.mesh = box;
    r.materials = {material ? material : red};
    return r;
  }

  std::unique_ptr<DriverLeakScope> leaks;
  TypeRegistry registry;
  World world{registry};
  std::unique_ptr<RenderSystem> system;
  std::string error;
  Asset<Mesh> box = std::make_shared<Mesh>("box", Primitives::Box(glm::vec3(1.0f)));
  Asset<Material> red = std::make_shared<Material>("red", Colour(1, 0, 0, 1));
};

}  // namespace engine::test
