/*
 * Turns epoch seconds into local date text, using localtime_r because it fills the caller's own
 * struct.
 */
#include "engine/services/DateText.h"

#include <ctime>

namespace engine {

std::string LocalDateText(std::int64_t utcSeconds) {
  std::time_t seconds = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

}  // namespace engine
