/*
 * Converts parsed JSON into typed values written straight into fields, with the field's ValueType
 * choosing the conversion. Read starts a recursion at depth 0: ReadAt handles single values and
 * arrays, and passes records to ReadRecord, which calls ReadAt again for their members. Problems
 * are recorded under a JSON pointer that grows with the nesting, and reading goes on past a bad
 * element so that one pass can report several. References and record checks are only queued;
 * Assign later points a queued reference at its target, so the fields must not move before then.
 */
#include "engine/content/ValueReader.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "engine/content/ContentPaths.h"
#include "engine/content/JsonParser.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

using nlohmann::json;

namespace {

std::string Expected(std::string_view what, const json& got) {
  return fmt::format("expected {}, got {}", what, JsonParser::KindName(got));
}

// Returns -1 for anything that is not a hex digit, so a caller can tell a bad character from the
// digit 0.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Each pass reads one digit pair after the '#', so i / 2 is the channel: i = 2 reads characters
  // 3 and 4 into green. "#FF8000" gives 1.0, 128 / 255 (about 0.5) and 0.0, and alpha keeps its
  // initial 1.0.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i + 1]);
    const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

// The registry, layer table and checks are held by reference and must outlive the reader.
ValueReader::ValueReader(const TypeRegistry& registry, const LayerTable& layers, const RecordCheckRegistry& checks,
                         AssetFetch assets)
    : registry_(registry), layers_(layers), checks_(checks), assets_(std::move(assets)) {}

bool ValueReader::Read(const json& value, const ValueType& type, void* field, int scope, const std::string& file,
                       const std::string& pointer, ContentErrors& errors, PendingValues& pending) const {
  return ReadAt(value, type, field, scope, file, pointer, errors, pending, 0);
}

bool ValueReader::ReadAt(const json& value, const ValueType& type, void* field, int scope, const std::string& file,
                         const std::string& pointer, ContentErrors& errors, PendingValues& pending,
                         int depth) const {
  auto fail = [&](std::string reason) {
    errors.Add(file, pointer, std::move(reason));
    return false;
  };
  // The limit itself is allowed: depth 32 is read and 33 is refused, which bounds the recursion.
  // An array element or record field adds one.
  if (depth > kMaxDepth) return fail(fmt::format("values nest deeper than {} levels", kMaxDepth));
  switch (type.kind) {
    case ValueKind::Bool:
      if (!value.is_boolean()) return fail(Expected("a bool", value));
      *static_cast<bool*>(field) = value.get<bool>();
      return true;
    case ValueKind::Int: {
      if (!value.is_number_integer()) return fail(Expected("an integer", value));
      // An unsigned value is compared as unsigned, since one above the int64 maximum would not
      // survive being read as int64. 2147483647 fits; 2147483648 is refused rather than wrapped.
      const bool fits = value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                                   : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
      if (!fits) return fail("the integer does not fit 32 bits");
      *static_cast<int*>(field) = static_cast<int>(value.get<std::int64_t>());
      return true;
    }
    case ValueKind::Float: {
      if (!value.is_number()) return fail(Expected("a number", value));
      const double number = value.get<double>();
      // Tested as a double before narrowing, because a value such as 1e39 has no finite float.
      if (!std::isfinite(number) || std::abs(number) > FLT_MAX) return fail("the number is out of range");
      *static_cast<float*>(field) = static_cast<float>(number);
      return true;
    }
    case ValueKind::String:
      if (!value.is_string()) return fail(Expected("a string", value));
      *static_cast<std::string*>(field) = value.get<std::string>();
      return true;
    case ValueKind::Vec2: {
      float v[2];
      if (!JsonParser::ReadFloats(value, v, 2)) return fail("expected [x, y]");
      *static_cast<Vec2*>(field) = Vec2(v[0], v[1]);
      return true;
    }
    case ValueKind::Vec3: {
      float v[3];
      if (!JsonParser::ReadFloats(value, v, 3)) return fail("expected [x, y, z]");
      *static_cast<Vec3*>(field) = Vec3(v[0], v[1], v[2]);
      return true;
    }
    case ValueKind::Vec4: {
      float v[4];
      if (!JsonParser::ReadFloats(value, v, 4)) return fail("expected [x, y, z, w]");
      *static_cast<Vec4*>(field) = Vec4(v[0], v[1], v[2], v[3]);
      return true;
    }
    case ValueKind::Quat: {
      float v[4];
      if (JsonParser::ReadFloats(value, v, 3)) {
        *static_cast<Quat*>(field) = EulerToQuat(Vec3(v[0], v[1], v[2]));
      } else if (JsonParser::ReadFloats(value, v, 4)) {
        // The constructor takes w first while the JSON lists it last, so [0, 0, 0, 1] becomes w =
        // 1 with zero x, y and z.
        const Quat q(v[3], v[0], v[1], v[2]);
        // Normalizing divides by the length, so a near-zero quaternion is refused first. Other
        // lengths are scaled: [0, 0, 0, 2] is stored as [0, 0, 0, 1].
        if (glm::length(q) < 1e-6f) return fail("a rotation quaternion cannot be zero");
        *static_cast<Quat*>(field) = glm::normalize(q);
      } else {
        return fail("expected Euler angles in degrees [x, y, z] or a quaternion [x, y, z, w]");
      }
      return true;
    }
    case ValueKind::Color: {
      float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
      if (value.is_string()) {
        auto color = ParseHexColor(value.get<std::string>());
        if (!color) return fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        *static_cast<Color*>(field) = *color;
        return true;
      }
      if (!JsonParser::ReadFloats(value, v, 4) && !JsonParser::ReadFloats(value, v, 3))
        return fail("expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
      *static_cast<Color*>(field) = Color{v[0], v[1], v[2], v[3]};
      return true;
    }
    case ValueKind::LayerMask: {
      if (!value.is_array()) return fail(Expected("an array of layer names", value));
      LayerMask mask;
      // Each known name sets one bit: layer 3 sets the bit worth 8. A bad name is reported at its
      // own index and the loop goes on, but the field is written only if every name was known, so
      // a failed read leaves the old mask.
      bool ok = true;
      for (std::size_t i = 0; i < value.size(); ++i) {
        const json& name = value[i];
        std::optional<int> layer = name.is_string() ? layers_.IndexOf(name.get<std::string>()) : std::nullopt;
        if (!layer) {
          errors.Add(file, JsonParser::Pointer(pointer, i),
                     name.is_string() ? fmt::format("unknown layer '{}' (see layers.json)", name.get<std::string>())
                                      : Expected("a layer name", name));
          ok = false;
          continue;
        }
        mask.bits |= 1u << *layer;
      }
      if (ok) *static_cast<LayerMask*>(field) = mask;
      return ok;
    }
    case ValueKind::Enum: {
      const EnumInfo* info = registry_.FindEnum(type.cppType);
      if (!info || !type.enumSet) return fail("the enum type of this setting is not registered");
      if (!value.is_string()) return fail(Expected(fmt::format("a {} name", info->name), value));
      const int* number = info->Find(value.get<std::string>());
      if (!number) {
        std::string names;
        for (const auto& [name, v] : info->values) names += (names.empty() ? "" : ", ") + name;
        return fail(fmt::format("'{}' is not a {} (one of {})", value.get<std::string>(), info->name, names));
      }
      type.enumSet(field, *number);
      return true;
    }
    case ValueKind::Ref: return ReadRef(value, type, field, scope, file, pointer, errors, pending);
    case ValueKind::Asset: {
      if (value.is_null()) {
        type.assetAssign(field, nullptr);
        return true;
      }
      if (!value.is_string() || !ContentPaths::IsValidResourcePath(value.get<std::string>()))
        return fail("expected an asset path such as \"materials/Red\", or null");
      // The fetch adds its own error on failure, so a null payload returns false without a second
      // message.
      std::shared_ptr<void> payload = assets_(value.get<std::string>(), type.targetType, file, pointer, errors);
      if (!payload) return false;
      type.assetAssign(field, std::move(payload));
      return true;
    }
    case ValueKind::Array: {
      if (!value.is_array()) return fail(Expected("an array", value));
      // The array gets its final size before any element is read, because references queued from
      // the elements keep pointers into it. A later resize could move the elements and leave those
      // pointers dangling.
      type.arrayResize(field, value.size());
      bool ok = true;
      // The &= still calls ReadAt after a failure, so later bad elements are reported too.
      for (std::size_t i = 0; i < value.size(); ++i)
        ok &= ReadAt(value[i], *type.element, type.arrayAt(field, i), scope, file, JsonParser::Pointer(pointer, i),
                     errors, pending, depth + 1);
      return ok;
    }
    case ValueKind::Record: return ReadRecord(value, type, field, scope, file, pointer, errors, pending, depth);
  }
  return fail("this setting's type cannot be read from content");
}

// Walks the members present in the JSON, so a field that is not mentioned keeps the value it had.
// An unknown key fails the record, yet the remaining members are still read. Nested records finish
// before the outer one queues its check, so inner checks come first in the list.
bool ValueReader::ReadRecord(const json& value, const ValueType& type, void* field, int scope, const std::string& file,
                             const std::string& pointer, ContentErrors& errors, PendingValues& pending,
                             int depth) const {
  const RecordInfo* record = registry_.FindRecord(type.cppType);
  if (!record) {
    errors.Add(file, pointer, "the record type of this setting is not registered");
    return false;
  }
  if (!value.is_object()) {
    errors.Add(file, pointer, Expected(fmt::format("a {} object", record->name), value));
    return false;
  }
  bool ok = true;
  for (const auto& [key, member] : value.items()) {
    const std::string at = JsonParser::Pointer(pointer, key);
    const FieldInfo* info = record->FindField(key);
    if (!info) {
      errors.Add(file, at, fmt::format("{} has no field '{}'", record->name, key));
      ok = false;
      continue;
    }
    ok &= ReadAt(member, info->type, info->access(field), scope, file, at, errors, pending, depth + 1);
  }
  // The check is queued rather than run here because reference fields inside the record may still
  // be waiting for their targets.
  if (const RecordCheckRegistry::Check* check = checks_.Find(type.cppType))
    pending.checks.push_back(PendingCheck{field, check, file, pointer});
  return ok;
}

// Null clears the reference at once; the other accepted forms only append a PendingRef, so true
// means the JSON was well formed, not that the target exists. An empty string falls through to the
// error at the end.
bool ValueReader::ReadRef(const json& value, const ValueType& type, void* field, int scope, const std::string& file,
                          const std::string& pointer, ContentErrors& errors, PendingValues& pending) const {
  if (value.is_null()) {
    type.refAssign(field, nullptr);
    return true;
  }
  // The pending reference keeps the addresses of the field and its ValueType, so both must live
  // until Assign.
  PendingRef ref{field, &type, scope, {}, {}, file, pointer};
  if (value.is_string() && !value.get<std::string>().empty()) {
    ref.id = value.get<std::string>();
    pending.refs.push_back(std::move(ref));
    return true;
  }
  if (value.is_object()) {
    // An unknown key does not return at once, so it is reported together with a bad path or id; ok
    // then keeps the reference from being queued.
    bool ok = true;
    for (const auto& [key, member] : value.items())
      if (key != "template" && key != "id") {
        errors.Add(file, JsonParser::Pointer(pointer, key), fmt::format("unknown key '{}'", key));
        ok = false;
      }
    const auto path = value.find("template");
    if (path == value.end() || !path->is_string() || !ContentPaths::IsValidResourcePath(path->get<std::string>())) {
      errors.Add(file, JsonParser::Pointer(pointer, "template"), "expected a template path such as \"templates/Enemy\"");
      return false;
    }
    ref.templatePath = path->get<std::string>();
    // With no id the reference means the template's root; an empty id is refused so that it cannot
    // be mistaken for that.
    if (const auto id = value.find("id"); id != value.end()) {
      if (!id->is_string() || id->get<std::string>().empty()) {
        errors.Add(file, JsonParser::Pointer(pointer, "id"), "expected an id of the template");
        return false;
      }
      ref.id = id->get<std::string>();
    }
    if (!ok) return false;
    pending.refs.push_back(std::move(ref));
    return true;
  }
  errors.Add(file, pointer, "expected null, the id of an object or component of this file, or {\"template\": path}");
  return false;
}

// A component target must itself be accepted by refAssign. An object target goes through
// refFromObject instead, whose failure is reported as the object lacking that component.
bool ValueReader::Assign(const PendingRef& ref, const IdTarget& target, ContentErrors& errors) const {
  const std::string what = ref.templatePath.empty() ? fmt::format("'{}'", ref.id)
                           : ref.id.empty()         ? fmt::format("the template '{}'", ref.templatePath)
                                                    : fmt::format("'{}' of the template '{}'", ref.id, ref.templatePath);
  if (target.component) {
    if (ref.type->refAssign(ref.field, target.component)) return true;
    errors.Add(ref.file, ref.pointer,
               fmt::format("{} is a {}, not a {}", what, target.component->typeName(), TargetName(*ref.type)));
    return false;
  }
  if (target.object && ref.type->refFromObject(ref.field, target.object)) return true;
  errors.Add(ref.file, ref.pointer,
             fmt::format("{} (object '{}') has no {} component", what, target.object ? target.object->name() : "?",
                         TargetName(*ref.type)));
  return false;
}

// GameObject and Transform are answered before the registry is asked, and a type the registry does
// not know gets a generic phrase.
std::string ValueReader::TargetName(const ValueType& type) const {
  if (type.targetType == typeid(GameObject)) return "GameObject";
  if (type.targetType == typeid(Transform)) return "Transform";
  if (const TypeInfo* info = registry_.Find(type.targetType)) return info->name;
  return "component of this setting's type";
}

}  // namespace engine
