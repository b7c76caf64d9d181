#pragma once
// Problems found in content: each names the file (relative to the content folder), where in it
// (a JSON pointer such as "/objects/0/components/1/settings/speed", or "line 3, column 7" for a
// syntax error; empty for the file as a whole) and the reason. Loading collects every problem it
// can find instead of stopping at the first. Every reader of content files reports this way:
// the content loader, the layer table, the animation, audio and input modules and the arenas'
// formats.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ContentError {
  std::string file;
  std::string where;
  std::string reason;
  // "file: where: reason"; empty parts are left out with their separator.
  std::string ToString() const;
};

class ContentErrors {
 public:
  void Add(std::string file, std::string where, std::string reason);
  void Add(ContentError error) { errors_.push_back(std::move(error)); }
  void Append(const ContentErrors& other);
  bool empty() const { return errors_.empty(); }
  std::size_t size() const { return errors_.size(); }
  const std::vector<ContentError>& list() const { return errors_; }
  // The problems in the order found.
  std::vector<ContentError>::const_iterator begin() const { return errors_.begin(); }
  std::vector<ContentError>::const_iterator end() const { return errors_.end(); }
  const ContentError& operator[](std::size_t index) const { return errors_[index]; }
  const ContentError& front() const { return errors_.front(); }
  // Number of problems whose text contains `text`.
  int Count(std::string_view text) const;
  bool Contains(std::string_view text) const { return Count(text) > 0; }
  // Every problem, one per line.
  std::string ToString() const;
  // Logs every problem as an error line.
  void Log() const;

 private:
  std::vector<ContentError> errors_;
};

}  // namespace engine
