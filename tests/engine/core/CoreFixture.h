/*
 * Gives each test a fresh registry, world and scene, plus a component that turns engine callbacks
 * into text lines. The world calls a Probe's hooks, each hook appends "label:Hook" to one shared
 * journal, and tests then compare that journal or count entries in it.
 */
#pragma once
// A headless world with a probe component that records its hooks, for the core's tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine::testing {

// Shared journal of hook calls: "name:Hook".
inline std::vector<std::string>& Journal() {
  // An inline function's static is one object across all files that include this header. It
  // outlives a single test, so the CoreTest constructor clears it.
  static std::vector<std::string> journal;
  return journal;
}

class Probe : public Component {
 public:
  std::string label = "probe";
  Ref<GameObject> buddy;
  int pings = 0;
  int lastInt = 0;
  bool lastBool = false;

  void OnCreate() override { Note("Create"); }
  void OnEnable() override { Note("Enable"); }
  void OnDisable() override { Note("Disable"); }
  void OnStart() override { Note("Start"); }
  void OnUpdate() override { Note("Update"); }
  void OnFixedStep() override { Note("Fixed"); }
  void OnDestroyed() override { Note("Destroyed"); }
  void Ping() {
    ++pings;
    Note("Ping");
  }
  void SetNumber(int value) { lastInt = value; }
  void SetFlag(bool value) { lastBool = value; }
  void Note(const std::string& hook) { Journal().push_back(label + ":" + hook); }

  static void Register(TypeRegistry& r) {
    // Messages and delayed calls name methods by string, so tests can reach just the three listed
    // here that way.
    r.Component<Probe>("Probe")
        .Field("label", &Probe::label)
        .Field("buddy", &Probe::buddy)
        .Method("Ping", &Probe::Ping)
        .Method("SetNumber", &Probe::SetNumber)
        .Method("SetFlag", &Probe::SetFlag);
  }
};

class CoreTest : public ::testing::Test {
 protected:
  CoreTest() {
    Probe::Register(registry);
    Journal().clear();
    scene = &world.CreateScene("Test", 1);
  }
  // Runs `n` frames of 1/60 s.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) world.Tick(1.0 / 60.0);
  }
  int CountInJournal(const std::string& entry) const {
    int n = 0;
    for (const auto& e : Journal()) n += e == entry ? 1 : 0;
    return n;
  }
  Probe& AddProbe(GameObject& o, const std::string& label) {
    auto probe = std::make_unique<Probe>();
    // The label is set before attaching, because AddComponent may run OnCreate at once and that
    // hook already writes the label.
    probe->label = label;
    return static_cast<Probe&>(o.AddComponent(std::move(probe), typeid(Probe)));
  }

  TypeRegistry registry;
  // Must stay below registry: members are built in declaration order and the world takes the
  // registry on construction.
  World world{registry};
  Scene* scene = nullptr;
};

}  // namespace engine::testing
