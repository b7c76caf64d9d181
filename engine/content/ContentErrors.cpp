/*
 * Collects content problems in the order they are added and turns them into text or log lines.
 * ContentError::ToString is the one place that joins the parts, and counting, printing and logging
 * all go through it.
 */
#include "engine/content/ContentErrors.h"

#include "engine/core/Log.h"

namespace engine {

std::string ContentError::ToString() const {
  std::string text;
  if (!file.empty()) text += file + ": ";
  if (!where.empty()) text += where + ": ";
  return text + reason;
}

void ContentErrors::Add(std::string file, std::string where, std::string reason) {
  errors_.push_back(ContentError{std::move(file), std::move(where), std::move(reason)});
}

void ContentErrors::Append(const ContentErrors& other) {
  errors_.insert(errors_.end(), other.errors_.begin(), other.errors_.end());
}

int ContentErrors::Count(std::string_view text) const {
  int n = 0;
  // Searches the joined text, so a match may span parts, as "a.json: /kind" does; an entry counts
  // once however often it matches.
  for (const ContentError& e : errors_) n += e.ToString().find(text) != std::string::npos ? 1 : 0;
  return n;
}

std::string ContentErrors::ToString() const {
  std::string out;
  for (const ContentError& e : errors_) {
    out += e.ToString();
    out += '\n';
  }
  return out;
}

void ContentErrors::Log() const {
  for (const ContentError& e : errors_) LogError(e.ToString());
}

}  // namespace engine
