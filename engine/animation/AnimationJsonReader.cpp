/*
 * Reads typed values out of parsed JSON and records a problem with its JSON pointer instead of
 * throwing. The keyed readers look a field up through Member, then check its type, and the number
 * and vector ones hand the value and its extended pointer to an As reader. An empty result means
 * either an absent field or a bad one, so callers tell these apart by the recorded errors, not by
 * the return value.
 */
#include "engine/animation/AnimationJsonReader.h"

#include <cmath>

#include <fmt/format.h>

namespace engine {

// The root pointer is empty and would print as nothing, so it is written as "/"; a nested one such
// as "/bones/3" passes unchanged.
void AnimationJsonReader::Error(const Pointer& at, std::string reason) {
  JsonReader::Error(at.empty() ? "/" : at.to_string(), std::move(reason));
}

std::optional<AnimationJsonReader::Json> AnimationJsonReader::Parse(std::string_view text) {
  std::string problem;
  std::optional<Json> document = JsonReader::Parse(text, problem);
  if (!document) Error(Pointer(), fmt::format("invalid JSON: {}", problem));
  return document;
}

bool AnimationJsonReader::ExpectObject(const Json& value, const Pointer& at) {
  if (value.is_object()) return true;
  Error(at, "expected an object");
  return false;
}

bool AnimationJsonReader::ExpectArray(const Json& value, const Pointer& at) {
  if (value.is_array()) return true;
  Error(at, "expected an array");
  return false;
}

// Here the root goes on as an empty string, not as the "/" that Error writes.
void AnimationJsonReader::CheckKeys(const Json& object, const Pointer& at,
                                    std::initializer_list<std::string_view> allowed) {
  JsonReader::CheckKeys(object, at.to_string(), allowed, "unknown field");
}

// Absence is an error only when `required` is set. The error points at where the field would be:
// key "parent" under "/bones/3" gives "/bones/3/parent".
const AnimationJsonReader::Json* AnimationJsonReader::Member(const Json& object, const Pointer& at,
                                                             std::string_view key, bool required) {
  if (const Json* value = JsonReader::Member(object, key)) return value;
  if (required) Error(at / std::string(key), "missing field");
  return nullptr;
}

std::optional<std::string> AnimationJsonReader::String(const Json& object, const Pointer& at, std::string_view key,
                                                       bool required) {
  const Json* value = Member(object, at, key, required);
  if (!value) return std::nullopt;
  // The type test must come first, since get_ref throws on a value that is not a string. An empty
  // string is rejected even for an optional field.
  if (!value->is_string() || value->get_ref<const std::string&>().empty()) {
    Error(at / std::string(key), "expected a non-empty string");
    return std::nullopt;
  }
  return value->get<std::string>();
}

// Takes the value's own pointer, not its parent's, so it also suits array elements. Integers pass
// as numbers; booleans and numeric strings do not.
std::optional<float> AnimationJsonReader::AsNumber(const Json& value, const Pointer& at) {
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

std::optional<float> AnimationJsonReader::Number(const Json& object, const Pointer& at, std::string_view key,
                                                 bool required) {
  const Json* value = Member(object, at, key, required);
  if (!value) return std::nullopt;
  return AsNumber(*value, at / std::string(key));
}

std::optional<bool> AnimationJsonReader::Bool(const Json& object, const Pointer& at, std::string_view key,
                                              bool required) {
  const Json* value = Member(object, at, key, required);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) {
    Error(at / std::string(key), "expected true or false");
    return std::nullopt;
  }
  return value->get<bool>();
}

std::optional<glm::vec3> AnimationJsonReader::AsVec3(const Json& value, const Pointer& at) {
  // Order matters: indexing by number throws on an object, and reading past the end of a const
  // array is undefined, so kind and length are tested before the elements. [1, 2] fails on length,
  // and the one error names the whole array, not an element.
  if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
      !value[2].is_number()) {
    Error(at, "expected an array of 3 numbers");
    return std::nullopt;
  }
  return glm::vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

std::optional<glm::vec2> AnimationJsonReader::AsVec2(const Json& value, const Pointer& at) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    Error(at, "expected an array of 2 numbers");
    return std::nullopt;
  }
  return glm::vec2(value[0].get<float>(), value[1].get<float>());
}

std::optional<glm::vec3> AnimationJsonReader::Vec3(const Json& object, const Pointer& at, std::string_view key,
                                                   bool required) {
  const Json* value = Member(object, at, key, required);
  if (!value) return std::nullopt;
  return AsVec3(*value, at / std::string(key));
}

std::optional<glm::vec2> AnimationJsonReader::Vec2(const Json& object, const Pointer& at, std::string_view key,
                                                   bool required) {
  const Json* value = Member(object, at, key, required);
  if (!value) return std::nullopt;
  return AsVec2(*value, at / std::string(key));
}

}  // namespace engine
