#include "engine/content/JsonParser.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

// Tracks where the parser is, so a repeated key can be reported at its object's pointer.
class KeyTracker {
 public:
  explicit KeyTracker(std::string_view file, ContentErrors& errors) : file_(file), errors_(errors) {}

  bool operator()(int, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
    using Event = nlohmann::json::parse_event_t;
    switch (event) {
      case Event::object_start: frames_.push_back(Frame{false}); break;
      case Event::array_start: frames_.push_back(Frame{true}); break;
      case Event::key: {
        Frame& top = frames_.back();
        top.key = parsed.get<std::string>();
        if (!top.keys.insert(top.key).second)
          errors_.Add(std::string(file_), PointerOfTop(), fmt::format("the key '{}' appears twice", top.key));
        break;
      }
      case Event::object_end:
      case Event::array_end:
        frames_.pop_back();
        CompleteValue();
        break;
      case Event::value: CompleteValue(); break;
    }
    return true;
  }

 private:
  struct Frame {
    bool array = false;
    std::size_t index = 0;
    std::string key;
    std::set<std::string, std::less<>> keys;
  };
  void CompleteValue() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
  }
  // Pointer of the innermost container (the object holding the repeated key).
  std::string PointerOfTop() const {
    std::string pointer;
    for (std::size_t i = 0; i + 1 < frames_.size(); ++i) {
      const Frame& f = frames_[i];
      pointer = f.array ? JsonParser::Pointer(pointer, f.index) : JsonParser::Pointer(pointer, f.key);
    }
    return pointer;
  }

  std::string_view file_;
  ContentErrors& errors_;
  std::vector<Frame> frames_;
};

std::string SyntaxReason(const std::string& what) {
  // nlohmann: "[json.exception.parse_error.101] parse error at line 1, column 2: <reason>".
  const std::size_t at = what.find("parse error");
  const std::size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

std::string LineAndColumn(std::string_view text, std::size_t byte) {
  // `byte` counts from 1 and names the last character read.
  const std::size_t offset = std::min(byte > 0 ? byte - 1 : 0, text.size());
  const std::string_view before = text.substr(0, offset);
  const std::size_t line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
  const std::size_t lastBreak = before.rfind('\n');
  const std::size_t column = lastBreak == std::string_view::npos ? offset + 1 : offset - lastBreak;
  return fmt::format("line {}, column {}", line, column);
}

}  // namespace

std::optional<nlohmann::json> JsonParser::Parse(std::string_view text, std::string_view file, ContentErrors& errors) {
  ContentErrors found;
  KeyTracker tracker(file, found);
  try {
    nlohmann::json document = nlohmann::json::parse(
        text.begin(), text.end(),
        [&tracker](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
          return tracker(depth, event, parsed);
        },
        /*allow_exceptions=*/true, /*ignore_comments=*/true);
    if (!found.empty()) {
      errors.Append(found);
      return std::nullopt;
    }
    return document;
  } catch (const nlohmann::json::parse_error& e) {
    errors.Add(std::string(file), LineAndColumn(text, e.byte), SyntaxReason(e.what()));
  } catch (const nlohmann::json::exception& e) {
    errors.Add(std::string(file), "", fmt::format("not valid JSON: {}", e.what()));
  }
  return std::nullopt;
}

std::string JsonParser::Pointer(std::string_view base, std::string_view key) {
  std::string pointer(base);
  pointer += '/';
  for (char c : key) {
    if (c == '~') pointer += "~0";
    else if (c == '/') pointer += "~1";
    else pointer += c;
  }
  return pointer;
}

std::string JsonParser::Pointer(std::string_view base, std::size_t index) {
  return fmt::format("{}/{}", base, index);
}

bool JsonParser::ReadFloats(const nlohmann::json& value, float* out, std::size_t count) {
  if (!value.is_array() || value.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) return false;
    const double number = value[i].get<double>();
    if (!std::isfinite(number) || std::abs(number) > 3.0e38) return false;
    out[i] = static_cast<float>(number);
  }
  return true;
}

std::string_view JsonParser::KindName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return "a bool";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return "something else";
  }
}

}  // namespace engine
