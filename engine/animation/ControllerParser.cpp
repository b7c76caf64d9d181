// Controller records: parameters, states with motion trees, transitions. A motion is one of
//   {"clip": "animation/clips/x.json"}
//   {"blend1d": {"parameter": "Speed", "angular": false, "children": [{"threshold": 0, "motion": {..}}]}}
//   {"blend2d": {"parameters": ["X", "Y"], "children": [{"position": [0, 0], "motion": {..}}]}}
// A condition is {"parameter": "Speed", "greater": 0.1} or "less" (floats), {"parameter":
// "Walk", "is": true} (bools), or {"parameter": "Grenade"} (triggers).
#include <map>

#include <fmt/format.h>

#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/AnimationParsers.h"

namespace engine {
namespace {

using Json = AnimationJsonReader::Json;
using Pointer = AnimationJsonReader::Pointer;

// Written as a transition's `from` to mean every state; States refuses it as a state name so the
// two cannot be confused.
constexpr std::string_view kAnyState = "any";

// Fills one Controller from its record, section by section. The public methods depend on each
// other's results: Model must run before States so clip tracks can be resolved to bones,
// Parameters before States and Transitions so names can become indices, and States before Entry
// and Transitions. Mistakes go to the shared reader and the work continues, often with -1 or a
// default in place, so the controller may be used only when no error was added.
class ControllerBuilder {
 public:
  ControllerBuilder(AnimationJsonReader& reader, AnimationLibrary& library, Controller& controller)
      : reader_(reader), library_(library), c_(controller) {}

  // On failure `c_.model` stays null; ClipRef then skips binding, and ParseController returns
  // null.
  void Model(const Json& json, const Pointer& root) {
    const std::optional<std::string> path = reader_.String(json, root, "model", true);
    if (!path) return;
    // The qualified name is needed because inside this class `Model` names the method.
    const LoadResult<engine::Model> model = library_.LoadModel(*path);
    if (!model.ok()) {
      reader_.Error(root / "model", fmt::format("cannot load model \"{}\"", *path));
      // The model's own errors follow the summary, so the report shows the cause as well as the
      // place that refers to it.
      reader_.errors().Append(model.errors);
      return;
    }
    c_.model = model.value;
    // One flag per model bone, sized here because ClipRef sets flags by bone index.
    c_.animatedBones.assign(c_.model->bones.size(), false);
  }

  // Appends the parameters in record order; their positions become the indices stored in
  // conditions and blend nodes.
  void Parameters(const Json& json, const Pointer& at) {
    if (!reader_.ExpectArray(json, at)) return;
    for (std::size_t i = 0; i < json.size(); ++i) {
      const Pointer pp = at / i;
      const Json& p = json[i];
      if (!reader_.ExpectObject(p, pp)) continue;
      reader_.CheckKeys(p, pp, {"name", "type", "default"});
      ParameterDef def;
      def.name = reader_.String(p, pp, "name", true).value_or("");
      // The definition is not in the list yet, so a match is an earlier parameter of the same
      // name.
      if (!def.name.empty() && c_.FindParameter(def.name))
        reader_.Error(pp / "name", fmt::format("duplicate parameter \"{}\"", def.name));
      const std::string type = reader_.String(p, pp, "type", true).value_or("float");
      if (type == "float") def.type = ParameterType::Float;
      else if (type == "bool") def.type = ParameterType::Bool;
      else if (type == "trigger") def.type = ParameterType::Trigger;
      else reader_.Error(pp / "type", fmt::format("unknown parameter type \"{}\" (float, bool, trigger)", type));
      // Without a default, the value stays 0, which is false for a bool and clear for a trigger. A
      // bool is stored as 1 or 0, and a trigger with any default is an error.
      if (const Json* d = reader_.Member(p, pp, "default", false)) {
        if (def.type == ParameterType::Float) {
          def.defaultValue = reader_.AsNumber(*d, pp / "default").value_or(0.0f);
        } else if (def.type == ParameterType::Bool && d->is_boolean()) {
          def.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
        } else {
          reader_.Error(pp / "default", def.type == ParameterType::Bool ? "expected true or false"
                                                                        : "a trigger has no default (it starts clear)");
        }
      }
      c_.parameters.push_back(std::move(def));
    }
  }

  // Appends each state and its motion nodes. Transitions refer to states by name, so the whole
  // list must be in place before they are read.
  void States(const Json& json, const Pointer& at) {
    if (!reader_.ExpectArray(json, at)) return;
    if (json.empty()) reader_.Error(at, "a controller needs at least one state");
    for (std::size_t i = 0; i < json.size(); ++i) {
      const Pointer sp = at / i;
      const Json& s = json[i];
      if (!reader_.ExpectObject(s, sp)) continue;
      reader_.CheckKeys(s, sp, {"name", "motion", "speed"});
      StateDef state;
      state.name = reader_.String(s, sp, "name", true).value_or("");
      if (state.name == kAnyState) reader_.Error(sp / "name", "\"any\" is reserved for transitions from any state");
      else if (!state.name.empty() && c_.FindState(state.name))
        reader_.Error(sp / "name", fmt::format("duplicate state \"{}\"", state.name));
      state.speed = reader_.Number(s, sp, "speed", false).value_or(1.0f);
      if (state.speed < 0.0f) reader_.Error(sp / "speed", "speed must be 0 or above");
      // Node appends the whole motion tree to the shared list, so the growth from here gives the
      // state's range. If 5 nodes exist and the motion is a blend of two clips, firstNode is 5 and
      // nodeCount is 3.
      state.firstNode = static_cast<int>(c_.nodes.size());
      if (const Json* motion = reader_.Member(s, sp, "motion", true)) Node(*motion, sp / "motion");
      state.nodeCount = static_cast<int>(c_.nodes.size()) - state.firstNode;
      for (int n = state.firstNode; n < state.firstNode + state.nodeCount; ++n) {
        const MotionNode& node = c_.nodes[static_cast<std::size_t>(n)];
        // One clip that does not loop makes the whole state not loop: blending a looping walk with
        // a one-shot gives false. Nodes whose clip failed to load hold -1 and are passed over,
        // since there is no clip to ask.
        if (node.kind == MotionKind::Clip && node.clip >= 0)
          state.loop = state.loop && c_.clips[static_cast<std::size_t>(node.clip)].clip->loop;
      }
      // Keeps the largest tree size over all states, starting from the controller's default of 1.
      c_.maxStateNodes = std::max(c_.maxStateNodes, state.nodeCount);
      c_.states.push_back(std::move(state));
    }
  }

  // The entry is optional; without it entryState keeps its default of 0, the first state. States
  // must have run, or no name would be found.
  void Entry(const Json& json, const Pointer& root) {
    if (auto name = reader_.String(json, root, "entry", false)) {
      if (auto state = c_.FindState(*name)) c_.entryState = *state;
      else reader_.Error(root / "entry", fmt::format("unknown state \"{}\"", *name));
    }
  }

  // Appends transitions in record order, with state names turned into indices.
  void Transitions(const Json& json, const Pointer& at) {
    if (!reader_.ExpectArray(json, at)) return;
    for (std::size_t i = 0; i < json.size(); ++i) {
      const Pointer tp = at / i;
      const Json& t = json[i];
      if (!reader_.ExpectObject(t, tp)) continue;
      reader_.CheckKeys(t, tp, {"from", "to", "when", "exitTime", "duration", "toSelf"});
      Transition transition;
      // For "any", `from` keeps its default of -1, which is how the controller marks a transition
      // from any state.
      if (auto from = reader_.String(t, tp, "from", true); from && *from != kAnyState) {
        if (auto state = c_.FindState(*from)) transition.from = *state;
        else reader_.Error(tp / "from", fmt::format("unknown state \"{}\"", *from));
      }
      if (auto to = reader_.String(t, tp, "to", true)) {
        if (auto state = c_.FindState(*to)) transition.to = *state;
        else reader_.Error(tp / "to", fmt::format("unknown state \"{}\"", *to));
      }
      // A condition that cannot be read is left out of the list, but its error keeps the
      // controller from being returned, so a transition never runs with fewer conditions than
      // written.
      if (const Json* when = reader_.Member(t, tp, "when", false); when && reader_.ExpectArray(*when, tp / "when"))
        for (std::size_t k = 0; k < when->size(); ++k)
          if (auto condition = ParseCondition((*when)[k], tp / "when" / k)) transition.conditions.push_back(*condition);
      // There is no upper limit, so an exit time above 1 is accepted. Leaving it out is different
      // from 0: the optional stays empty and no time has to be reached.
      if (auto exit = reader_.Number(t, tp, "exitTime", false)) {
        if (*exit < 0.0f) reader_.Error(tp / "exitTime", "exitTime must be 0 or above");
        transition.exitTime = *exit;
      }
      transition.duration = reader_.Number(t, tp, "duration", false).value_or(0.0f);
      if (transition.duration < 0.0f) reader_.Error(tp / "duration", "duration must be 0 or above");
      transition.toSelf = reader_.Bool(t, tp, "toSelf", false).value_or(false);
      // A transition with a named source has an index of 0 or more here, and is refused if it sets
      // toSelf.
      if (transition.toSelf && transition.from >= 0)
        reader_.Error(tp / "toSelf", "toSelf applies to transitions from any state");
      // With neither conditions nor an exit time, nothing would hold the transition back. An empty
      // "when" list is reported at the list, a missing one at the transition itself; an exit time
      // alone is enough.
      if (t.contains("when") && t["when"].is_array() && t["when"].empty() && !transition.exitTime)
        reader_.Error(tp / "when", "a transition needs a condition or an exit time");
      else if (!t.contains("when") && !transition.exitTime)
        reader_.Error(tp, "a transition needs a condition or an exit time");
      c_.transitions.push_back(std::move(transition));
    }
  }

 private:
  // Looks up the parameter named under `key` and returns its index, or nullopt after logging an
  // unknown name or a wrong type. Conditions pass no required type, because the type found decides
  // which comparison they may use; Blend1D requires a float.
  std::optional<int> ParameterOf(const Json& json, const Pointer& at, std::string_view key,
                                 std::optional<ParameterType> required) {
    const std::optional<std::string> name = reader_.String(json, at, key, true);
    if (!name) return std::nullopt;
    const std::optional<int> index = c_.FindParameter(*name);
    if (!index) {
      reader_.Error(at / std::string(key), fmt::format("unknown parameter \"{}\"", *name));
      return std::nullopt;
    }
    const ParameterType type = c_.parameters[static_cast<std::size_t>(*index)].type;
    if (required && type != *required) {
      reader_.Error(at / std::string(key), fmt::format("parameter \"{}\" is a {}, not a {}", *name,
                                                       ParameterTypeName(type), ParameterTypeName(*required)));
      return std::nullopt;
    }
    return index;
  }

  // The parameter's declared type decides which fields are allowed, so Parameters must have run
  // first. Returns nullopt when the comparison does not fit the type.
  std::optional<Condition> ParseCondition(const Json& json, const Pointer& at) {
    if (!reader_.ExpectObject(json, at)) return std::nullopt;
    reader_.CheckKeys(json, at, {"parameter", "greater", "less", "is"});
    const std::optional<int> parameter = ParameterOf(json, at, "parameter", std::nullopt);
    if (!parameter) return std::nullopt;
    Condition condition;
    condition.parameter = *parameter;
    const ParameterDef& def = c_.parameters[static_cast<std::size_t>(*parameter)];
    const bool greater = json.contains("greater"), less = json.contains("less"), is = json.contains("is");
    switch (def.type) {
      case ParameterType::Float:
        // The sum must be 1: having both comparisons gives 2 and having none gives 0, and both are
        // refused. A range takes two conditions, one "greater" and one "less", since all
        // conditions of a transition must hold.
        if (int(greater) + int(less) != 1 || is) {
          reader_.Error(at,
                        fmt::format("float parameter \"{}\" needs exactly one of \"greater\" or \"less\"", def.name));
          return std::nullopt;
        }
        condition.op = greater ? ConditionOp::Greater : ConditionOp::Less;
        if (auto v = reader_.Number(json, at, greater ? "greater" : "less", true)) condition.threshold = *v;
        else return std::nullopt;
        return condition;
      case ParameterType::Bool:
        if (!is || greater || less) {
          reader_.Error(at, fmt::format("bool parameter \"{}\" needs \"is\": true or false", def.name));
          return std::nullopt;
        }
        // "is": false is a real test for false and becomes IsFalse; it does not switch the
        // condition off.
        if (auto v = reader_.Bool(json, at, "is", true)) condition.op = *v ? ConditionOp::IsTrue : ConditionOp::IsFalse;
        else return std::nullopt;
        return condition;
      case ParameterType::Trigger:
        // Naming the trigger is the whole condition.
        if (greater || less || is) {
          reader_.Error(at, fmt::format("trigger \"{}\" takes no comparison", def.name));
          return std::nullopt;
        }
        condition.op = ConditionOp::Set;
        return condition;
    }
    return std::nullopt;
  }

  // Returns the index of the clip in `c_.clips`, loading and binding it on first use, or -1 if
  // that fails. Binding resolves each track's bone name to a bone index of the model.
  int ClipRef(const std::string& path, const Pointer& at) {
    // Failures are remembered as -1 too, so a bad clip used by ten motions is loaded and reported
    // once, at its first use.
    if (auto it = clipIndex_.find(path); it != clipIndex_.end()) return it->second;
    int index = -1;
    const LoadResult<Clip> clip = library_.LoadClip(path);
    if (!clip.ok()) {
      reader_.Error(at, fmt::format("cannot load clip \"{}\"", path));
      reader_.errors().Append(clip.errors);
    } else if (c_.model) {
      BoundClip bound{path, clip.value, {}};
      bool complete = true;
      for (const BoneTrack& track : clip.value->tracks) {
        const std::optional<int> bone = c_.model->FindBone(track.bone);
        // The loop goes on after an unknown bone so that each one in the clip is reported.
        if (!bone) {
          reader_.Error(at, fmt::format("clip \"{}\" keys bone \"{}\", which model \"{}\" does not have", path,
                                        track.bone, c_.model->name));
          complete = false;
          continue;
        }
        // Pushed in track order, so entry i belongs to track i. A skipped bone would shift the
        // later entries, which is why an incomplete clip is not added below.
        bound.trackBones.push_back(*bone);
        c_.animatedBones[static_cast<std::size_t>(*bone)] = true;
      }
      if (complete) {
        index = static_cast<int>(c_.clips.size());
        c_.clips.push_back(std::move(bound));
      }
    }
    clipIndex_.emplace(path, index);
    return index;
  }

  // Appends the node at `json` and its subtree (pre-order); returns its index or -1.
  int Node(const Json& json, const Pointer& at) {
    if (!reader_.ExpectObject(json, at)) return -1;
    reader_.CheckKeys(json, at, {"clip", "blend1d", "blend2d"});
    const int forms = int(json.contains("clip")) + int(json.contains("blend1d")) + int(json.contains("blend2d"));
    if (forms != 1) {
      reader_.Error(at, "a motion has exactly one of \"clip\", \"blend1d\" or \"blend2d\"");
      return -1;
    }
    // The node is referred to by index from here on: reading children appends to `c_.nodes`, which
    // may reallocate and leave a reference dangling.
    const int index = static_cast<int>(c_.nodes.size());
    // Takes the parent's slot before any child is read, which puts the root first and parents
    // before children. A blend at 5 holding a nested blend of two clips and then a clip gets the
    // order 5, 6 (nested), 7, 8, 9.
    c_.nodes.emplace_back();
    if (json.contains("clip")) {
      c_.nodes.back().kind = MotionKind::Clip;
      if (auto path = reader_.String(json, at, "clip", true)) {
        const int clip = ClipRef(*path, at / "clip");
        c_.nodes[static_cast<std::size_t>(index)].clip = clip;
      }
      return index;
    }
    const bool is1d = json.contains("blend1d");
    const Pointer bp = at / (is1d ? "blend1d" : "blend2d");
    const Json& blend = json[is1d ? "blend1d" : "blend2d"];
    // The slot stays in the list with its defaults.
    if (!reader_.ExpectObject(blend, bp)) return index;
    // Built as a local and moved into its slot at the end, so growth of the node list during the
    // recursion cannot disturb it.
    MotionNode node;
    if (is1d) {
      reader_.CheckKeys(blend, bp, {"parameter", "angular", "children"});
      node.kind = MotionKind::Blend1D;
      node.parameter = ParameterOf(blend, bp, "parameter", ParameterType::Float).value_or(-1);
      node.angular = reader_.Bool(blend, bp, "angular", false).value_or(false);
    } else {
      reader_.CheckKeys(blend, bp, {"parameters", "children"});
      node.kind = MotionKind::Blend2D;
      const Json* names = reader_.Member(blend, bp, "parameters", true);
      if (names && (!names->is_array() || names->size() != 2)) {
        reader_.Error(bp / "parameters", "expected two parameter names [x, y]");
      } else if (names) {
        // x comes first and y second; the order in the record decides which axis each parameter
        // drives.
        node.parameter = NamedFloat((*names)[0], bp / "parameters" / 0);
        node.parameterY = NamedFloat((*names)[1], bp / "parameters" / 1);
      }
    }
    const Json* children = reader_.Member(blend, bp, "children", true);
    if (children && reader_.ExpectArray(*children, bp / "children")) {
      if (children->empty()) reader_.Error(bp / "children", "a blend needs at least one child");
      for (std::size_t i = 0; i < children->size(); ++i) {
        const Pointer cp = bp / "children" / i;
        const Json& child = (*children)[i];
        if (!reader_.ExpectObject(child, cp)) continue;
        // The allowed fields depend on the blend: a threshold for one parameter, a position for
        // two.
        reader_.CheckKeys(child, cp, {is1d ? "threshold" : "position", "motion"});
        if (is1d) {
          const float threshold = reader_.Number(child, cp, "threshold", true).value_or(0.0f);
          // Equal thresholds are refused as well as falling ones, so neighbouring children have a
          // gap above zero between them: 0, 2, 2 reports the third.
          if (!node.thresholds.empty() && threshold <= node.thresholds.back())
            reader_.Error(cp / "threshold", "thresholds must increase");
          // Stored even when out of order, so thresholds stay matched one to one with children.
          node.thresholds.push_back(threshold);
        } else {
          const glm::vec2 position = reader_.Vec2(child, cp, "position", true).value_or(glm::vec2(0.0f));
          // Checks against each earlier child and compares exactly, so only identical coordinates
          // count as shared.
          for (const glm::vec2& other : node.positions)
            if (other == position) reader_.Error(cp / "position", "two children share a position");
          node.positions.push_back(position);
        }
        const Json* motion = reader_.Member(child, cp, "motion", true);
        // The recursion appends the child's whole subtree. A missing motion still adds -1, which
        // keeps children in step with thresholds or positions.
        node.children.push_back(motion ? Node(*motion, cp / "motion") : -1);
      }
      // An angle wraps at 360, so a wider span would make the ends overlap. -180 to 180 spans
      // exactly 360 and passes; 0 to 370 is refused. The last minus the first is the full span
      // because thresholds rise.
      if (is1d && node.angular && node.thresholds.size() > 1 &&
          node.thresholds.back() - node.thresholds.front() > 360.0f)
        reader_.Error(bp / "children", "angular thresholds span more than 360 degrees");
    }
    c_.nodes[static_cast<std::size_t>(index)] = std::move(node);
    return index;
  }

  // The list counterpart of ParameterOf: Blend2D names its parameters as array elements, not under
  // a key. Returns the index of a float parameter, or -1 after logging why there is none.
  int NamedFloat(const Json& name, const Pointer& at) {
    if (!name.is_string()) {
      reader_.Error(at, "expected a parameter name");
      return -1;
    }
    const std::optional<int> index = c_.FindParameter(name.get<std::string>());
    if (!index) {
      reader_.Error(at, fmt::format("unknown parameter \"{}\"", name.get<std::string>()));
      return -1;
    }
    if (c_.parameters[static_cast<std::size_t>(*index)].type != ParameterType::Float) {
      reader_.Error(at, fmt::format("blend parameter \"{}\" must be a float", name.get<std::string>()));
      return -1;
    }
    return *index;
  }

  AnimationJsonReader& reader_;
  AnimationLibrary& library_;
  Controller& c_;
  // Content path to index in `c_.clips`, or -1 for a clip that failed. It lives as long as the
  // builder, so states of one controller share a clip bound once.
  std::map<std::string, int> clipIndex_;
};

}  // namespace

// Returns null if any error was added or no model was loaded. The clips and the model are loaded
// through `library` during this call, so their errors also count against the controller.
std::shared_ptr<Controller> ParseController(AnimationJsonReader& reader, const Json& json, AnimationLibrary& library) {
  const std::size_t before = reader.errors().size();
  const Pointer root;
  if (!reader.ExpectObject(json, root)) return nullptr;
  reader.CheckKeys(json, root, {"name", "model", "parameters", "states", "entry", "transitions"});
  auto controller = std::make_shared<Controller>();
  // Taken from the reader, not the record, as the record holds no path of its own.
  controller->file = reader.file();
  controller->name = reader.String(json, root, "name", true).value_or("");
  // Holds references to the reader, the library and the controller, so it must not outlive this
  // call.
  ControllerBuilder builder(reader, library, *controller);
  builder.Model(json, root);
  // The calls run in dependency order whatever order the record lists its sections in: the model
  // for bones, parameters for blends and conditions, states for the entry and transitions.
  if (const Json* p = reader.Member(json, root, "parameters", false)) builder.Parameters(*p, root / "parameters");
  if (const Json* s = reader.Member(json, root, "states", true)) builder.States(*s, root / "states");
  builder.Entry(json, root);
  if (const Json* t = reader.Member(json, root, "transitions", false)) builder.Transitions(*t, root / "transitions");
  // Indices of -1 left by failed lookups come with an error, so this check keeps them away from
  // players.
  if (reader.errors().size() != before || !controller->model) return nullptr;
  return controller;
}

}  // namespace engine
