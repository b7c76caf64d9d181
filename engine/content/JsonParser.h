#pragma once
// Parses content JSON (nlohmann-json underneath) and names places in it. Comments (// and /* */)
// are allowed; a key repeated inside one object is a problem, not silently dropped.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/ContentErrors.h"

namespace engine {

class JsonParser {
 public:
  // Arrays and objects nest at most this deep; deeper documents are a problem, not a crash.
  static constexpr std::size_t kMaxDepth = 256;

  // The document in `text`, or nullopt with the problems added to `errors` under `file`: syntax
  // errors as "line L, column C: reason", repeated keys at the pointer of their object.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string_view file, ContentErrors& errors);

  // JSON pointer of member `key` (escaped per RFC 6901) or element `index` below `base`.
  static std::string Pointer(std::string_view base, std::string_view key);
  static std::string Pointer(std::string_view base, std::size_t index);
  // Fills out[0..count) from an array of exactly `count` finite numbers; false otherwise.
  static bool ReadFloats(const nlohmann::json& value, float* out, std::size_t count);
  // "a number", "a string", ... for messages.
  static std::string_view KindName(const nlohmann::json& value);
};

}  // namespace engine
