/*
 * Writes JSON setting values into C++ fields through type-erased descriptions of those fields.
 * Read starts a context holding the file, pointer, scope and depth, and ReadAt picks the
 * conversion by kind, recursing into arrays and records. Plain values are written at once, while
 * references and record checks are queued in PendingValues; Assign fills a reference later, when
 * its target object exists. Arrays and records go on past a bad entry so that one pass gathers
 * more problems, which means a false result can leave a field partly written.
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

// Gives 0 to 15, or -1 for any other character, which the caller tests for.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> ParseHexColor(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha stays 1 when the text has only six digits.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Each pass reads the two digits after position i, so i / 2 is the channel. "#FF8000" gives
  // 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int hi = HexDigit(text[i + 1]);
    const int lo = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

ValueReader::ValueReader(const TypeRegistry& registry, const LayerTable& layers, const RecordCheckRegistry& checks,
                         AssetFetch assets)
    : registry_(registry), layers_(layers), checks_(checks), assets_(std::move(assets)) {}

// The child context keeps the file, scope and pending lists; only the pointer grows, and the depth
// that ReadAt limits.
ValueReader::ReadContext ValueReader::ReadContext::Member(std::string_view key) const {
  return ReadContext{in, JsonParser::Pointer(pointer, key), scope, pending, depth + 1};
}

ValueReader::ReadContext ValueReader::ReadContext::Element(std::size_t index) const {
  return ReadContext{in, JsonParser::Pointer(pointer, index), scope, pending, depth + 1};
}

// Always returns false, so a reader can report and give up in one return statement.
bool ValueReader::ReadContext::Fail(std::string reason) const {
  in.Error(pointer, std::move(reason));
  return false;
}

bool ValueReader::Read(const json& value, const ValueType& type, void* field, int scope, const std::string& file,
                       const std::string& pointer, ContentErrors& errors, PendingValues& pending) const {
  const JsonReader in(file, errors);
  return ReadAt(value, type, field, ReadContext{in, pointer, scope, pending, 0});
}

// The field must point to an object of exactly the C++ type that type describes, because the casts
// below are unchecked. Returns false after reporting at least one problem.
bool ValueReader::ReadAt(const json& value, const ValueType& type, void* field, const ReadContext& at) const {
  auto fail = [&at](std::string reason) { return at.Fail(std::move(reason)); };
  // Tested before any conversion, so it bounds the recursion through arrays and records; a value
  // at exactly kMaxDepth is still read.
  if (at.depth > kMaxDepth) return fail(fmt::format("values nest deeper than {} levels", kMaxDepth));
  switch (type.kind) {
    case ValueKind::Bool:
      if (!value.is_boolean()) return fail(Expected("a bool", value));
      *static_cast<bool*>(field) = value.get<bool>();
      return true;
    case ValueKind::Int: {
      // A number stored as floating point is refused, even 3.0.
      if (!value.is_number_integer()) return fail(Expected("an integer", value));
      // Unsigned values are compared in their own type. Read as signed, 18446744073709551615 would
      // become -1 and pass; 2147483647 is the largest value accepted.
      const bool fits = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                            : value.get<std::int64_t>() >= INT_MIN && value.get<std::int64_t>() <= INT_MAX;
      if (!fits) return fail("the integer does not fit 32 bits");
      *static_cast<int*>(field) = static_cast<int>(value.get<std::int64_t>());
      return true;
    }
    case ValueKind::Float: {
      // Integers are accepted here as well.
      if (!value.is_number()) return fail(Expected("a number", value));
      const double number = value.get<double>();
      // Checked as a double, before narrowing: 1e39 is finite as a double but larger than a float
      // can hold.
      if (!std::isfinite(number) || std::abs(number) > FLT_MAX) return fail("the number is out of range");
      *static_cast<float*>(field) = static_cast<float>(number);
      return true;
    }
    case ValueKind::String:
      if (!value.is_string()) return fail(Expected("a string", value));
      *static_cast<std::string*>(field) = value.get<std::string>();
      return true;
    case ValueKind::Vec2: {
      // Read into a local array first, so a malformed value leaves the field as it was. The other
      // vector kinds do the same.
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
      // The form is told apart by what ReadFloats accepts: three numbers are Euler angles in
      // degrees, four are a quaternion.
      if (JsonParser::ReadFloats(value, v, 3)) {
        *static_cast<Quat*>(field) = EulerToQuat(Vec3(v[0], v[1], v[2]));
      } else if (JsonParser::ReadFloats(value, v, 4)) {
        // Content puts w last but the constructor takes it first, so [0, 0, 0, 1] becomes Quat(1,
        // 0, 0, 0), the identity.
        const Quat q(v[3], v[0], v[1], v[2]);
        // Only a length near zero is refused, as it gives no usable rotation. Other lengths are
        // scaled to 1, so [0, 0, 0, 2] is also the identity.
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
      // Array channels are used as they stand, without division by 255 or a range check, so [1, 0,
      // 0] equals "#FF0000". With three numbers, the preset 1 is the alpha.
      if (!JsonParser::ReadFloats(value, v, 4) && !JsonParser::ReadFloats(value, v, 3))
        return fail("expected a colour [r, g, b], [r, g, b, a] or \"#RRGGBB\"");
      *static_cast<Color*>(field) = Color{v[0], v[1], v[2], v[3]};
      return true;
    }
    case ValueKind::LayerMask: {
      if (!value.is_array()) return fail(Expected("an array of layer names", value));
      // The mask is gathered aside and stored only if each name is known; the loop goes on after a
      // bad name to report the others too.
      LayerMask mask;
      bool ok = true;
      for (std::size_t i = 0; i < value.size(); ++i) {
        const json& name = value[i];
        std::optional<int> layer = name.is_string() ? layers_.IndexOf(name.get<std::string>()) : std::nullopt;
        if (!layer) {
          ok = at.Element(i).Fail(name.is_string()
                                      ? fmt::format("unknown layer '{}' (see layers.json)", name.get<std::string>())
                                      : Expected("a layer name", name));
          continue;
        }
        // Layer 3 adds 1 << 3, which is 8. Naming a layer twice changes nothing.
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
        // The message lists the accepted names, which saves the content author a look at the code.
        std::string names;
        for (const auto& [name, v] : info->values) names += (names.empty() ? "" : ", ") + name;
        return fail(fmt::format("'{}' is not a {} (one of {})", value.get<std::string>(), info->name, names));
      }
      // The concrete enum type is unknown here, so the type's own setter stores the number.
      type.enumSet(field, *number);
      return true;
    }
    case ValueKind::Ref: return ReadRef(value, type, field, at);
    case ValueKind::Asset: {
      if (value.is_null()) {
        type.assetAssign(field, nullptr);
        return true;
      }
      // The string test comes first, because get<std::string> throws on any other kind of value.
      if (!value.is_string() || !ContentPaths::IsValidResourcePath(value.get<std::string>()))
        return fail("expected an asset path such as \"materials/Red\", or null");
      std::shared_ptr<void> payload =
          assets_(value.get<std::string>(), type.targetType, at.in.file(), at.pointer, at.in.errors());
      // The fetch was handed the file, pointer and error list for its own report, so no message is
      // added here.
      if (!payload) return false;
      type.assetAssign(field, std::move(payload));
      return true;
    }
    case ValueKind::Array: {
      if (!value.is_array()) return fail(Expected("an array", value));
      // Sized before any element is read, since pending references and checks keep raw addresses
      // of elements, which a later resize could invalidate.
      type.arrayResize(field, value.size());
      // Combined with &=, which does not short-circuit, so the elements after a bad one are still
      // read.
      bool ok = true;
      for (std::size_t i = 0; i < value.size(); ++i)
        ok &= ReadAt(value[i], *type.element, type.arrayAt(field, i), at.Element(i));
      return ok;
    }
    case ValueKind::Record: return ReadRecord(value, type, field, at);
  }
  // Reached only by a kind without a case above, as each case returns.
  return fail("this setting's type cannot be read from content");
}

bool ValueReader::ReadRecord(const json& value, const ValueType& type, void* field, const ReadContext& at) const {
  const RecordInfo* record = registry_.FindRecord(type.cppType);
  if (!record) return at.Fail("the record type of this setting is not registered");
  if (!value.is_object()) return at.Fail(Expected(fmt::format("a {} object", record->name), value));
  bool ok = true;
  // Walks the keys of the JSON, not the fields of the record: a field the content leaves out keeps
  // its present value without an error, while an unknown key is reported.
  for (const auto& [key, member] : value.items()) {
    const ReadContext memberAt = at.Member(key);
    const FieldInfo* info = record->FindField(key);
    if (!info) {
      ok = memberAt.Fail(fmt::format("{} has no field '{}'", record->name, key));
      continue;
    }
    ok &= ReadAt(member, info->type, info->access(field), memberAt);
  }
  // Queued and not run here, because references inside the record are still unresolved. Nested
  // records were queued while the members were read, so they stand before this one in the list.
  // The entry holds the record's raw address, so the record must stay in place until the check has
  // run.
  if (const RecordCheckRegistry::Check* check = checks_.Find(type.cppType))
    at.pending.checks.push_back(PendingCheck{field, check, at.in.file(), at.pointer});
  return ok;
}

// Accepts null, which clears the field at once, a non-empty id in the value's own scope, or an
// object naming a template and optionally an id inside it. The last two are only queued.
bool ValueReader::ReadRef(const json& value, const ValueType& type, void* field, const ReadContext& at) const {
  if (value.is_null()) {
    type.refAssign(field, nullptr);
    return true;
  }
  // Holds the addresses of the field and its type, so both must stay valid until Assign is called.
  PendingRef ref{field, &type, at.scope, {}, {}, at.in.file(), at.pointer};
  if (value.is_string() && !value.get<std::string>().empty()) {
    ref.id = value.get<std::string>();
    at.pending.refs.push_back(std::move(ref));
    return true;
  }
  if (value.is_object()) {
    // The result is kept for later, so a bad template path or id is reported along with any
    // unknown key.
    const bool known = at.in.CheckKeys(value, at.pointer, {"template", "id"},
                                       [](std::string_view key) { return fmt::format("unknown key '{}'", key); });
    const json* path = JsonReader::Member(value, "template");
    if (!path || !path->is_string() || !ContentPaths::IsValidResourcePath(path->get<std::string>()))
      return at.Member("template").Fail("expected a template path such as \"templates/Enemy\"");
    ref.templatePath = path->get<std::string>();
    // Without an id, ref.id stays empty, the key under which a template's root is found. An id
    // that is written but empty is refused.
    if (const json* id = JsonReader::Member(value, "id")) {
      if (!id->is_string() || id->get<std::string>().empty())
        return at.Member("id").Fail("expected an id of the template");
      ref.id = id->get<std::string>();
    }
    if (!known) return false;
    at.pending.refs.push_back(std::move(ref));
    return true;
  }
  return at.Fail("expected null, the id of an object or component of this file, or {\"template\": path}");
}

// Completes a queued reference with the target found for it, or reports at the place where the
// content wrote it.
bool ValueReader::Assign(const PendingRef& ref, const IdTarget& target, ContentErrors& errors) const {
  const std::string what = ref.templatePath.empty() ? fmt::format("'{}'", ref.id)
                           : ref.id.empty()         ? fmt::format("the template '{}'", ref.templatePath)
                                            : fmt::format("'{}' of the template '{}'", ref.id, ref.templatePath);
  // A target that is a component must itself fit the field; no other component of its object is
  // tried.
  if (target.component) {
    if (ref.type->refAssign(ref.field, target.component)) return true;
    errors.Add(ref.file, ref.pointer,
               fmt::format("{} is a {}, not a {}", what, target.component->typeName(), TargetName(*ref.type)));
    return false;
  }
  // An id that names an object can also fill a component reference, which refFromObject obtains
  // from that object. A target with neither pointer set ends in the error below, with "?" as its
  // name.
  if (target.object && ref.type->refFromObject(ref.field, target.object)) return true;
  errors.Add(ref.file, ref.pointer,
             fmt::format("{} (object '{}') has no {} component", what, target.object ? target.object->name() : "?",
                         TargetName(*ref.type)));
  return false;
}

// Used for messages only. The two built-in types are named without the registry, and an
// unregistered type gets a general phrase.
std::string ValueReader::TargetName(const ValueType& type) const {
  if (type.targetType == typeid(GameObject)) return "GameObject";
  if (type.targetType == typeid(Transform)) return "Transform";
  if (const TypeInfo* info = registry_.Find(type.targetType)) return info->name;
  return "component of this setting's type";
}

}  // namespace engine
