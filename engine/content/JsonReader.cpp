/*
 * Places problems for the typed readers and gives them lookups that tolerate values of the wrong
 * kind. Errors go through Error, which puts the prefix before the pointer, so "/volume" under the
 * prefix "/settings" is reported at "/settings/volume". CheckKeys builds on it and reports every
 * unknown key before returning.
 */
#include "engine/content/JsonReader.h"

#include "engine/content/JsonParser.h"

namespace engine {

void JsonReader::Error(std::string_view pointer, std::string reason) const {
  errors_->Add(file_, prefix_ + std::string(pointer), std::move(reason));
}

std::optional<nlohmann::json> JsonReader::Parse(std::string_view text, std::string& problem) {
  // The library reports syntax errors only by exception; it is caught here, at the edge.
  try {
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/true,
                                 /*ignore_comments=*/true);
  } catch (const nlohmann::json::exception& e) {
    problem = e.what();
    return std::nullopt;
  }
}

const nlohmann::json* JsonReader::Member(const nlohmann::json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  // A member holding JSON null still gives a non-null pointer, so callers can tell it from an
  // absent one. The pointer refers into `object` and lives no longer than it.
  return it == object.end() ? nullptr : &*it;
}

bool JsonReader::CheckKeys(const nlohmann::json& object, std::string_view pointer,
                           std::initializer_list<std::string_view> allowed, const KeyReason& reason,
                           bool allowComment) const {
  // True here means only that there were no keys to check; the wrong kind is left to the caller.
  if (!object.is_object()) return true;
  bool known = true;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool listed = allowComment && it.key() == "comment";
    for (std::string_view key : allowed) listed = listed || key == it.key();
    if (listed) continue;
    Error(JsonParser::Pointer(pointer, it.key()), reason(it.key()));
    known = false;
  }
  return known;
}

bool JsonReader::CheckKeys(const nlohmann::json& object, std::string_view pointer,
                           std::initializer_list<std::string_view> allowed, std::string_view reason,
                           bool allowComment) const {
  return CheckKeys(
      object, pointer, allowed, [reason](std::string_view) { return std::string(reason); }, allowComment);
}

}  // namespace engine
