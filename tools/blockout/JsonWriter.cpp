/*
 * Lays out a document by trying the one-line form of each value first and breaking it only when
 * that form would pass kJsonLineWidth. The choice is made anew at each level, so an outer object
 * can be broken while the arrays inside it stay on one line.
 */
#include "tools/blockout/JsonWriter.h"

#include <cmath>
#include <cstdint>

namespace blockout {
namespace {

using Json = nlohmann::ordered_json;

std::string Compact(const Json& value) {
  if (value.is_object()) {
    if (value.empty()) return "{}";
    std::string out = "{";
    bool first = true;
    for (const auto& [key, member] : value.items()) {
      out += first ? "" : ", ";
      out += Json(key).dump() + ": " + Compact(member);
      first = false;
    }
    return out + "}";
  }
  if (value.is_array()) {
    if (value.empty()) return "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + Compact(value[i]);
    return out + "]";
  }
  return value.dump();
}

// Writes `value` at the current position, `indent` spaces deep, `used` columns already taken on
// the line (the key, for a member).
void Write(const Json& value, int indent, int used, std::string& out) {
  std::string compact = Compact(value);
  // Scalars and empty containers go out whole even past the width, since they have no members to
  // put on lines of their own.
  if (!value.is_structured() || value.empty() || used + static_cast<int>(compact.size()) <= kJsonLineWidth) {
    out += compact;
    return;
  }
  const std::string inner(static_cast<std::size_t>(indent + 2), ' ');
  const bool object = value.is_object();
  out += object ? "{\n" : "[\n";
  std::size_t i = 0;
  // For an array, items() gives the index as the key, which is left unused.
  for (const auto& [key, member] : value.items()) {
    out += inner;
    int taken = indent + 2;
    if (object) {
      const std::string name = Json(key).dump() + ": ";
      out += name;
      taken += static_cast<int>(name.size());
    }
    // A trailing comma takes a column too.
    Write(member, indent + 2, taken + 1, out);
    out += ++i < value.size() ? ",\n" : "\n";
  }
  out += std::string(static_cast<std::size_t>(indent), ' ') + (object ? "}" : "]");
}

}  // namespace

std::string WriteJson(const nlohmann::ordered_json& document) {
  std::string out;
  Write(document, 0, 0, out);
  out += '\n';
  return out;
}

nlohmann::ordered_json Number(double value) {
  double rounded = std::round(value * 1000.0) / 1000.0;
  if (rounded == 0.0) rounded = 0.0;  // no "-0"
  // The limit keeps the cast well inside the int64 range; larger whole numbers stay doubles.
  // 2.0004 rounds to 2.0 and becomes the integer 2.
  if (rounded == std::floor(rounded) && std::fabs(rounded) < 1e9) return static_cast<std::int64_t>(rounded);
  return rounded;
}

}  // namespace blockout
