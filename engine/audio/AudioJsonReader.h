#pragma once
// Internal to the audio content parsers: typed field reads, on the content reading layer, that
// record a problem (file, JSON pointer, reason) instead of throwing, so one pass reports every
// problem of a file.
#include "engine/content/ContentErrors.h"
#include "engine/content/JsonReader.h"

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioJsonReader : public JsonReader {
 public:
  // Every reported pointer is prefixed with `prefix` (the place of the object read inside a
  // larger document, such as "/settings").
  AudioJsonReader(std::string file, ContentErrors& errors, std::string prefix = "")
      : JsonReader(std::move(file), errors, std::move(prefix)) {}

  // Reports fields of `object` not in `allowed` ("comment" is always allowed).
  void CheckFields(const nlohmann::json& object, const std::string& pointer,
                   std::initializer_list<std::string_view> allowed);
  // Reads an optional number in [min, max]; reports a wrong type or range.
  std::optional<float> Number(const nlohmann::json& object, const std::string& pointer, const char* field, float min,
                              float max);
  // Reads an optional string that must be one of `choices`; returns its index.
  std::optional<int> Choice(const nlohmann::json& object, const std::string& pointer, const char* field,
                            std::initializer_list<std::string_view> choices);

  // Parses `text`; on a syntax error records it and returns nullopt.
  static std::optional<nlohmann::json> ParseText(std::string_view text, const std::string& file, ContentErrors& errors);
  // The stem of a file name: "content/audio/sounds/pistol.json" gives "pistol".
  static std::string Stem(const std::string& file);
  // Reads a whole file; on failure records it and returns nullopt.
  static std::optional<std::string> ReadFile(const std::string& path, ContentErrors& errors);
};

}  // namespace engine
