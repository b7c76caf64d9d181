/*
 * Reads typed fields and whole files for the audio parsers, turning each problem into a recorded
 * error and an empty optional. An absent field also gives an empty optional but records nothing,
 * so a caller tells "not given" from "wrong" by looking at the error list. The static helpers work
 * without a reader object and take the error list directly.
 */
#include "engine/audio/AudioJsonReader.h"

#include <fmt/format.h>

#include "engine/core/FileReader.h"

namespace engine {

void AudioJsonReader::CheckFields(const nlohmann::json& object, const std::string& pointer,
                                  std::initializer_list<std::string_view> allowed) {
  CheckKeys(object, pointer, allowed, "unknown field", /*allowComment=*/true);
}

std::optional<float> AudioJsonReader::Number(const nlohmann::json& object, const std::string& pointer,
                                             const char* field, float min, float max) {
  auto it = object.find(field);
  if (it == object.end()) return std::nullopt;
  if (!it->is_number()) {
    Error(pointer + "/" + field, fmt::format("expected a number, found {}", it->dump()));
    return std::nullopt;
  }
  const float v = it->get<float>();
  // Both ends are allowed, and the comparison is made after the value is narrowed to float.
  if (v < min || v > max) {
    Error(pointer + "/" + field, fmt::format("{} is outside {} .. {}", v, min, max));
    return std::nullopt;
  }
  return v;
}

std::optional<int> AudioJsonReader::Choice(const nlohmann::json& object, const std::string& pointer, const char* field,
                                           std::initializer_list<std::string_view> choices) {
  auto it = object.find(field);
  if (it == object.end()) return std::nullopt;
  // A value that is not a string skips the search and gets the same error as an unknown word. With
  // choices "a" and "b", the value "b" returns 1, while "c" or 5 is reported with the full list of
  // choices.
  if (it->is_string()) {
    int i = 0;
    for (std::string_view c : choices) {
      if (it->get<std::string>() == c) return i;
      ++i;
    }
  }
  std::string list;
  for (std::string_view c : choices) list += fmt::format("{}\"{}\"", list.empty() ? "" : ", ", c);
  Error(pointer + "/" + field, fmt::format("expected one of {}, found {}", list, it->dump()));
  return std::nullopt;
}

std::optional<nlohmann::json> AudioJsonReader::ParseText(std::string_view text, const std::string& file,
                                                         ContentErrors& errors) {
  std::string problem;
  std::optional<nlohmann::json> document = JsonReader::Parse(text, problem);
  // The empty pointer marks the error as belonging to the whole file, since no value could be
  // located.
  if (!document) errors.Add(file, "", fmt::format("not valid JSON ({})", problem));
  return document;
}

std::string AudioJsonReader::Stem(const std::string& file) {
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is kept.
  std::string name = file.substr(file.find_last_of('/') + 1);
  // Only the last extension goes: "a/b.c.json" gives "b.c". A name without a dot is kept whole,
  // because the npos count takes everything.
  return name.substr(0, name.find_last_of('.'));
}

std::optional<std::string> AudioJsonReader::ReadFile(const std::string& path, ContentErrors& errors) {
  FileReader::Text file = FileReader::ReadText(path, kContentFileLimit);
  if (!file) {
    errors.Add(path, "", file.error->reason);
    return std::nullopt;
  }
  return std::move(file.text);
}

}  // namespace engine
