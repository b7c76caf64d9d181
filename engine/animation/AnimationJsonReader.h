#pragma once
// Internal to the animation library: typed reads from a parsed JSON record, on the content
// reading layer, that report every problem (file, JSON pointer, reason) and carry on, so one
// load lists all problems of a file. Never throws. A problem of the whole record is placed at
// "/".
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonReader.h"

namespace engine {

class AnimationJsonReader : public JsonReader {
 public:
  using Json = nlohmann::json;
  using Pointer = nlohmann::json::json_pointer;

  AnimationJsonReader(std::string file, ContentErrors& errors) : JsonReader(std::move(file), errors) {}

  void Error(const Pointer& at, std::string reason);

  // Parses `text`; a syntax error is reported at the document root with the parser's reason.
  std::optional<Json> Parse(std::string_view text);

  // Reports "expected an object" / "expected an array" when `value` is not one.
  bool ExpectObject(const Json& value, const Pointer& at);
  bool ExpectArray(const Json& value, const Pointer& at);
  // Reports every member of `object` whose key is not listed in `allowed`.
  void CheckKeys(const Json& object, const Pointer& at, std::initializer_list<std::string_view> allowed);

  // Member `key` of `object`, or null (reporting "missing field" when `required`).
  const Json* Member(const Json& object, const Pointer& at, std::string_view key, bool required);

  // Typed members: nullopt when absent (reported if `required`) or of the wrong type (reported).
  std::optional<std::string> String(const Json& object, const Pointer& at, std::string_view key, bool required);
  std::optional<float> Number(const Json& object, const Pointer& at, std::string_view key, bool required);
  std::optional<bool> Bool(const Json& object, const Pointer& at, std::string_view key, bool required);
  std::optional<glm::vec3> Vec3(const Json& object, const Pointer& at, std::string_view key, bool required);
  std::optional<glm::vec2> Vec2(const Json& object, const Pointer& at, std::string_view key, bool required);

  // Conversions of a value already found at `at`.
  std::optional<float> AsNumber(const Json& value, const Pointer& at);
  std::optional<glm::vec3> AsVec3(const Json& value, const Pointer& at);
  std::optional<glm::vec2> AsVec2(const Json& value, const Pointer& at);
};

}  // namespace engine
