/*
 * Turns a parsed JSON document into an ActionMap and gathers problems in errors_, each with the
 * pointer of the offending value. Run is the entry point: it reads the custom controllers first
 * and the actions after them, because a binding may refer to a controller by tag and ParseSource
 * looks it up in the map built so far. An action goes through ParseAction, then ParseBinding,
 * which settles the element with ParseSource before ParseOptions applies the processing settings.
 * A bad part is reported and dropped or left at its default while its siblings are still read, so
 * the map can be partly filled when errors are returned.
 */
#include "engine/input/ActionMapParser.h"

#include <SDL_gamecontroller.h>
#include <SDL_keyboard.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <set>

namespace engine {

using nlohmann::json;

namespace {

// The fields that choose a binding's element; a binding names exactly one of them.
constexpr std::array<std::string_view, 8> kSourceFields = {
    "key", "keys", "mouseButton", "mouseAxis", "gamepadButton", "gamepadButtons", "gamepadAxis", "custom"};

// The position of a name is the element number stored in the binding, so "middle" becomes 1.
// Reordering either table changes what existing content means, and the axis order has to match the
// MouseAxis enum.
constexpr std::array<std::string_view, kMouseButtonCount> kMouseButtonNames = {"left", "middle", "right", "x1", "x2"};
constexpr std::array<std::string_view, kMouseAxisCount> kMouseAxisNames = {"x", "y", "wheelX", "wheelY"};

// Uses the JSON text of the value, so a string keeps its quotes in a message and a number or
// object can be shown as well.
std::string Quote(const json& value) { return value.dump(); }

// Linear search with an exact, case-sensitive match; returns the position, or nullopt when the
// name is not in the table.
template <size_t N>
std::optional<int> IndexOf(const std::array<std::string_view, N>& names, const std::string& name) {
  for (size_t i = 0; i < N; ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

// Joins the names for an error message, each in quotes, with the separator placed before all but
// the first: x and y give "x", "y".
template <size_t N>
std::string Choices(const std::array<std::string_view, N>& names) {
  std::string out;
  for (size_t i = 0; i < N; ++i) out += fmt::format("{}\"{}\"", i ? ", " : "", names[i]);
  return out;
}

}  // namespace

// Adds the file name to each problem. Reporting does not stop anything; the caller decides whether
// to skip the value or go on.
void ActionMapParser::Error(const std::string& pointer, std::string reason) {
  errors_.Add(file_, pointer, std::move(reason));
}

// Reports fields outside the allowed list, which catches misspelled names that would otherwise
// silently leave a default in place. The object is still parsed afterwards. The caller must pass a
// JSON object, since the loop relies on it.key().
void ActionMapParser::CheckFields(const json& object, const std::string& pointer,
                                  std::initializer_list<std::string_view> allowed) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    // "comment" is accepted in any object checked here, so content can carry notes without each
    // caller listing the field.
    bool known = it.key() == "comment";
    for (std::string_view name : allowed) known = known || it.key() == name;
    if (!known) Error(pointer + "/" + it.key(), "unknown field");
  }
}

// Returns nullopt both for a missing field and for one of the wrong type, but only the second is
// an error. Callers keep the default in either case, and check the range themselves.
std::optional<float> ActionMapParser::Number(const json& object, const std::string& pointer, const char* field) {
  auto it = object.find(field);
  if (it == object.end()) return std::nullopt;
  if (!it->is_number()) {
    Error(pointer + "/" + field, fmt::format("expected a number, found {}", Quote(*it)));
    return std::nullopt;
  }
  return it->get<float>();
}

ContentErrors ActionMapParser::Run(const json& root, ActionMap& map) {
  if (!root.is_object()) {
    Error("", "expected an object with \"actions\" and \"customControllers\"");
    // Moves the list out to the caller, here and at the other exits, so errors_ is not to be read
    // after Run.
    return std::move(errors_);
  }
  CheckFields(root, "", {"kind", "actions", "customControllers"});
  // The kind may be left out. A wrong one is reported, yet parsing continues so that the remaining
  // problems show up in the same run.
  if (auto kind = root.find("kind"); kind != root.end() && *kind != ActionMap::kFileKind) {
    Error("/kind", fmt::format("an action map has the kind \"{}\"", ActionMap::kFileKind));
  }
  // Must come before the actions: a "custom" binding is resolved against the controllers already
  // in the map, and would be reported as an unknown tag if this ran later.
  if (auto it = root.find("customControllers"); it != root.end()) ParseControllers(*it, map);
  auto actions = root.find("actions");
  if (actions == root.end() || !actions->is_array()) {
    Error("/actions", "expected an array of actions");
    return std::move(errors_);
  }
  for (size_t i = 0; i < actions->size(); ++i) {
    ParseAction((*actions)[i], fmt::format("/actions/{}", i), map);
  }
  return std::move(errors_);
}

// Reads the controller declarations. A controller's position in controllers_ is the index bindings
// store, so an entry that is skipped takes no index and later ones move up.
void ActionMapParser::ParseControllers(const json& list, ActionMap& map) {
  if (!list.is_array()) {
    Error("/customControllers", "expected an array of custom controllers");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    const std::string at = fmt::format("/customControllers/{}", i);
    if (!c.is_object()) {
      Error(at, "expected an object with \"tag\" and \"elements\"");
      continue;
    }
    CheckFields(c, at, {"tag", "elements"});
    CustomControllerDef def;
    auto tag = c.find("tag");
    // The tests run left to right: the iterator is checked before it is dereferenced, and the type
    // before get, which throws on a mismatch.
    if (tag == c.end() || !tag->is_string() || tag->get<std::string>().empty()) {
      Error(at + "/tag", "expected a non-empty string");
    } else {
      def.tag = tag->get<std::string>();
      // Only controllers stored by earlier passes of the loop can match. The elements of a
      // repeated tag are still read, so their problems are reported too.
      if (map.FindController(def.tag)) Error(at + "/tag", fmt::format("tag \"{}\" is used twice", def.tag));
    }
    auto elements = c.find("elements");
    if (elements == c.end() || !elements->is_array()) {
      Error(at + "/elements", "expected an array of elements");
      continue;
    }
    // Holds the ids seen in this controller only; two controllers may both have an element 0.
    std::set<int> ids;
    for (size_t e = 0; e < elements->size(); ++e) {
      const json& el = (*elements)[e];
      const std::string eat = fmt::format("{}/elements/{}", at, e);
      if (!el.is_object()) {
        Error(eat, "expected an object with \"id\" and \"kind\"");
        continue;
      }
      CheckFields(el, eat, {"id", "kind", "name"});
      CustomElementDef element;
      auto id = el.find("id");
      if (id == el.end() || !id->is_number_integer() || id->get<int>() < 0 ||
          id->get<int>() > CustomController::kMaxElementId) {
        Error(eat + "/id", fmt::format("expected an integer from 0 to {}", CustomController::kMaxElementId));
        continue;
      }
      element.id = id->get<int>();
      // insert reports false in second when the id was already there, so the first declaration is
      // kept and the repeat is dropped.
      if (!ids.insert(element.id).second) {
        Error(eat + "/id", fmt::format("element {} is declared twice", element.id));
        continue;
      }
      auto kind = el.find("kind");
      // Comparing a JSON value with a string is false for any other type, so a number or null
      // falls through to the error without a separate type check.
      if (kind != el.end() && *kind == "axis") {
        element.kind = CustomElementKind::Axis;
      } else if (kind != el.end() && *kind == "button") {
        element.kind = CustomElementKind::Button;
      } else {
        Error(eat + "/kind", "expected \"axis\" or \"button\"");
        continue;
      }
      if (auto name = el.find("name"); name != el.end()) {
        if (name->is_string()) element.name = name->get<std::string>();
        else Error(eat + "/name", "expected a string");
      }
      def.elements.push_back(std::move(element));
    }
    // A controller without a usable tag could not be named by a binding, so it is dropped here,
    // after its elements have been checked for errors.
    if (!def.tag.empty()) map.controllers_.push_back(std::move(def));
  }
}

// An action needs a unique, non-empty name; without one it is abandoned before its times and
// bindings are looked at. Later problems only cost the affected setting or binding, and the action
// is still stored.
void ActionMapParser::ParseAction(const json& value, const std::string& pointer, ActionMap& map) {
  if (!value.is_object()) {
    Error(pointer, "expected an object with \"name\" and \"bindings\"");
    return;
  }
  CheckFields(value, pointer, {"name", "shortPressTime", "longPressTime", "bindings"});
  ActionDef action;
  auto name = value.find("name");
  if (name == value.end() || !name->is_string() || name->get<std::string>().empty()) {
    Error(pointer + "/name", "expected a non-empty string");
    return;
  }
  action.name = name->get<std::string>();
  // Finds actions stored earlier in this run, so with two of the same name the first one stays.
  if (map.FindAction(action.name)) {
    Error(pointer + "/name", fmt::format("action \"{}\" is defined twice", action.name));
    return;
  }
  if (auto t = Number(value, pointer, "shortPressTime")) {
    // Zero and negative times are reported and leave the default of ActionDef in place.
    if (*t > 0.0f) action.shortPressTime = *t;
    else Error(pointer + "/shortPressTime", "must be above 0 seconds");
  }
  if (auto t = Number(value, pointer, "longPressTime")) {
    if (*t > 0.0f) action.longPressTime = *t;
    else Error(pointer + "/longPressTime", "must be above 0 seconds");
  }
  auto bindings = value.find("bindings");
  if (bindings == value.end() || !bindings->is_array()) {
    Error(pointer + "/bindings", "expected an array of bindings");
  } else {
    for (size_t i = 0; i < bindings->size(); ++i) {
      // A rejected binding is left out while the rest keep their order, so positions in
      // action.bindings can differ from those in the JSON array.
      if (auto b = ParseBinding((*bindings)[i], fmt::format("{}/bindings/{}", pointer, i), map)) {
        action.bindings.push_back(*b);
      }
    }
  }
  map.actions_.push_back(std::move(action));
}

// Returns a binding only when its source and its options parsed without error; otherwise the
// problem is already recorded and nullopt tells ParseAction to skip it.
std::optional<InputBinding> ActionMapParser::ParseBinding(const json& value, const std::string& pointer,
                                                          const ActionMap& map) {
  if (!value.is_object()) {
    Error(pointer, "expected a binding object");
    return std::nullopt;
  }
  CheckFields(value, pointer,
              {"key", "keys", "mouseButton", "mouseAxis", "gamepadButton", "gamepadButtons", "gamepadAxis", "custom",
               "element", "deadZone", "sensitivity", "curve", "invert", "threshold"});
  int sources = 0;
  // Counts the source fields present. An empty object gives 0 and one with both "key" and
  // "mouseAxis" gives 2; both are rejected, since ParseSource would otherwise take whichever field
  // it tests first.
  for (std::string_view field : kSourceFields) sources += value.contains(field) ? 1 : 0;
  if (sources != 1) {
    Error(pointer, fmt::format("a binding names exactly one of {} (found {})", Choices(kSourceFields), sources));
    return std::nullopt;
  }
  InputBinding binding;
  // ParseOptions returns nothing, so a grown error count is how its failure is noticed. The count
  // is taken after CheckFields, so an unknown field is reported without dropping the binding.
  const size_t errorsBefore = errors_.size();
  if (!ParseSource(value, pointer, map, binding)) return std::nullopt;
  ParseOptions(value, pointer, binding);
  if (errors_.size() != errorsBefore) return std::nullopt;
  return binding;
}

// Sets the source and element numbers of the binding from the one source field present, which
// ParseBinding has already ensured. Names become the numbers that InputDevices uses as indices. On
// false the error has been recorded and the binding's contents are not to be used.
bool ActionMapParser::ParseSource(const json& value, const std::string& pointer, const ActionMap& map,
                                  InputBinding& binding) {
  // Looks up one named element; reports and returns nullopt when the name is unknown.
  auto named = [&](const json& field, const std::string& at, auto lookup, const char* what) -> std::optional<int> {
    if (!field.is_string()) {
      Error(at, fmt::format("expected the name of a {}", what));
      return std::nullopt;
    }
    std::optional<int> id = lookup(field.template get<std::string>());
    if (!id) Error(at, fmt::format("unknown {} name {}", what, Quote(field)));
    return id;
  };
  // SDL answers SDL_SCANCODE_UNKNOWN for a name it does not know; turning that into nullopt lets
  // named handle keys, buttons and axes alike.
  auto key = [](const std::string& n) -> std::optional<int> {
    const SDL_Scancode s = SDL_GetScancodeFromName(n.c_str());
    return s == SDL_SCANCODE_UNKNOWN ? std::nullopt : std::optional<int>(s);
  };
  auto padButton = [](const std::string& n) -> std::optional<int> {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(n.c_str());
    return b == SDL_CONTROLLER_BUTTON_INVALID ? std::nullopt : std::optional<int>(b);
  };
  auto padAxis = [](const std::string& n) -> std::optional<int> {
    const SDL_GameControllerAxis a = SDL_GameControllerGetAxisFromString(n.c_str());
    return a == SDL_CONTROLLER_AXIS_INVALID ? std::nullopt : std::optional<int>(a);
  };
  // A pair object {"negative": name, "positive": name}; either side may be left out.
  auto pair = [&](const json& field, const std::string& at, auto lookup, const char* what) {
    if (!field.is_object() || (!field.contains("negative") && !field.contains("positive"))) {
      Error(at, fmt::format("expected {{\"negative\": {0}, \"positive\": {0}}}", what));
      return false;
    }
    CheckFields(field, at, {"negative", "positive"});
    // A missing side is -1 rather than the default 0, because 0 is a real gamepad button.
    // InputDevices reads -1 as released, so a pair with only "positive" yields 0 or 1.
    binding.negative = -1;
    binding.element = -1;
    bool ok = true;
    if (field.contains("negative")) {
      auto id = named(field["negative"], at + "/negative", lookup, what);
      // The lookup runs before ok is combined, so bad names on both sides are reported together.
      ok = ok && id.has_value();
      binding.negative = id.value_or(-1);
    }
    if (field.contains("positive")) {
      auto id = named(field["positive"], at + "/positive", lookup, what);
      ok = ok && id.has_value();
      binding.element = id.value_or(-1);
    }
    return ok;
  };

  if (auto it = value.find("key"); it != value.end()) {
    binding.source = BindingSource::Key;
    auto id = named(*it, pointer + "/key", key, "key");
    // The 0 is only a filler for a failed lookup; the false returned next makes ParseBinding
    // discard it.
    binding.element = id.value_or(0);
    return id.has_value();
  }
  if (auto it = value.find("keys"); it != value.end()) {
    binding.source = BindingSource::KeyPair;
    return pair(*it, pointer + "/keys", key, "key");
  }
  if (auto it = value.find("mouseButton"); it != value.end()) {
    binding.source = BindingSource::MouseButton;
    auto id = it->is_string() ? IndexOf(kMouseButtonNames, it->get<std::string>()) : std::nullopt;
    if (!id) Error(pointer + "/mouseButton", fmt::format("expected one of {}", Choices(kMouseButtonNames)));
    binding.element = id.value_or(0);
    return id.has_value();
  }
  if (auto it = value.find("mouseAxis"); it != value.end()) {
    binding.source = BindingSource::MouseAxis;
    auto id = it->is_string() ? IndexOf(kMouseAxisNames, it->get<std::string>()) : std::nullopt;
    if (!id) Error(pointer + "/mouseAxis", fmt::format("expected one of {}", Choices(kMouseAxisNames)));
    binding.element = id.value_or(0);
    return id.has_value();
  }
  if (auto it = value.find("gamepadButton"); it != value.end()) {
    binding.source = BindingSource::GamepadButton;
    auto id = named(*it, pointer + "/gamepadButton", padButton, "gamepad button");
    binding.element = id.value_or(0);
    return id.has_value();
  }
  if (auto it = value.find("gamepadButtons"); it != value.end()) {
    binding.source = BindingSource::GamepadButtonPair;
    return pair(*it, pointer + "/gamepadButtons", padButton, "gamepad button");
  }
  if (auto it = value.find("gamepadAxis"); it != value.end()) {
    binding.source = BindingSource::GamepadAxis;
    auto id = named(*it, pointer + "/gamepadAxis", padAxis, "gamepad axis");
    binding.element = id.value_or(0);
    return id.has_value();
  }
  // Only "custom" is left at this point. The exactly-one check guarantees that it exists, which
  // matters because operator[] on a const json object must not be given a missing key.
  const json& tag = value["custom"];
  binding.source = BindingSource::CustomElement;
  std::optional<int> controller = tag.is_string() ? map.FindController(tag.get<std::string>()) : std::nullopt;
  if (!controller) {
    Error(pointer + "/custom", fmt::format("no custom controller is tagged {}", Quote(tag)));
    return false;
  }
  // An index into map.Controllers(), used below to find the declared elements.
  binding.controller = *controller;
  auto element = value.find("element");
  if (element == value.end() || !element->is_number_integer()) {
    Error(pointer + "/element", "expected the integer number of an element of the custom controller");
    return false;
  }
  binding.element = element->get<int>();
  // The number has to be one declared for this controller; with elements 0 and 4, a binding to 2
  // is an error. Axis and button elements are both accepted.
  bool declared = false;
  for (const CustomElementDef& e : map.Controllers()[*controller].elements)
    declared = declared || e.id == binding.element;
  if (!declared) {
    Error(pointer + "/element",
          fmt::format("custom controller \"{}\" has no element {}", tag.get<std::string>(), binding.element));
    return false;
  }
  return true;
}

// Reads the optional settings over the defaults of InputBinding. It needs binding.source to be set
// already, and reports failures only through errors_.
void ActionMapParser::ParseOptions(const json& value, const std::string& pointer, InputBinding& binding) {
  // "element" passes CheckFields for any binding, so this is where {"key": "A", "element": 3} is
  // refused.
  if (value.contains("element") && binding.source != BindingSource::CustomElement) {
    Error(pointer + "/element", "only custom-controller bindings take an element number");
  }
  if (auto dz = Number(value, pointer, "deadZone")) {
    // 1 is excluded because InputBinding::Raw divides by 1 - deadZone. With 0.2, an element value
    // of 0.6 reads as 0.4 / 0.8 = 0.5.
    if (*dz >= 0.0f && *dz < 1.0f) binding.deadZone = *dz;
    else Error(pointer + "/deadZone", "must be at least 0 and below 1");
  }
  // Any number is taken: 0 silences the processed read and a negative factor flips its sign, while
  // the raw read is unaffected.
  if (auto s = Number(value, pointer, "sensitivity")) binding.sensitivity = *s;
  if (auto it = value.find("curve"); it != value.end()) {
    // The names stand for exponents, so "quadratic" turns a raw 0.5 into 0.25 and -0.5 into -0.25.
    // A number gives the exponent directly and must be above 0.
    if (*it == "linear") binding.curve = 1.0f;
    else if (*it == "quadratic") binding.curve = 2.0f;
    else if (*it == "cubic") binding.curve = 3.0f;
    else if (it->is_number() && it->get<float>() > 0.0f) binding.curve = it->get<float>();
    else Error(pointer + "/curve", "expected \"linear\", \"quadratic\", \"cubic\" or an exponent above 0");
  }
  if (auto it = value.find("invert"); it != value.end()) {
    if (it->is_boolean()) binding.invert = it->get<bool>();
    else Error(pointer + "/invert", "expected true or false");
  }
  if (auto t = Number(value, pointer, "threshold")) {
    // An element counts as held when its magnitude reaches the threshold, so 0 would make it held
    // even at rest.
    if (*t > 0.0f) binding.threshold = *t;
    else Error(pointer + "/threshold", "must be above 0");
  }
}

}  // namespace engine
