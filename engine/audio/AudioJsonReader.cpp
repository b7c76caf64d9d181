#include "engine/audio/AudioJsonReader.h"

#include <fmt/format.h>

#include "engine/core/FileReader.h"

namespace engine {

void AudioJsonReader::Error(const std::string& pointer, std::string reason) {
  errors_->push_back({file_, prefix_ + pointer, std::move(reason)});
}

void AudioJsonReader::CheckFields(const nlohmann::json& object, const std::string& pointer,
                                  std::initializer_list<std::string_view> allowed) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool known = it.key() == "comment";
    for (std::string_view name : allowed) known = known || it.key() == name;
    if (!known) Error(pointer + "/" + it.key(), "unknown field");
  }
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
  if (v < min || v > max) {
    Error(pointer + "/" + field, fmt::format("{} is outside {} .. {}", v, min, max));
    return std::nullopt;
  }
  return v;
}

std::optional<int> AudioJsonReader::Choice(const nlohmann::json& object, const std::string& pointer,
                                           const char* field, std::initializer_list<std::string_view> choices) {
  auto it = object.find(field);
  if (it == object.end()) return std::nullopt;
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
                                                         std::vector<AudioContentError>& errors) {
  try {
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
  } catch (const nlohmann::json::parse_error& e) {
    errors.push_back({file, "", fmt::format("not valid JSON ({})", e.what())});
    return std::nullopt;
  }
}

std::string AudioJsonReader::Stem(const std::string& file) {
  std::string name = file.substr(file.find_last_of('/') + 1);
  return name.substr(0, name.find_last_of('.'));
}

std::optional<std::string> AudioJsonReader::ReadFile(const std::string& path,
                                                     std::vector<AudioContentError>& errors) {
  FileReader::Text file = FileReader::ReadText(path, kContentFileLimit);
  if (!file) {
    errors.push_back({path, "", file.error->reason});
    return std::nullopt;
  }
  return std::move(file.text);
}

}  // namespace engine
