// sf_blockout: makes the arena scenes from the blockout layouts and the world table.
//   sf_blockout [--content DIR] [--out DIR] [--world NAME]... [--layout NAME]...
// Exit status: 0 done, 1 problems in the inputs (one line each, nothing written), 2 bad arguments.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "tools/blockout/BlockoutRun.h"

// Parses the arguments, checks that the content folder exists, then leaves the work to RunBlockout
// and turns its result into printed lines and an exit status.
int main(int argc, char** argv) {
  CLI::App app("Makes the arena scenes <World>_<Layout>.json from content/levels (see content/levels/README.md).",
               "sf_blockout");
  blockout::RunOptions options;
  std::string content = "content";
  std::string out;
  bool quiet = false;
  app.add_option("--content", content, "the content folder")->capture_default_str();
  app.add_option("--out", out, "where to write the scenes (default: <content>/scenes)");
  app.add_option("--world", options.worlds, "a world to make (repeatable; default: every world)");
  app.add_option("--layout", options.layouts, "a layout to make (repeatable; default: every layout)");
  app.add_flag("--quiet", quiet, "print only problems");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 also throws for --help. `exit` prints the help or the error message and returns 0 for
    // help; its various nonzero codes are folded into 2, keeping 1 for problems in the inputs.
    const int status = app.exit(error);
    return status == 0 ? 0 : 2;
  }
  options.contentDir = content;
  // Without --out this stays an empty path, which RunBlockout reads as the scenes folder inside
  // the content folder.
  options.outDir = out;
  if (!std::filesystem::is_directory(options.contentDir)) {
    fmt::print(stderr, "sf_blockout: no content folder {}\n", content);
    return 2;
  }
  const blockout::RunResult result = blockout::RunBlockout(options);
  // Problems are printed before `quiet` is looked at, so the flag cannot hide them.
  for (const engine::ContentError& error : result.errors) fmt::print("{}\n", error.ToString());
  if (!result.errors.empty()) {
    fmt::print("sf_blockout: {} problem{}; nothing written\n", result.errors.size(),
               result.errors.size() == 1 ? "" : "s");
    return 1;
  }
  if (!quiet) {
    for (const std::string& name : result.written) fmt::print("wrote {}.json\n", name);
    // With 3 scenes written and 5 unchanged this prints "8 scenes, 3 changed".
    fmt::print("sf_blockout: {} scenes, {} changed\n", result.written.size() + result.unchanged.size(),
               result.written.size());
  }
  return 0;
}
