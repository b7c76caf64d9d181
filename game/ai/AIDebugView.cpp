/*
 * Draws the gathered records with child objects that carry labels and lines. OnUpdate handles the
 * toggle; OnLateUpdate collects the records, gives the record at index i the marks at index i,
 * hides the surplus and then draws the squad's posts and grenade arc. Marks are made on demand and
 * pooled: hiding deactivates an object or empties a line's points, and nothing here destroys one.
 * The label and line pointers are raw, so they may be used only after the Ref to their owning
 * object has been checked.
 */
#include "game/ai/AIDebugView.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/render/LineEffect.h"
#include "engine/render/WorldTextLabel.h"
#include "game/ai/AIDebugCollector.h"

namespace SquadAI {
namespace {

constexpr engine::Color kSeesColour{0.3f, 1.0f, 0.3f, 1.0f};
constexpr engine::Color kBlindColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kRayReachesColour{0.2f, 1.0f, 0.2f, 1.0f};
constexpr engine::Color kRayStoppedColour{1.0f, 0.2f, 0.2f, 1.0f};
// The path line blends from yellow at its first corner to orange at its last, which shows the
// walking direction.
constexpr engine::Color kPathStartColour{1.0f, 1.0f, 0.2f, 1.0f};
constexpr engine::Color kPathEndColour{1.0f, 0.6f, 0.0f, 1.0f};
constexpr engine::Color kCoverColour{0.3f, 0.5f, 1.0f, 1.0f};
constexpr engine::Color kAttackColour{1.0f, 0.5f, 0.1f, 1.0f};
constexpr engine::Color kFreeSeesColour{0.3f, 1.0f, 0.3f, 1.0f};
constexpr engine::Color kFreeColour{0.6f, 0.6f, 0.6f, 1.0f};
constexpr engine::Color kFlankColour{1.0f, 0.2f, 1.0f, 1.0f};
constexpr engine::Color kGrenadeColour{1.0f, 0.15f, 0.15f, 1.0f};
constexpr int kGrenadeArcSegments = 12;
constexpr float kRayWidth = 0.03f;
constexpr float kPathWidth = 0.06f;
constexpr float kPostWidth = 0.08f;
constexpr float kPointPostWidth = 0.14f;  // the cover points' posts, seen from afar
constexpr float kLineLift = 0.15f;  // paths and links float this far over the floor
constexpr float kLabelTextHeight = 0.3f;
constexpr float kWhyTextHeight = 0.2f;
constexpr engine::Color kWhyColour{0.8f, 0.8f, 0.8f, 1.0f};

// World space matters because the marks object is moved to the enemy's head each frame, while the
// points written to its lines are world positions.
engine::LineEffect& AddLine(engine::GameObject& object, float width) {
  auto& line = object.AddComponent<engine::LineEffect>();
  line.worldSpace = true;
  line.width = width;
  return line;
}

void SetColour(engine::LineEffect& line, const engine::Color& start, const engine::Color& end) {
  line.startColor = start;
  line.endColor = end;
}

// A link from the enemy to the point held and a post standing on it; no points when none.
void PlacePost(engine::LineEffect& line, const engine::Vec3& enemy, const std::optional<engine::Vec3>& point) {
  // Clearing first is what hides the line when the enemy holds no point; the object itself stays
  // active for its other lines.
  line.points.clear();
  if (!point) return;
  const engine::Vec3 lift = engine::kUp * kLineLift;
  line.points.push_back(enemy + lift);
  line.points.push_back(*point + lift);
  // Drawn as one strip of three points: from the enemy along the floor to the point, then straight
  // up from 0.15 to 2.5 above it.
  line.points.push_back(*point + engine::kUp * AIDebugView::kPostHeight);
}

// The flank route from the enemy through its waypoints, with a post standing on the last; no
// points without a route.
void PlaceFlank(engine::LineEffect& line, const engine::Vec3& enemy, const std::vector<engine::Vec3>& route) {
  line.points.clear();
  if (route.empty()) return;
  const engine::Vec3 lift = engine::kUp * kLineLift;
  line.points.push_back(enemy + lift);
  for (const engine::Vec3& waypoint : route) line.points.push_back(waypoint + lift);
  // The post rises from the last waypoint, already in the strip at floor lift, so only its top is
  // added.
  line.points.push_back(route.back() + engine::kUp * AIDebugView::kPostHeight);
}

}  // namespace

// Marks, records and squad lines are left out on purpose: they point at children of the other
// view, and sharing them would make two views move the same objects.
AIDebugView::AIDebugView(const AIDebugView& other) : engine::Component(other), shown(other.shown) {}

// Hiding also empties the records, so Records() and Squad() do not report stale facts. Showing
// does nothing more than set the flag; the next late update collects and draws.
void AIDebugView::SetShown(bool show) {
  if (shown == show) return;
  shown = show;
  if (!shown) {
    records_.clear();
    squad_ = AIDebugSquad{};
    HideMarksFrom(0);
  }
}

// A machine "Rusher" without a state label at index 2 reads "Rusher / state 2". Without a machine
// label the index would mean nothing, so "-" is written instead.
std::string AIDebugView::Caption(const AIDebugRecord& record) {
  const std::string machine = record.machine.empty() ? "-" : record.machine;
  // Not every state writes a label: name those by their index in the machine.
  const std::string state = !record.state.empty() ? record.state
                            : record.hasManager && !record.machine.empty() ? fmt::format("state {}", record.currentState)
                                                                          : std::string("-");
  return fmt::format("{} / {}{}{}", machine, state, record.seesPlayer ? " (sees player)" : "",
                     record.grenade ? " (grenade)" : "");
}

void AIDebugView::OnUpdate() {
  // An action map without the toggle (a test's, an older content folder's) is not an error:
  // the view is then only shown from the command line.
  engine::InputService* input = engine::InputService::Current();
  if (!input || !input->input().Map().FindAction(kToggleAction)) return;
  const engine::InputPlayer* player = input->Player(0);
  if (player && player->Pressed(kToggleAction)) Toggle();
}

void AIDebugView::OnLateUpdate() {
  if (!shown) return;
  CollectAIDebug(world(), records_);
  std::size_t placed = 0;
  for (const AIDebugRecord& record : records_) {
    // Marks belong to a position in the list, not to an enemy. When an enemy dies, those after it
    // move up one set, so Place has to rewrite everything that differs between enemies.
    Marks* marks = MarksFor(placed);
    if (!marks) break;
    Place(*marks, record);
    ++placed;
  }
  HideMarksFrom(placed);
  // Must follow HideMarksFrom: with no enemies placed is 0, which hides the squad's marks too, and
  // PlaceSquad switches them on again.
  PlaceSquad();
}

engine::LineEffect* AIDebugView::SquadLine(std::size_t index) {
  if (!squadMarks_) {
    // Lines on record but no object means the child was destroyed, and the stored pointers with
    // it. They must not be touched, nor a new object made.
    if (!squadLines_.empty()) return nullptr;  // destroyed from outside: draw no more
    engine::GameObject& object = world().CreateObject("AIDebugSquad", &gameObject());
    object.SetLayer(gameObject().layer());
    squadMarks_ = &object;
    squadLines_.push_back(&AddLine(object, kPostWidth));
    SetColour(*squadLines_[0], kGrenadeColour, kGrenadeColour);
  }
  while (squadLines_.size() <= index) squadLines_.push_back(&AddLine(*squadMarks_, kPointPostWidth));
  return squadLines_[index];
}

void AIDebugView::PlaceSquad() {
  CollectSquadDebug(world(), squad_);
  // Asking for the arc first makes sure the child object exists. After this check squadMarks_ can
  // be dereferenced and the later SquadLine calls return a line.
  engine::LineEffect* arc = SquadLine(0);
  if (!arc) return;
  if (!squadMarks_->activeSelf()) squadMarks_->SetActive(true);
  arc->points.clear();
  if (squad_.grenadeShown) {
    // Twelve segments need thirteen points, hence the inclusive bound.
    for (int i = 0; i <= kGrenadeArcSegments; ++i) {
      const float t = static_cast<float>(i) / kGrenadeArcSegments;
      const engine::Vec3 along = glm::mix(squad_.grenadeFrom, squad_.grenadeTarget, t);
      // The term 4h·t(1-t) is a parabola that is 0 at both ends and h in the middle. With a height
      // of 3, t = 0.25 gives 2.25 and t = 0.5 gives 3, each plus the 0.15 lift.
      arc->points.push_back(along + engine::kUp * (kLineLift + 4.0f * kGrenadeArcHeight * t * (1.0f - t)));
    }
  }
  std::size_t line = 1;
  for (const AIDebugCoverPoint& point : squad_.coverPoints) {
    engine::LineEffect* post = SquadLine(line++);
    post->points = {point.position, point.position + engine::kUp * kPointPostHeight};
    const engine::Color& colour = point.use == AIDebugCoverPoint::Use::Cover    ? kCoverColour
                                  : point.use == AIDebugCoverPoint::Use::Attack ? kAttackColour
                                  : point.seesPlayer                            ? kFreeSeesColour
                                                                                : kFreeColour;
    SetColour(*post, colour, colour);
  }
  // Posts left from a frame with more cover points are emptied and kept for reuse.
  for (; line < squadLines_.size(); ++line) squadLines_[line]->points.clear();
}

void AIDebugView::OnDisable() {
  // A disabled view on an active object hides its marks; a deactivated or dying object takes
  // its marks (its children) with it.
  if (gameObject().activeInHierarchy() && !gameObject().destroyPending()) HideMarksFrom(0);
}

// Meant to be called with indexes rising from 0, so one new set is enough when the index is past
// the end. The returned pointer lies inside marks_ and is valid only until the next set is added;
// OnLateUpdate finishes with it before asking again.
AIDebugView::Marks* AIDebugView::MarksFor(std::size_t index) {
  if (index < marks_.size()) {
    if (!marks_[index].object) return nullptr;  // destroyed from outside: draw no more
    return &marks_[index];
  }
  engine::GameObject& object = world().CreateObject("AIDebugMarks", &gameObject());
  object.SetLayer(gameObject().layer());
  Marks marks;
  marks.object = &object;
  marks.label = &object.AddComponent<engine::WorldTextLabel>();
  marks.label->height = kLabelTextHeight;
  // The reason text sits on its own child, so its local offset keeps it below the main label
  // wherever that moves.
  engine::GameObject& under = world().CreateObject("AIDebugWhy", &object);
  under.SetLayer(object.layer());
  under.transform().SetLocalPosition(engine::Vec3(0.0f, -AIDebugView::kWhyDrop, 0.0f));
  marks.why = &under.AddComponent<engine::WorldTextLabel>();
  marks.why->height = kWhyTextHeight;
  marks.why->color = kWhyColour;
  for (engine::LineEffect*& ray : marks.sightRays) ray = &AddLine(object, kRayWidth);
  marks.path = &AddLine(object, kPathWidth);
  SetColour(*marks.path, kPathStartColour, kPathEndColour);
  marks.cover = &AddLine(object, kPostWidth);
  SetColour(*marks.cover, kCoverColour, kCoverColour);
  marks.attackPoint = &AddLine(object, kPostWidth);
  SetColour(*marks.attackPoint, kAttackColour, kAttackColour);
  marks.flank = &AddLine(object, kPostWidth);
  SetColour(*marks.flank, kFlankColour, kFlankColour);
  marks_.push_back(marks);
  return &marks_.back();
}

void AIDebugView::Place(Marks& marks, const AIDebugRecord& record) {
  engine::GameObject& object = *marks.object;
  object.transform().SetPosition(record.position + engine::kUp * kLabelHeight);
  std::string caption = Caption(record);
  // The text is set only when it differs, so an unchanged label is left alone from frame to frame.
  if (marks.label->text != caption) marks.label->SetText(std::move(caption));
  marks.label->color = record.seesPlayer ? kSeesColour : kBlindColour;
  if (marks.why->text != record.why) marks.why->SetText(record.why);

  // There are two lines for the two ray origins, but the record can hold fewer rays. Each line is
  // emptied before that test, so a missing ray leaves no old line behind.
  for (std::size_t i = 0; i < 2; ++i) {
    engine::LineEffect& line = *marks.sightRays[i];
    line.points.clear();
    if (i >= record.sightRays.size()) continue;
    const AIDebugSightRay& ray = record.sightRays[i];
    line.points.push_back(ray.from);
    line.points.push_back(ray.to);
    const engine::Color& colour = ray.reachesPlayer ? kRayReachesColour : kRayStoppedColour;
    SetColour(line, colour, colour);
  }

  marks.path->points.clear();
  for (const engine::Vec3& corner : record.path) marks.path->points.push_back(corner + engine::kUp * kLineLift);
  PlacePost(*marks.cover, record.position, record.cover);
  PlacePost(*marks.attackPoint, record.position, record.attackPoint);
  PlaceFlank(*marks.flank, record.position, record.flankRoute);
  // Activated last, so reused marks do not appear with the previous enemy's placement.
  if (!object.activeSelf()) object.SetActive(true);
}

// Index 0 means hide everything, including the squad's marks; a higher index leaves those alone.
void AIDebugView::HideMarksFrom(std::size_t index) {
  for (std::size_t i = index; i < marks_.size(); ++i)
    if (engine::GameObject* object = marks_[i].object.get()) object->SetActive(false);
  if (index == 0 && squadMarks_) squadMarks_->SetActive(false);
}

void AIDebugView::Register(engine::TypeRegistry& registry) {
  registry.Component<AIDebugView>("AIDebugView").Field("shown", &AIDebugView::shown);
}

}  // namespace SquadAI
