#pragma once
// Reads a layout file: a header of keyword lines and, after the line "grid", the grid of cells
// (the format is documented in content/levels/README.md). Every problem is reported with the
// file, line and column at fault; a layout with any problem is not returned.
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/content/ContentErrors.h"
#include "game/levels/Layout.h"

namespace blockout {

struct LayoutParse {
  std::optional<Layout> layout;  // set only when errors is empty
  engine::ContentErrors errors;
};

// Parses `text`, the contents of `file` (a path below the content folder whose stem must be the
// layout's name). `enemyKinds` are the enemy templates waves may name ("Simple" for
// templates/enemies/Simple).
LayoutParse ParseLayout(std::string_view text, const std::string& file, const std::set<std::string>& enemyKinds);

}  // namespace blockout
