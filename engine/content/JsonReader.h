#pragma once
// The reading layer under the typed readers of content JSON (setting values, animation records,
// sound and music files): it reads one file, adds every problem to a ContentErrors at the JSON
// pointer of the value at fault (below a prefix: the place of the value read inside a larger
// document, such as "/settings") and lets reading go on, so one pass lists every problem. It
// never throws. The typed readers word their own problems; this layer finds and places them.
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"

namespace engine {

class JsonReader {
 public:
  // The wording of a problem with member `key`.
  using KeyReason = std::function<std::string(std::string_view key)>;

  JsonReader(std::string file, ContentErrors& errors, std::string prefix = "")
      : file_(std::move(file)), prefix_(std::move(prefix)), errors_(&errors) {}

  const std::string& file() const { return file_; }
  const std::string& prefix() const { return prefix_; }
  ContentErrors& errors() const { return *errors_; }
  std::size_t ErrorCount() const { return errors_->size(); }

  // Adds `reason` at `pointer`, below the prefix.
  void Error(std::string_view pointer, std::string reason) const;

  // The document in `text` (comments allowed), or nullopt with the parser's message in
  // `problem`; the caller words and places it.
  static std::optional<nlohmann::json> Parse(std::string_view text, std::string& problem);
  // Member `key` of `object`; nullptr when `object` is no object or has no such member.
  static const nlohmann::json* Member(const nlohmann::json& object, std::string_view key);
  // Adds `reason(key)` at each member of `object` (found at `pointer`) whose key is not in
  // `allowed` (nor "comment", when `allowComment`); true when there is none. Nothing is checked
  // when `object` is no object.
  bool CheckKeys(const nlohmann::json& object, std::string_view pointer,
                 std::initializer_list<std::string_view> allowed, const KeyReason& reason,
                 bool allowComment = false) const;
  // The same with one wording for every unknown key.
  bool CheckKeys(const nlohmann::json& object, std::string_view pointer,
                 std::initializer_list<std::string_view> allowed, std::string_view reason,
                 bool allowComment = false) const;

 private:
  std::string file_;
  std::string prefix_;
  ContentErrors* errors_;
};

}  // namespace engine
