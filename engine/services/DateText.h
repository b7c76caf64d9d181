#pragma once
// Dates as the service screens show them.
#include <cstdint>
#include <string>

namespace engine {

// "YYYY-MM-DD" of `utcSeconds` (seconds since the epoch) in the local time zone.
std::string LocalDateText(std::int64_t utcSeconds);

}  // namespace engine
