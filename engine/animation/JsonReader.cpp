/*
 * Reads typed values out of JSON and records each problem with the file name and the JSON pointer
 * of the offending value. Keyed readers such as String and Number go through Member to find the
 * field, then check its type; the As readers check a value the caller already holds, such as an
 * array element. Failures come back as nullopt, null or false after an entry is added to the
 * caller's error list, so parsing can go on and gather more errors.
 */
#include "engine/animation/JsonReader.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

// The error list is held by reference and must outlive the reader.
JsonReader::JsonReader(std::string file, std::vector<AnimationError>& errors)
    : file_(std::move(file)), errors_(errors) {}

void JsonReader::Error(const Pointer& at, std::string reason) {
  errors_.push_back(AnimationError{file_, at.to_string(), std::move(reason)});
}

std::optional<JsonReader::Json> JsonReader::Parse(std::string_view text) {
  // The library reports syntax errors only by exception; it is caught here, at the edge.
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    // A default pointer names the document root, as there is no parsed value to point at yet.
    Error(Pointer(), fmt::format("invalid JSON: {}", e.what()));
    return std::nullopt;
  }
}

bool JsonReader::ExpectObject(const Json& value, const Pointer& at) {
  if (value.is_object()) return true;
  Error(at, "expected an object");
  return false;
}

bool JsonReader::ExpectArray(const Json& value, const Pointer& at) {
  if (value.is_array()) return true;
  Error(at, "expected an array");
  return false;
}

// Reports each unlisted key at its own path, which catches misspelled optional fields that would
// otherwise silently take their defaults. A value that is not an object is skipped; ExpectObject
// is the check that reports it.
void JsonReader::CheckKeys(const Json& object, const Pointer& at,
                           std::initializer_list<std::string_view> allowed) {
  if (!object.is_object()) return;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = false;
    for (std::string_view key : allowed) known = known || key == it.key();
    if (!known) Error(at / it.key(), "unknown field");
  }
}

// The result points into `object` and is valid only while that JSON lives unchanged. An absent
// optional field gives null with no error. A field explicitly set to null counts as present, so a
// typed reader then rejects it as the wrong type.
const JsonReader::Json* JsonReader::Member(const Json& object, const Pointer& at,
                                           std::string_view key, bool required) {
  if (object.is_object()) {
    const auto it = object.find(key);
    if (it != object.end()) return &*it;
  }
  if (required) Error(at / std::string(key), "missing field");
  return nullptr;
}

// `required` affects absence only: a field that is present but not a string, or is empty, is an
// error even when optional. The caller's value_or default therefore applies both to an absent
// field and to a bad one, and only the error list tells them apart.
std::optional<std::string> JsonReader::String(const Json& object, const Pointer& at,
                                              std::string_view key, bool required) {
  const Json* value = Member(object, at, key, required);
  if (!value) return std::nullopt;
  // The type test must come first, since get_ref throws on a value that is not a string.
  if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
    Error(at / std::string(key), "expected a non-empty string");
    return std::nullopt;
  }
  return value->get<std::string>();
}

std::optional<float> JsonReader::AsNumber(const Json& value, const Pointer& at) {
  if (!value.is_number()) {
    Error(at, "expected a number");
    return std::nullopt;
  }
  const double number = value.get<double>();
  if (!std::isfinite(number)) {
    Error(at, "expected a finite number");
    return std::nullopt;
  }
  return static_cast<float>(number);
}

std::optional<float> JsonReader::Number(const Json& object, const Pointer& at,
                                        std::string_view key, bool required) {
  const Json* value = Member(object, at, key, required);
  if (!value) return std::nullopt;
  return AsNumber(*value, at / std::string(key));
}

std::optional<bool> JsonReader::Bool(const Json& object, const Pointer& at, std::string_view key,
                                     bool required) {
  const Json* value = Member(object, at, key, required);
  if (!value) return std::nullopt;
  // Numbers are not converted, so 0 and 1 are refused.
  if (!value->is_boolean()) {
    Error(at / std::string(key), "expected true or false");
    return std::nullopt;
  }
  return value->get<bool>();
}

std::optional<glm::vec3> JsonReader::AsVec3(const Json& value, const Pointer& at) {
  // The size is tested before the elements are indexed, and short-circuiting keeps a shorter array
  // from being read past its end.
  if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
      !value[2].is_number()) {
    Error(at, "expected an array of 3 numbers");
    return std::nullopt;
  }
  return glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

std::optional<glm::vec2> JsonReader::AsVec2(const Json& value, const Pointer& at) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    Error(at, "expected an array of 2 numbers");
    return std::nullopt;
  }
  return glm::vec2(value[0].get<float>(), value[1].get<float>());
}

std::optional<glm::vec3> JsonReader::Vec3(const Json& object, const Pointer& at,
                                          std::string_view key, bool required) {
  const Json* value = Member(object, at, key, required);
  if (!value) return std::nullopt;
  return AsVec3(*value, at / std::string(key));
}

std::optional<glm::vec2> JsonReader::Vec2(const Json& object, const Pointer& at,
                                          std::string_view key, bool required) {
  const Json* value = Member(object, at, key, required);
  if (!value) return std::nullopt;
  return AsVec2(*value, at / std::string(key));
}

}  // namespace engine
