/*
 * Turns JSON text into a checked document and offers helpers for pointers, float arrays and kind
 * names. Parse sends nlohmann's SAX events through TrackingSax, which keeps one frame per open
 * container and forwards the events to the library's DOM builder. The frames give the pointer for
 * a repeated key or too deep nesting; a syntax error is kept as a byte position and turned into
 * line and column afterwards. Parse gathers problems in its own list, so success depends on this
 * text alone.
 */
#include "engine/content/JsonParser.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

using nlohmann::json;

// Builds the document with nlohmann's own DOM builder while tracking where the parser is, so a
// repeated key can be reported at its object's pointer, and stopping at a nesting depth that
// could exhaust the stack of the recursive code that walks documents (copies, readers).
class TrackingSax {
 public:
  TrackingSax(json& root, std::string_view file, ContentErrors& errors)
      : dom_(root, /*allow_exceptions=*/false), file_(file), errors_(errors) {}

  // Value() always returns true, so && only sets the order here: the index steps, then the DOM
  // builder's result decides whether parsing goes on.
  bool null() { return Value() && dom_.null(); }
  bool boolean(bool v) { return Value() && dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return Value() && dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Value() && dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const json::string_t& text) {
    return Value() && dom_.number_float(v, text);
  }
  bool string(json::string_t& v) { return Value() && dom_.string(v); }
  bool binary(json::binary_t& v) { return Value() && dom_.binary(v); }
  bool start_object(std::size_t size) { return Open(false) && dom_.start_object(size); }
  bool start_array(std::size_t size) { return Open(true) && dom_.start_array(size); }
  bool end_object() { return Close() && dom_.end_object(); }
  bool end_array() { return Close() && dom_.end_array(); }
  bool key(json::string_t& name) {
    Frame& top = frames_.back();
    top.key = name;
    // Parsing goes on after a repeat, so one pass can report several; Parse discards the document
    // afterwards because the list is not empty.
    if (!top.keys.insert(name).second)
      errors_.Add(std::string(file_), Pointer(frames_.size()), fmt::format("the key '{}' appears twice", name));
    return dom_.key(name);
  }
  template <class Exception>
  bool parse_error(std::size_t position, const std::string&, const Exception& error) {
    // The stored position is how Parse tells a syntax error from a refusal by Open, which sets
    // none.
    syntaxPosition_ = position;
    syntaxWhat_ = error.what();
    return false;
  }

  std::optional<std::size_t> syntaxPosition() const { return syntaxPosition_; }
  const std::string& syntaxWhat() const { return syntaxWhat_; }

 private:
  struct Frame {
    bool array = false;
    std::size_t index = 0;
    std::string key;
    std::set<std::string, std::less<>> keys;
  };
  // A value completes an element of an enclosing array.
  bool Value() {
    // Stepping only when an element is complete keeps the index on the one being read: in [1,
    // {...}] it is 1 while the object is open. Containers are counted by Close, after their own
    // frame is popped.
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }
  bool Open(bool array) {
    if (frames_.size() >= JsonParser::kMaxDepth) {
      errors_.Add(std::string(file_), Pointer(frames_.size()),
                  fmt::format("the document nests deeper than {} levels", JsonParser::kMaxDepth));
      return false;
    }
    frames_.push_back(Frame{array});
    return true;
  }
  bool Close() {
    frames_.pop_back();
    return Value();
  }
  // Pointer of the value the first `count` frames lead to.
  std::string Pointer(std::size_t count) const {
    std::string pointer;
    // The last frame's own key or index is left out, since it points inside that container. In
    // {"a": [{"b": 1, "b": 2}]} the repeat is found with three frames open, giving "/a/0"; in the
    // root object the pointer is empty.
    for (std::size_t i = 0; i + 1 < count; ++i) {
      const Frame& f = frames_[i];
      pointer = f.array ? JsonParser::Pointer(pointer, f.index) : JsonParser::Pointer(pointer, f.key);
    }
    return pointer;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  std::string_view file_;
  ContentErrors& errors_;
  std::vector<Frame> frames_;
  std::optional<std::size_t> syntaxPosition_;
  std::string syntaxWhat_;
};

std::string SyntaxReason(const std::string& what) {
  // nlohmann: "[json.exception.parse_error.101] parse error at line 1, column 2: <reason>".
  const std::size_t at = what.find("parse error");
  // Searching from "parse error" onwards skips the bracketed exception name; a message of another
  // shape is returned whole.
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
  json document;
  ContentErrors found;
  TrackingSax sax(document, file, found);
  const bool parsed = json::sax_parse(text.begin(), text.end(), &sax, json::input_format_t::json, /*strict=*/true,
                                      /*ignore_comments=*/true);
  // A syntax error is reported alone: whatever `found` holds by then is dropped.
  if (sax.syntaxPosition()) {
    errors.Add(std::string(file), LineAndColumn(text, *sax.syntaxPosition()), SyntaxReason(sax.syntaxWhat()));
    return std::nullopt;
  }
  if (!parsed || !found.empty()) {
    errors.Append(found);
    return std::nullopt;
  }
  return document;
}

std::string JsonParser::Pointer(std::string_view base, std::string_view key) {
  std::string pointer(base);
  pointer += '/';
  for (char c : key) {
    // One pass over the key keeps an inserted '~' from being escaped again: "a/b~c" becomes
    // "/a~1b~0c". `base` is taken as already escaped.
    if (c == '~') pointer += "~0";
    else if (c == '/') pointer += "~1";
    else pointer += c;
  }
  return pointer;
}

std::string JsonParser::Pointer(std::string_view base, std::size_t index) { return fmt::format("{}/{}", base, index); }

bool JsonParser::ReadFloats(const nlohmann::json& value, float* out, std::size_t count) {
  if (!value.is_array() || value.size() != count) return false;
  for (std::size_t i = 0; i < count; ++i) {
    if (!value[i].is_number()) return false;
    const double number = value[i].get<double>();
    // The bound lies just under the largest float, so the cast below cannot overflow. On a false
    // return, elements before the bad one have already been written to `out`.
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
