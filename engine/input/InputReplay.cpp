/*
 * Reads an input recording into memory, checks it completely, then answers lookups by frame, step
 * or tag key. Read loads the file and hands its text to Parse, which accepts it only if every line
 * is well formed and the totals on the end line match. Events sit in one flat array that the frame
 * entries index by range. Frames and samples are required to increase strictly, which is what lets
 * EventsFor and SampleFor use binary search.
 */
#include "engine/input/InputReplay.h"

#include "engine/input/InputRecorder.h"

#include "engine/core/FileReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

namespace engine {

namespace {

// Far above any real run (an hour of play records a few megabytes).
constexpr std::uint64_t kMaxFileBytes = 256ull << 20;

// Splits a line at spaces.
std::vector<std::string_view> Words(std::string_view line) {
  // The words are views into the line, valid only until the next line is read. Runs of spaces
  // count as one separator.
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

template <typename T>
bool ParseNumber(std::string_view word, T& out) {
  // from_chars stops at the first character it cannot use, so "12x" would yield 12; requiring ptr
  // to reach the end refuses it.
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end;
}
}  // namespace

InputReplay::Load InputReplay::Read(const std::string& path) {
  auto refuse = [&path](const FileError& error) {
    return Load{nullptr, fmt::format("{}: the input recording {}", path, error.reason)};
  };
  FileReader::Opened opened = FileReader::Open(path, kMaxFileBytes);
  if (!opened.reader) return refuse(*opened.error);
  // The first line says what the file is; nothing more is read from a file that is not a
  // recording.
  const std::string_view header = InputRecorder::kFileHeader;
  std::string text;
  // Two bytes beyond the header leave room for "\r\n", enough to see whether the first line really
  // ends there.
  if (std::optional<FileError> error = opened.reader->ReadUpTo(header.size() + 2, text)) return refuse(*error);
  const std::string_view head(text);
  // substr throws when the start lies past the end, so the offset is clamped for files shorter
  // than the header.
  const std::string_view after = head.substr(std::min(head.size(), header.size()));
  // Checking the character after the header refuses a first line such as "squadfall-input 12",
  // which starts with the right text.
  if (!head.starts_with(header) || !(after.empty() || after[0] == '\n' || after[0] == '\r'))
    return Parse(text, path);  // refused with the reason for line 1
  // head and after are views of text and must not be used once the string is handed on here.
  if (std::optional<FileError> error = opened.reader->ReadRest(text)) return refuse(*error);
  return Parse(text, path);
}

// Any failure returns a null replay with "file:line: reason"; the partly filled one is destroyed
// on the way out, so callers never see half a recording.
InputReplay::Load InputReplay::Parse(const std::string& text, const std::string& file) {
  auto replay = std::unique_ptr<InputReplay>(new InputReplay());
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& reason) { return Load{nullptr, fmt::format("{}:{}: {}", file, number, reason)}; };
  // Lines end in "\n" or "\r\n" (a recording edited or copied on another system).
  auto next = [&lines, &line]() {
    if (!std::getline(lines, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  };
  if (!next() || (++number, line != InputRecorder::kFileHeader)) {
    number = 1;
    return fail(fmt::format("not an input recording (the first line must be \"{}\")", InputRecorder::kFileHeader));
  }
  bool ended = false;
  while (next()) {
    ++number;
    if (line.empty()) continue;
    // Empty lines may follow the end line, as they are skipped before this check; anything else is
    // refused.
    if (ended) return fail("text after the end line");
    const std::vector<std::string_view> w = Words(line);
    if (w.empty()) continue;
    if (w[0] == "F") {
      std::int64_t frame = 0;
      if (w.size() != 2 || !ParseNumber(w[1], frame) || frame < 1)
        return fail("expected \"F <frame>\" with a frame of 1 or more");
      if (!replay->frames_.empty() && frame <= replay->frames_.back().frame) return fail("frames must increase");
      // The frame starts as an empty range at the current end of the event array. Two events under
      // F 3 and one under F 7 give first 0, count 2 and then first 2, count 1.
      replay->frames_.push_back({frame, replay->events_.size(), 0});
    } else if (w[0] == "E") {
      // The event is counted on frames_.back(), which needs at least one frame.
      if (replay->frames_.empty()) return fail("an event before any frame line");
      InputEvent e;
      int kind = -1;
      if (w.size() != 9 || !ParseNumber(w[1], kind) || !ParseNumber(w[2], e.device) || !ParseNumber(w[3], e.element) ||
          !ParseNumber(w[4], e.value) || !ParseNumber(w[5], e.x) || !ParseNumber(w[6], e.y) ||
          !ParseNumber(w[7], e.dx) || !ParseNumber(w[8], e.dy)) {
        return fail("expected \"E <kind> <device> <element> <value> <x> <y> <dx> <dy>\"");
      }
      // Checked before the cast below, so e.kind can only hold a listed kind.
      if (kind < 0 || kind >= InputEvent::kKindCount) return fail(fmt::format("unknown event kind {}", kind));
      for (float v : {e.value, e.x, e.y, e.dx, e.dy}) {
        // from_chars accepts "nan" and "inf" as floats, so they have to be refused separately.
        if (!std::isfinite(v)) return fail("event values must be finite numbers (not nan or inf)");
      }
      e.kind = static_cast<InputEvent::Kind>(kind);
      replay->events_.push_back(e);
      ++replay->frames_.back().count;
    } else if (w[0] == "S") {
      std::int64_t step = 0;
      InputSample sample;
      if (w.size() != 6 || !ParseNumber(w[1], step) || !ParseNumber(w[2], sample.values[0]) ||
          !ParseNumber(w[3], sample.values[1]) || !ParseNumber(w[4], sample.values[2]) ||
          !ParseNumber(w[5], sample.flags) || step < 1) {
        return fail("expected \"S <step> <v0> <v1> <v2> <flags>\" with a step of 1 or more");
      }
      for (float v : sample.values) {
        if (!std::isfinite(v)) return fail("sample values must be finite numbers (not nan or inf)");
      }
      // Steps are ordered on their own, independent of the frame lines around them.
      if (!replay->samples_.empty() && step <= replay->samples_.back().first) return fail("steps must increase");
      replay->samples_.emplace_back(step, sample);
    } else if (w[0] == "T") {
      // The value is the rest of the line after the key and one space; it may hold spaces.
      const std::string_view rest = std::string_view(line).substr(1);
      const size_t keyStart = rest.find_first_not_of(' ');
      if (w.size() < 2 || keyStart == std::string_view::npos) return fail("expected \"T <key> <value>\"");
      // find returns npos when nothing follows the key, and min turns that into the end of the
      // line.
      const size_t keyEnd = std::min(rest.find(' ', keyStart), rest.size());
      const std::string key(rest.substr(keyStart, keyEnd - keyStart));
      // Only one space is dropped: "T map  a b" gives the key "map" and the value " a b", while "T
      // map" gives an empty value.
      const std::string value(keyEnd < rest.size() ? rest.substr(keyEnd + 1) : std::string_view());
      // emplace leaves an existing entry alone and returns false in second, which exposes the
      // duplicate.
      if (!replay->tags_.emplace(key, value).second) return fail(fmt::format("the tag \"{}\" appears twice", key));
    } else if (w[0] == "end") {
      std::int64_t frames = 0, events = 0, samples = 0;
      if ((w.size() != 3 && w.size() != 4) || !ParseNumber(w[1], frames) || !ParseNumber(w[2], events) ||
          (w.size() == 4 && !ParseNumber(w[3], samples)))
        return fail("expected \"end <frames> <events> [<samples>]\"");
      // Comparing totals catches lines lost or added in the middle, which the end line's mere
      // presence would not show.
      if (frames != static_cast<std::int64_t>(replay->frames_.size()) ||
          events != static_cast<std::int64_t>(replay->events_.size())) {
        return fail(fmt::format("the end line counts {} frames and {} events, the file holds {} and {}", frames, events,
                                replay->frames_.size(), replay->events_.size()));
      }
      // With the three-word form samples stays 0, so a file that holds samples must state their
      // count.
      if (samples != static_cast<std::int64_t>(replay->samples_.size()))
        return fail(fmt::format("the end line counts {} samples, the file holds {}", samples, replay->samples_.size()));
      ended = true;
    } else {
      return fail(fmt::format("unknown line \"{}\"", w[0]));
    }
  }
  if (!ended) return fail("the recording is truncated (no end line)");
  return {std::move(replay), ""};
}

// With frames 3 and 7 stored, a search for 5 lands on 7, which is not equal, so the result is
// empty. The span points into this replay's array and must not outlive it.
std::span<const InputEvent> InputReplay::EventsFor(std::int64_t frame) const {
  auto it = std::lower_bound(frames_.begin(), frames_.end(), frame,
                             [](const Frame& f, std::int64_t value) { return f.frame < value; });
  if (it == frames_.end() || it->frame != frame) return {};
  return {events_.data() + it->first, it->count};
}

// Null means no sample was recorded for that step; otherwise the pointer refers to storage owned
// by the replay.
const InputSample* InputReplay::SampleFor(std::int64_t step) const {
  auto it = std::lower_bound(samples_.begin(), samples_.end(), step,
                             [](const auto& entry, std::int64_t value) { return entry.first < value; });
  return it != samples_.end() && it->first == step ? &it->second : nullptr;
}

// Returns a copy. nullopt means the tag is absent, which differs from a tag with an empty value.
std::optional<std::string> InputReplay::Tag(std::string_view key) const {
  auto it = tags_.find(key);
  if (it == tags_.end()) return std::nullopt;
  return it->second;
}

}  // namespace engine
