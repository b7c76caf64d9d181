#pragma once
// Component, record and enum types the content tests, the README example and the fuzzer load:
// together they cover every kind of setting.
#include <string>
#include <vector>

#include "engine/content/AssetLoaderRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Settings.h"
#include "engine/core/TypeRegistry.h"

namespace engine::testing {

// Hook calls of every Marker, "label:Hook", in order.
std::vector<std::string>& HookJournal();

enum class Tier : unsigned char { Easy, Medium, Hard, Elite };

// An asset record (content: "type": "EnemyStats").
struct EnemyStats {
  float speed = 1.0f;
  int cash = 0;
  std::string displayName;
  Tier tier = Tier::Easy;
};

// Records hooks into HookJournal; `label` names it there.
class Marker : public Component {
 public:
  std::string label = "marker";
  void OnCreate() override { Note("Create"); }
  void OnEnable() override { Note("Enable"); }
  void OnStart() override { Note("Start"); }
  void OnUpdate() override { Note("Update"); }
  void OnFixedStep() override { Note("Fixed"); }
  void OnDisable() override { Note("Disable"); }
  void OnDestroyed() override { Note("Destroyed"); }
  void Note(const std::string& hook) const { HookJournal().push_back(label + ":" + hook); }
};

class Health : public Component {
 public:
  float max = 100.0f;
  bool invulnerable = false;
};

class EnemyBrain : public Component {
 public:
  Asset<EnemyStats> stats;
  Ref<Transform> eyes;
  Color tint;
  Tier minimumTier = Tier::Easy;
};

struct Wave {
  int count = 1;
  Tier tier = Tier::Easy;
  std::vector<Ref<EnemyBrain>> mandatory;  // components of enemy templates
};

class Spawner : public Component {
 public:
  std::vector<Wave> waves;
  LayerMask blockers;
  Ref<Transform> spawnPoint;
  Ref<GameObject> door;
};

// One setting of every kind.
class AllKinds : public Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0.0f;
  std::string text;
  Vec2 v2{0.0f};
  Vec3 v3{0.0f};
  Vec4 v4{0.0f};
  Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  Color color;
  LayerMask mask;
  Tier tier = Tier::Easy;
  std::vector<int> numbers;
  std::vector<std::vector<float>> grid;
  Wave wave;
  std::vector<Wave> waves;
  Ref<GameObject> object;
  Ref<Transform> anchor;
  Ref<Marker> marker;
  Ref<AllKinds> other;
  Asset<EnemyStats> stats;
};

// An abstract type: registered, but content cannot create it.
class AbstractPart : public Component {
 public:
  virtual void Act() = 0;
};

// Registers every type above into `registry` and EnemyStats into `loaders`.
void RegisterTestTypes(TypeRegistry& registry, AssetLoaderRegistry& loaders);

}  // namespace engine::testing
