#pragma once
// AIDebugView: the AI debug view, drawn over the game while shown. For every squad enemy: a label
// over its head with its machine and state names (marked while it sees the player), its sight
// rays (green where they reach the player, red where something stops them), its navigation path
// and a post at the cover point (blue) or attack point (orange) it holds, joined to the enemy,
// and the flank route it walks (magenta, through its waypoints to a post on the last).
// For the squad: a short post on every cover point (blue held as a cover, orange held as an
// attack position, green free and seeing the player, grey free), and for 3 s after a grenade
// order an arc from the thrower to where the player stood (the thrower's label says so).
// The action "AIDebug" (F3 in the shipped action map) toggles it at each frame update (a map
// without that action leaves the toggle to SetShown); every late
// update, after animation has placed the bodies, it gathers the records (CollectAIDebug) and
// places its marks. Its marks are children of its own object, made as they are first needed and
// kept hidden while unused.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ai/AIDebugRecord.h"

namespace engine {
class LineEffect;
class TypeRegistry;
class WorldTextLabel;
}  // namespace engine

namespace SquadAI {

class AIDebugView : public engine::Component {
 public:
  static constexpr const char* kToggleAction = "AIDebug";
  static constexpr float kLabelHeight = 2.4f;  // above the enemy's feet
  static constexpr float kPostHeight = 2.5f;   // of the cover and attack point posts
  static constexpr float kWhyDrop = 0.3f;      // the latest change is written this far under the label
  static constexpr float kPointPostHeight = 3.2f;  // of the posts on every cover point, over a body
  static constexpr float kGrenadeArcHeight = 3.0f;  // the grenade arc's top over its ends

  // ---- Settings ----
  bool shown = false;

  AIDebugView() = default;
  // Copies the settings; the copy makes its own marks.
  AIDebugView(const AIDebugView& other);

  void SetShown(bool show);
  void Toggle() { SetShown(!shown); }
  // What was drawn at the last late update; empty while hidden.
  const std::vector<AIDebugRecord>& Records() const { return records_; }
  // The squad's cover points and grenade order drawn at the last late update; empty while hidden.
  const AIDebugSquad& Squad() const { return squad_; }
  // The label text: "machine / state", with " (sees player)" while the enemy sees him and
  // " (grenade)" while its grenade order is shown; "-" for a name not yet set.
  static std::string Caption(const AIDebugRecord& record);

  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnDisable() override;

  static void Register(engine::TypeRegistry& registry);

 private:
  struct Marks {
    engine::Ref<engine::GameObject> object;
    engine::WorldTextLabel* label = nullptr;
    engine::WorldTextLabel* why = nullptr;  // on a child just under the label
    engine::LineEffect* sightRays[2] = {nullptr, nullptr};
    engine::LineEffect* path = nullptr;
    engine::LineEffect* cover = nullptr;
    engine::LineEffect* attackPoint = nullptr;
    engine::LineEffect* flank = nullptr;  // enemy, flank waypoints, a post on the last one
  };
  Marks* MarksFor(std::size_t index);
  void PlaceSquad();
  engine::LineEffect* SquadLine(std::size_t index);
  void Place(Marks& marks, const AIDebugRecord& record);
  void HideMarksFrom(std::size_t index);

  std::vector<AIDebugRecord> records_;
  std::vector<Marks> marks_;
  AIDebugSquad squad_;
  // Lines on one child object: [0] the grenade arc, then one post per cover point.
  engine::Ref<engine::GameObject> squadMarks_;
  std::vector<engine::LineEffect*> squadLines_;
};

}  // namespace SquadAI
