#pragma once
// One problem found in a blockout input: the file (relative to the content folder), where in it
// (a line and column for layout text, a JSON pointer for the world table; either may be absent)
// and the reason. The tool collects every problem it finds before giving up on a file.
#include <string>
#include <vector>

namespace blockout {

struct BlockoutError {
  std::string file;   // "levels/layouts/Crossfire.txt"
  int line = 0;       // from 1; 0 when the problem has no line
  int column = 0;     // from 1; 0 for the line as a whole
  std::string where;  // a JSON pointer ("/worlds/2/palette") or a parser's place; used when line is 0
  std::string reason;

  // "file: line L, column C: reason", "file: line L: reason", "file: where: reason" or
  // "file: reason", the same shape as the content validator's lines.
  std::string ToString() const;
};

using BlockoutErrors = std::vector<BlockoutError>;

}  // namespace blockout
