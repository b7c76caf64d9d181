/*
 * Formats a problem with the most exact place it has, a line winning over where.
 */
#include "game/levels/BlockoutError.h"

#include <fmt/format.h>

namespace blockout {

std::string BlockoutError::ToString() const {
  // Without a file the line and where are left out too.
  if (file.empty()) return reason;
  if (line > 0 && column > 0) return fmt::format("{}: line {}, column {}: {}", file, line, column, reason);
  if (line > 0) return fmt::format("{}: line {}: {}", file, line, reason);
  if (!where.empty()) return fmt::format("{}: {}: {}", file, where, reason);
  return fmt::format("{}: {}", file, reason);
}

}  // namespace blockout
